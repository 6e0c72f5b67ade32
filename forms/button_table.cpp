/*
 * Fills, frees and restacks the slots of the button table. Adding runs from file checks through
 * decoding to placing, and the slot is written only in that last step. ExecFile alone decides
 * whether a slot is in use, and the ranks record the stacking that the surface is told about, so
 * the two are changed together when a button comes to the front.
 */
#include "forms/button_table.h"

#include <algorithm>

#include "platform/dialogs.h"
#include "platform/files.h"
#include "ui/surface.h"

namespace orvella {

// Built by count because a plain "\0" literal would convert to an empty string, which marks an
// occupied slot.
const std::string FreeSlotMarker(1, '\0');

// For example, 2000000000 becomes 16777216, and adding two clamped values still fits in 32 bits.
std::int32_t ClampPosition(std::int32_t v) { return std::clamp(v, -kFarAway, kFarAway); }

std::string FullTableMessage() {
  return "Невозможно создать кнопку, их не может быть больше " + std::to_string(MaxButtons) + ".";
}

std::string MissingButtonPictureMessage(const std::string& path) {
  return "Ошибка при создании кнопки.\rФайл " + path + " не найден.";
}

void ButtonTable::FreeAll() {
  for (int i = 0; i < MaxButtons; ++i) Delete(i);
}

int ButtonTable::FirstFree() const {
  for (int i = 0; i < MaxButtons; ++i) {
    if (!slots_[i].InUse()) return i;
  }
  return -1;
}

int ButtonTable::Add(const ButtonSpec& button, Host& host, int wanted) {
  std::string active = host.resolve ? host.resolve(button.activePicture) : button.activePicture;
  std::string inactive = host.resolve ? host.resolve(button.inactivePicture) : button.inactivePicture;
  // The message names the path as the caller wrote it.
  const std::pair<const std::string&, const std::string&> checks[] = {{button.activePicture, active},
                                                                       {button.inactivePicture, inactive}};
  for (const auto& [written, file] : checks) {
    if (!host.files.FileExists(file)) {
      host.dialogs.Message("Error", MissingButtonPictureMessage(written), platform::MessageIcon::Error,
                           platform::MessageButtons::Ok);
      return kMissingPicture;
    }
  }
  // Chosen before decoding, so a full table costs no decoding. A missing file is reported first,
  // even when the table is full.
  int index = wanted < 0 ? FirstFree() : wanted < MaxButtons && !slots_[wanted].InUse() ? wanted : -1;
  if (index < 0) return kTableFull;

  // Decode before the slot is touched, so a damaged file leaves it free.
  ui::PicturePtr activePicture = host.pictures.Load(active);
  ui::PicturePtr inactivePicture = host.pictures.Load(inactive);
  return Place(button, std::move(activePicture), std::move(inactivePicture), host, index);
}

int ButtonTable::Place(const ButtonSpec& button, ui::PicturePtr activePicture, ui::PicturePtr inactivePicture,
                       Host& host, int wanted) {
  const int index = wanted < 0 ? FirstFree() : wanted < MaxButtons && !slots_[wanted].InUse() ? wanted : -1;
  if (index < 0) return kTableFull;
  TImg& slot = slots_[index];
  slot.ActiveImage = std::make_unique<ui::Image>("ActiveImage" + std::to_string(index));
  slot.InactiveImage = std::make_unique<ui::Image>("InactiveImage" + std::to_string(index));
  // From this assignment on the slot counts as in use, even when the function is empty.
  slot.ExecFile = button.execFile;
  slot.ExecWith = button.execWith;
  slot.ActivePicture = button.activePicture;
  slot.InactivePicture = button.inactivePicture;
  slot.ExecWithFile = use_.keepsExecWithFile ? button.execWithFile : std::string();

  const ui::PicturePtr* pictures[] = {&activePicture, &inactivePicture};
  ui::Image* images[] = {slot.ActiveImage.get(), slot.InactiveImage.get()};
  for (int k = 0; k < 2; ++k) {
    ui::Image& image = *images[k];
    // Both pictures enter the surface hidden; only the one this program starts with is shown
    // afterwards.
    image.SetVisible(false);
    image.SetAutoSize(true);
    image.SetBounds({ClampPosition(button.left), ClampPosition(button.top), 0, 0});
    image.SetPicture(*pictures[k]);
    image.SetTag(index);
    image.SetTransparent(true);
    image.SetCursor(ui::Cursor::HandPoint);
    if (host.wire) host.wire(image);
  }
  host.surface.Insert(*slot.InactiveImage);
  host.surface.Insert(*slot.ActiveImage);
  (use_.showsActivePicture ? slot.ActiveImage : slot.InactiveImage)->SetVisible(true);
  if (host.logo) host.surface.BringToFront(*host.logo);
  RaiseOthers(index);
  return index;
}

// Works on the slot alone: the other ranks are not closed up, so deleting rank 2 of 1, 2, 3 leaves
// 1 and 3. The old paths stay in the slot until the next Place overwrites them. An index outside
// the table throws std::out_of_range.
void ButtonTable::Delete(int index) {
  TImg& slot = slots_.at(index);
  if (!slot.InUse()) return;
  slot.ExecFile = FreeSlotMarker;
  slot.ActiveImage.reset();
  slot.InactiveImage.reset();
  slot.Rank = 0;
}

void ButtonTable::BringToFront(int index, ui::Surface& surface, ui::Image* logo) {
  TImg& slot = slots_.at(index);
  if (!slot.InUse()) return;
  // Each call goes above the one before, so the order here leaves the logo on top, then the active
  // picture, then the inactive one.
  if (slot.InactiveImage) surface.BringToFront(*slot.InactiveImage);
  if (slot.ActiveImage) surface.BringToFront(*slot.ActiveImage);
  if (logo) surface.BringToFront(*logo);
  RaiseOthers(index);
}

// Others keep their relative order: with ranks 1, 2, 3, raising the third gives 2, 3, 1. Raising
// the first instead gives 1, 3, 4, so ranks may have gaps and only their comparison counts.
void ButtonTable::RaiseOthers(int index) {
  for (int i = 0; i < MaxButtons; ++i) {
    if (i != index && slots_[i].InUse()) ++slots_[i].Rank;
  }
  slots_[index].Rank = 1;
}

}  // namespace orvella
