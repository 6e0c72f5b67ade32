#pragma once
// The player's menu window: reads the disc menu file from the player's own
// folder, sizes itself to the background, lays the buttons over it, lights
// the button under the pointer, opens a button's file or leaves, and can be
// dragged by its background.

#include <array>
#include <string>
#include <vector>

#include "forms/button_table.h"
#include "ui/form.h"
#include "ui/image.h"

namespace orvella {

namespace platform {
class Dialogs;
class Files;
class Shell;
}  // namespace platform

class TAboutForm;

class TMainForm : public ui::Form {
 public:
  TMainForm(ui::Application& app, platform::Files& files, platform::Shell& shell, platform::Dialogs& dialogs);

  ui::Image& iBG;
  ui::Image& iLogo;

  ButtonTable buttonTable{kPlayerUse};
  // The player's folder, ending in a backslash.
  std::string PlayerFolder;
  // The menu file's lines without the three header lines: line 7r + k is
  // line k of button record r.
  std::vector<std::string> MenuLines;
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

  void iMouseMove(ui::Control& sender, ui::ShiftState shift, int x, int y);
  void iBGMouseMove(ui::Control& sender, ui::ShiftState shift, int x, int y);
  void ImgClick(ui::Control& sender);
  void iBGClick(ui::Control& sender);
  // The keyboard and a remote: the first arrow, Tab or Shift+Tab lights a
  // button as the pointer does, the arrows go to the nearest button that
  // way, Tab and Shift+Tab in reading order; Enter or Space clicks the lit
  // button. The pointer's next move takes the light back.
  void FormKeyDown(ui::Control& sender, ui::Key& key, ui::ShiftState shift);

  // The menu record each slot's button was made from.
  int RecordOfSlot(int slot) const { return FRecordOfSlot[slot]; }

 private:
  // A relative path of the menu file names a file beside the player when
  // there is one there, so the disc works from any current directory.
  std::string Resolve(const std::string& path) const;
  void ShowButtonPictures(int slot, bool active);

  platform::Files& files_;
  platform::Shell& shell_;
  platform::Dialogs& dialogs_;
  std::array<int, MaxButtons> FRecordOfSlot{};
  int FLoadingRecord = -1;
  int FSkippedRecords = 0;
  bool displayFitted_ = false;
  // Buttons that share a picture file share its decoded pixels.
  ui::PictureCache pictures_;
};

}  // namespace orvella
