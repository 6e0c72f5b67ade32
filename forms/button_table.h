#pragma once
// The menu's buttons: a fixed table of 71 slots that each program holds
// once. A slot is free or holds one button: two pictures at the same spot
// (active while the pointer is over it, inactive otherwise), the paths of
// their files, the button's function and its stacking rank.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/project_file.h"
#include "ui/image.h"

namespace orvella {

namespace platform {
class Dialogs;
class Files;
}  // namespace platform

namespace ui {
class Surface;
}

inline constexpr int MaxButtons = 71;
// What the editor says when a button is asked of a full table.
std::string FullTableMessage();

// The ExecFile of a free slot: one character of code 0. An empty ExecFile
// belongs to an occupied slot.
extern const std::string FreeSlotMarker;

// The ExecFile of a button that leaves the menu; matched exactly.
inline constexpr const char* kExitCommand = "[exit]";

struct TImg {
  std::unique_ptr<ui::Image> ActiveImage;
  std::unique_ptr<ui::Image> InactiveImage;
  std::string ActivePicture;
  std::string InactivePicture;
  std::string ExecFile = FreeSlotMarker;
  std::string ExecWithFile;
  bool ExecWith = false;
  std::int32_t Rank = 0;  // 1 = front-most; 0 in a free slot

  bool InUse() const { return ExecFile != FreeSlotMarker; }
};

// What AddButton is given, in its parameters' order: a button record as the
// project file holds it.
using ButtonSpec = ProjectButton;

// Where the editor and the player use the table differently.
struct ButtonTableUse {
  bool showsActivePicture;  // after adding: the editor shows the active picture, the player the inactive
  bool keepsExecWithFile;   // the player reads the with-program from its menu file instead
};
inline constexpr ButtonTableUse kEditorUse{true, true};
inline constexpr ButtonTableUse kPlayerUse{false, false};

// Coordinates far beyond any screen stay far beyond it, without overflowing
// the arithmetic of the surface.
inline constexpr std::int32_t kFarAway = 1 << 24;
std::int32_t ClampPosition(std::int32_t v);

// "Ошибка при создании кнопки." CR "Файл <path> не найден."
std::string MissingButtonPictureMessage(const std::string& path);

class ButtonTable {
 public:
  explicit ButtonTable(ButtonTableUse use) : use_(use) {}

  TImg& operator[](int index) { return slots_.at(index); }
  const TImg& operator[](int index) const { return slots_.at(index); }

  // Marks every slot free, releasing any pictures.
  void FreeAll();
  // The free slot with the lowest index, or -1 when the table is full.
  int FirstFree() const;
  bool Full() const { return FirstFree() < 0; }

  // Where to find a picture file and how to tell that one is missing.
  struct Host {
    platform::Files& files;
    platform::Dialogs& dialogs;
    ui::PictureCache& pictures;
    ui::Surface& surface;     // the pictures' parent
    ui::Image* logo;          // kept above every button
    // Resolves a picture path as written to the file to read.
    std::function<std::string(const std::string&)> resolve;
    // Binds the program's handlers and menus to a new picture.
    std::function<void(ui::Image&)> wire;
  };

  static constexpr int kMissingPicture = -1;
  static constexpr int kTableFull = -2;

  // AddButton: checks both picture files (telling the user of a missing one
  // in an error box), decodes them, fills the lowest free slot and puts it in
  // front of every other button. Returns the slot, kMissingPicture or
  // kTableFull. A picture that cannot be decoded throws Error and leaves the
  // table as it was. A slot given (one that is free) is filled instead of
  // the lowest free one; a slot in use counts as a full table.
  int Add(const ButtonSpec& button, Host& host, int wanted = -1);
  // Add's part after the checks: the button, with pictures already
  // obtained, into the given free slot (-1: the lowest free one). Returns the
  // slot or kTableFull; never decodes, never asks.
  int Place(const ButtonSpec& button, ui::PicturePtr activePicture, ui::PicturePtr inactivePicture, Host& host,
            int wanted = -1);
  // DeleteImg: frees the slot and releases its pictures; a free slot is left
  // as it is.
  void Delete(int index);
  // Puts the slot's pictures in front of every other button (the logo stays
  // above) and gives it rank 1.
  void BringToFront(int index, ui::Surface& surface, ui::Image* logo);

 private:
  void RaiseOthers(int index);

  ButtonTableUse use_;
  std::array<TImg, MaxButtons> slots_;
};

}  // namespace orvella
