#pragma once
// The player's menu window: reads the disc menu file from the player's own
// folder, sizes itself to the background, lays the buttons over it, lights
// the button under the pointer, opens a button's file or leaves, and can be
// dragged by its background.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/page_links.h"
#include "forms/button_table.h"
#include "player/page_history.h"
#include "ui/form.h"
#include "ui/image.h"

namespace orvella {

namespace platform {
class Dialogs;
class Files;
class Shell;
}  // namespace platform

class TAboutForm;

// Decoded pictures kept beyond those of the page shown, so that pages come
// back at once: 256 MiB, some thirty pages of a 1920 x 1080 background and
// twenty buttons. Past it, the pictures used longest ago are decoded again.
inline constexpr std::uint64_t kKeptPictureBytes = 256ull << 20;
// A page's menu file larger than this is no menu (71 buttons of long paths
// take well under 100 KB).
inline constexpr std::int64_t kMaxPageFileBytes = 1 << 20;

class TMainForm : public ui::Form {
 public:
  TMainForm(ui::Application& app, platform::Files& files, platform::Shell& shell, platform::Dialogs& dialogs);

  ui::Image& iBG;
  ui::Image& iLogo;

  ButtonTable buttonTable{kPlayerUse};
  // The player's folder, ending in a backslash.
  std::string PlayerFolder;
  // The menu file's lines without the three header lines: line 7r + k is
  // line k of button record r. The page shown's.
  std::vector<std::string> MenuLines;
  // The page shown and the way back.
  PageHistory Pages;
  // The slot showing its active picture, or -1.
  int HoveredSlot = -1;
  // Screen position of the pointer at the previous step of a drag; a zero
  // coordinate means no anchor.
  ui::Point DragAnchor;
  // Set for the editor's preview only: a button's full path is opened as
  // written. A disc joins every path to PlayerFolder, so a path naming
  // another drive or a server never reaches the network.
  bool FullPathsAsWritten = false;
  // The About box shown by the logo.
  TAboutForm* AboutForm = nullptr;
  // Started by the editor's preview ("/preview"): Esc closes the window. A
  // disc's player ignores Esc.
  bool Preview = false;

  void FormCreate(ui::Control& sender);
  void FormShow(ui::Control& sender);
  void FormDestroy(ui::Control& sender);
  // Shows the menu at the display's scale, shrunk to the work area when it
  // would not fit (player/menu_scale.h); the buttons keep their menu pixels.
  // The About box is shown at the display's scale. Once.
  void FitToDisplay();
  void LoadBG(const std::string& fileName);
  void AddButton(std::int32_t left, std::int32_t top, const std::string& activePicture,
                 const std::string& inactivePicture, const std::string& execFile, bool execWith,
                 const std::string& execWithFile);

  // A button's or a key's page action: shows the page asked for when it
  // can; otherwise the player stays as it is. Never closes the player.
  void FollowPage(const PageAction& action);

  void iMouseMove(ui::Control& sender, ui::ShiftState shift, int x, int y);
  void iBGMouseMove(ui::Control& sender, ui::ShiftState shift, int x, int y);
  void ImgClick(ui::Control& sender);
  void iBGClick(ui::Control& sender);
  // The keyboard and a remote: the first arrow, Tab or Shift+Tab lights a
  // button as the pointer does, the arrows go to the nearest button that
  // way, Tab and Shift+Tab in reading order; Enter or Space clicks the lit
  // button. The pointer's next move takes the light back. Backspace goes
  // back a page, Home to the first page.
  void FormKeyDown(ui::Control& sender, ui::Key& key, ui::ShiftState shift);

  // The menu record each slot's button was made from.
  int RecordOfSlot(int slot) const { return FRecordOfSlot[slot]; }

 private:
  // A relative path of the menu file names a file beside the player when
  // there is one there, so the disc works from any current directory.
  std::string Resolve(const std::string& path) const;
  void ShowButtonPictures(int slot, bool active);
  // Buttons from MenuLines' records, in order.
  void AddRecords();
  // A page's menu file as lines, read once; nullptr when the page has no
  // file (nothing said) or it cannot be a menu (said in an error box).
  const std::vector<std::string>* PageFile(int page);
  // Puts the page in the window in place of the one shown; false, with the
  // page shown before back in place, when it has no button.
  bool ShowPage(int page);
  // Builds the page from its file's lines over an empty table; true when it
  // has a button.
  bool BuildPage(const std::vector<std::string>& lines);
  void FreeButtons();

  platform::Files& files_;
  platform::Shell& shell_;
  platform::Dialogs& dialogs_;
  std::array<int, MaxButtons> FRecordOfSlot{};
  int FLoadingRecord = -1;
  int FSkippedRecords = 0;
  bool displayFitted_ = false;
  // Buttons that share a picture file share its decoded pixels; so do the
  // visits of a page.
  ui::PictureCache pictures_;
  // The lines of each page's menu file read so far, header included.
  std::map<int, std::vector<std::string>> pageFiles_;
  // The pictures of the page left last: a click that switched pages is
  // still running in one of them.
  std::vector<std::unique_ptr<ui::Image>> retired_;
};

}  // namespace orvella
