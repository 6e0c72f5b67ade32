#pragma once
// The picture chooser ("Выбор картинки..."): the bank's pictures in a sorted
// list with a preview; the user picks one and the caller reads FSelectedFile
// after OK. It serves the button dialog's two pictures (FMode 0 active,
// 1 inactive) and the visual editor's background (web button shown, FMode
// left as the button dialog last set it).
//
// Made once, after the button dialog, and shown again at every use.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/bit_btn.h"
#include "ui/form.h"
#include "ui/group_box.h"
#include "ui/image.h"
#include "ui/list_box.h"
#include "ui/surface.h"

namespace orvella {

namespace platform {
class Files;
}

namespace editor {

class TButtonForm;

// Whether the bank lists the path in the chooser: its extension (from the
// last dot of the file name on) is .JPG, .JPEG, .PNG or .BMP in any case.
bool IsBankPicture(const std::string& path);

class TPicSelectForm : public ui::Form {
 public:
  // Where previews get their pictures; nothing reads the file each time.
  ui::PictureCache* pictures = nullptr;

  // Reads the button dialog's pictures for the preselection and opens the
  // download pages through it; sets its PicSelectForm to this window.
  TPicSelectForm(ui::Application& app, TButtonForm& buttonForm, platform::Files& files);

  ui::GroupBox& gbPics;
  ui::ListBox& lbPics;
  ui::GroupBox& gbPreview;
  ui::Image& iPreview;
  ui::BitBtn& bWWW_Films;
  // "Другая картинка...": a picture from outside the bank (the background's use only).
  ui::BitBtn& bOther;
  ui::BitBtn& bCancel;
  ui::BitBtn& bOk;

  // The path of the entry last selected; kept across uses.
  std::string FSelectedFile;
  // 0: the button dialog's active picture, 1: its inactive one.
  int FMode = 0;
  // Preselected at the next opening instead of the mode's picture (the
  // background command's current background); empty selects nothing.
  std::optional<std::string> preselectOnce;
  // What "Другая картинка..." asks for a file with: the path chosen, or
  // nothing when the user cancelled.
  std::function<std::optional<std::string>()> onChooseOther;

  // Empties the list and fills it with the bank's pictures. An empty bank,
  // or one without pictures, shows a message and gives false; with
  // otherOffered the message names "Другая картинка..." and the chooser
  // opens anyway (true), since that button still leads on.
  bool InitPics(const std::vector<std::string>& bankPaths, bool otherOffered = false);

  void FormShow(ui::Control& sender);
  void lbPicsClick(ui::Control& sender);
  void bWWW_FilmsClick(ui::Control& sender);
  // The file onChooseOther gives becomes the choice and closes with OK; a
  // file that is not a bank picture is refused.
  void bOtherClick(ui::Control& sender);

 private:
  TButtonForm& buttonForm_;
  platform::Files& files_;
  // Files whose preview failed since the list was filled: each is reported
  // once, not at every move of the selection across it.
  std::set<std::string> reported_;
};

}  // namespace editor
}  // namespace orvella
