#pragma once
// "Создать кнопки для файлов...": a button for each ticked bank file (and
// one to leave the menu), one look for all, laid out in a grid over the
// background, previewed live. Of two kinds: text, or a still of each film
// with its caption (made in the background, once per showing; a sound or a
// film with no still gets a text button, and its row says why). OK hands
// back the pictures and places; the main window writes the files and adds
// the buttons as one step.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/logic/button_layout.h"
#include "editor/logic/button_recipe.h"
#include "editor/logic/page_split.h"
#include "editor/logic/still_button.h"
#include "editor/logic/text_button.h"
#include "imaging/picture.h"
#include "ui/bit_btn.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/group_box.h"
#include "ui/image.h"
#include "ui/labeled_edit.h"
#include "ui/list_view.h"
#include "ui/static_text.h"
#include "ui/surface.h"
#include "video/still.h"

namespace orvella::editor {

// The exit button's caption.
inline constexpr const char* kExitCaption = "Выход";
// The registry setting that remembers the look for the user.
inline constexpr const char* kFileButtonsLookSetting = "FileButtonsLook";

// The way between the pages the dialog makes.
inline constexpr const char* kBackCaption = "‹ Назад";
inline constexpr const char* kNextCaption = "Далее ›";
inline constexpr const char* kMainMenuCaption = "Главное меню";
// "На странице не больше:": 0 ("Все") as many as fit.
inline constexpr int kPerPageChoices[] = {0, 4, 6, 8, 9, 10, 12, 15, 16, 20, 24, 30};

// The kinds of button the dialog makes, in its list's order.
enum class FileButtonKind { Text, Still };
inline constexpr const char* kFileButtonKindNames[] = {"Текст", "Кадр из фильма с подписью"};

// The still sizes offered after "Авто": 16:9 first, largest first.
struct StillSize {
  int width;
  int height;
};
inline constexpr StillSize kStillSizes[] = {{320, 180}, {240, 135}, {192, 108}, {160, 90}, {128, 72},
                                            {96, 54},   {240, 180}, {160, 120}, {120, 90}};
// "Авто" tries the 16:9 ones, the first that lets every button fit.
inline constexpr int kAutoStillSizes = 6;
// The box each film's still is made in once; every size offered is cut from it.
inline constexpr int kMasterStillSide = 480;

class TFileButtonsForm : public ui::Form {
 public:
  explicit TFileButtonsForm(ui::Application& app);

  ui::ListView& lvFiles;
  ui::ComboBox& cbFace;
  ui::LabeledEdit& ledSize;
  ui::CheckBox& cbBold;
  ui::LabeledEdit& ledRadius;
  ui::LabeledEdit& ledPadding;
  ui::ComboBox& cbActiveText;
  ui::ComboBox& cbActiveFill;
  ui::ComboBox& cbInactiveText;
  ui::ComboBox& cbInactiveFill;
  ui::ComboBox& cbColumns;
  ui::ComboBox& cbArea;
  ui::LabeledEdit& ledSpacing;
  ui::ComboBox& cbAlign;
  ui::ComboBox& cbPerPage;
  ui::CheckBox& cbContents;
  ui::CheckBox& cbExit;
  ui::ComboBox& cbKind;
  ui::ComboBox& cbStillSize;
  ui::ComboBox& cbCaptionPlace;
  ui::Image& iPreview;
  ui::StaticText& stStatus;
  ui::StaticText& stProgress;
  ui::BitBtn& bStop;
  ui::BitBtn& bCancel;
  ui::BitBtn& bOk;

  // Reads a film's still; run on a worker thread. The FFmpeg reader unless
  // a test puts its own.
  using StillMaker = std::function<video::Still(const std::string& path, const video::StillOptions& options)>;
  StillMaker makeStill;

  // What the dialog is opened on.
  struct Context {
    std::vector<std::string> bank;    // the bank's paths, in its order
    std::vector<std::string> opened;  // the files buttons open already
    bool hasExit = false;             // the design has a button that leaves the menu
    int freeSlots = 0;
    ui::PicturePtr background;  // none: a plain area of the size below
    int backgroundWidth = 0;
    int backgroundHeight = 0;
    std::string folder;  // where the pictures will be written
    std::string look;    // the remembered look; empty: the defaults
    int shownPage = 0;   // the page (from 0) the buttons go on; further pages follow it
  };

  struct Planned {
    std::string caption;
    std::string execFile;  // the bank file, or "[exit]"
    imaging::Picture active;
    imaging::Picture inactive;
    ui::Point place;
    // What the pictures were drawn from, kept in their files.
    TextButtonSettings settings = {};
    FileButtonKind kind = FileButtonKind::Text;
    double moment = 0;  // a still's: seconds into the film
    StillSize stillSize = {};  // a still's box
    CaptionPlace captionPlace = CaptionPlace::Below;
    // 0: the page shown; 1 on: the new pages after it, in order.
    int page = 0;
  };
  // What OK made: the buttons in reading order. Empty until then and after
  // a Cancel.
  std::optional<std::vector<Planned>> Result;

  // Before each showing: the bank's files with their captions, the films and
  // sounds no button opens ticked, the exit button asked for when the design
  // has none, the remembered look; the preview drawn.
  void Prepare(const Context& context);
  // The buttons the fields describe, at their places. Throws Error saying
  // what to mend: nothing ticked, more than the free slots, a field out of
  // range, more than fit the area.
  std::vector<Planned> Make() const;
  // Redraws the preview, or says what is wrong under it; the still kind
  // first asks for the stills not yet asked for.
  void UpdatePreview();
  FileButtonKind Kind() const;
  // "На странице не больше:" as a number; 0 for as many as fit.
  int PerPage() const;
  // The pages the last plan spread the buttons over (1: the page shown only).
  int PlannedPages() const { return pages_; }
  // Films whose still is being made now.
  int StillsPending() const;
  // What a ticked row's button will be: "кадр", "кадр делается...", or
  // "текст: " and why there is no still. Empty for the text kind.
  std::string RowState(int row) const;
  // Stops making stills: the films still waiting get text buttons.
  void bStopClick(ui::Control& sender);
  // The look as the setting keeps it.
  std::string LookSetting() const;
  void FieldChange(ui::Control& sender);
  void bOkClick(ui::Control& sender);

 private:
  struct FilmStill {
    bool done = false;
    video::Still still;
  };

  void ApplyLook(const std::string& setting);
  // The buttons; final: both pictures (the preview needs the unlit only).
  std::vector<Planned> Plan(bool final) const;
  const imaging::Picture& UnlitStill(const std::string& path, const std::string& look,
                                     const std::function<imaging::Picture()>& compose) const;
  imaging::Picture ComposePreview(const std::vector<Planned>& buttons) const;
  void AskForStills();
  void StillMade(int generation, const std::string& path, video::Still still);
  void ShowProgress();
  // The caption drawn in the look, wrapped to two lines when wider than
  // width; cached for the showing.
  const ui::TextMask& CaptionMask(const std::string& caption, const ui::TextStyle& style, int width) const;
  const imaging::Picture& Fitted(const std::string& path, int width, int height) const;

  bool facesRead_ = false;
  Context context_;
  // This showing's stills by path, and the generation their jobs carry: a
  // job of an earlier showing (or one stopped) finds another and is dropped.
  std::map<std::string, FilmStill> stills_;
  int generation_ = 0;
  int asked_ = 0;
  std::shared_ptr<std::atomic<bool>> stop_;
  mutable std::map<std::string, ui::TextMask> captions_;
  mutable std::map<std::string, imaging::Picture> fitted_;
  // Each film's unlit still button, with the look it was made in.
  mutable std::map<std::string, std::pair<std::string, imaging::Picture>> unlit_;
  // The background at the preview's scale, made once a showing.
  mutable std::optional<imaging::Picture> previewGround_;
  // A redraw for the stills that end meanwhile is posted once.
  bool previewPosted_ = false;
  mutable int pages_ = 1;
};

// What a planned button's pictures were drawn from, and its two PNG files
// carrying it; the stem names the files.
ButtonRecipe RecipeOf(const TFileButtonsForm::Planned& planned);
TextButtonPngs PngsOf(const TFileButtonsForm::Planned& planned);

}  // namespace orvella::editor
