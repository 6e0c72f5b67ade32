// The visual editor tab: the background, the buttons laid over it, dragging,
// flipping, raising and deleting them, and the logo's About box.

#include <algorithm>
#include <string>

#include "common/text.h"
#include "editor/main_window.h"
#include "forms/about_box.h"
#include "platform/files.h"
#include "ui/application.h"
#include "ui/surface.h"

namespace orvella::editor {

namespace {

// A part of the size form that does not convert keeps the current size.
int SizePart(std::string_view text, int current) {
  std::int32_t value = 0;
  return TryStrToInt(text, value) && value >= 0 && value <= imaging::kMaxSide ? value : current;
}

}  // namespace

void TMainForm::WithoutSizeLock(const std::function<void()>& fn) {
  auto resize = std::move(onResize);
  auto canResize = std::move(onCanResize);
  onResize = nullptr;
  onCanResize = nullptr;
  try {
    fn();
  } catch (...) {
    onResize = std::move(resize);
    onCanResize = std::move(canResize);
    throw;
  }
  onResize = std::move(resize);
  onCanResize = std::move(canResize);
}

void TMainForm::LoadBG(const std::string& s) {
  if (s == BackgroundFile) return;
  int width = 0, height = 0;
  if (services_.files.FileExists(s)) {
    // Decoded before the window is touched: a damaged file changes nothing.
    ui::PicturePtr picture = ui::LoadPictureFile(services_.files, s);
    iBG.SetPicture(picture);
    width = picture->width;
    height = picture->height;
    SetBackgroundSize(s, width, height);
  } else {
    std::size_t space = s.find(' ');
    std::string_view heightText = space == std::string::npos ? std::string_view() : std::string_view(s).substr(0, space);
    std::string_view widthText =
        space == std::string::npos ? std::string_view(s) : std::string_view(s).substr(space + 1, 255);
    height = SizePart(heightText, tshEdit.Height());
    width = SizePart(widthText, tshEdit.Width());
    iBG.SetPicture(nullptr);
    SetBackgroundSize("", 0, 0);
  }
  WithoutSizeLock([&] {
    SetClientHeight(height);
    SetClientWidth(width);
    SetClientWidth(ClientWidth() + width - tshEdit.Width());
    SetClientHeight(ClientHeight() + height - tshEdit.Height());
    const ui::Metrics& m = App().SystemMetrics();
    SetBounds({(m.screenWidth - Width()) / 2, (m.screenHeight - Height()) / 2, Width(), Height()});
    for (int i = 0; i < MaxButtons; ++i) {
      TImg& slot = buttonTable[i];
      if (!slot.InUse() || !slot.ActiveImage || !slot.InactiveImage) continue;
      ui::Image& active = *slot.ActiveImage;
      if (iBG.Width() < active.Left()) {
        int left = iBG.Width() - active.Width();
        active.SetLeft(left);
        slot.InactiveImage->SetLeft(left);
      }
      if (iBG.Height() < active.Top()) {
        int top = iBG.Height() - active.Height();
        active.SetTop(top);
        slot.InactiveImage->SetTop(top);
      }
    }
  });
  Modified = true;
}

void TMainForm::WireButtonPicture(ui::Image& image) {
  image.SetPopupMenu(&pmImg);
  image.onClick = [this](ui::Control& c) { ImgClick(c); };
  image.onMouseMove = [this](ui::Control& c, ui::ShiftState shift, int x, int y) { ImgMouseMove(c, shift, x, y); };
}

int TMainForm::AddButton(std::int32_t left, std::int32_t top, const std::string& activePicture,
                         const std::string& inactivePicture, const std::string& execFile, bool execWith,
                         const std::string& execWithFile) {
  ButtonTable::Host host{services_.files,
                         services_.dialogs,
                         pictures_,
                         tshEdit.PictureSurface(),
                         &iLogo,
                         nullptr,
                         [this](ui::Image& image) { WireButtonPicture(image); }};
  int slot = buttonTable.Add({left, top, activePicture, inactivePicture, execFile, execWith, execWithFile}, host);
  if (slot >= 0) Modified = true;
  return slot;
}

void TMainForm::DeleteImg(int slot) { buttonTable.Delete(slot); }

void TMainForm::ImgClick(ui::Control& sender) {
  if (Dragging) return;
  TImg& slot = buttonTable[sender.Tag()];
  if (!slot.InUse()) return;
  slot.ActiveImage->SetVisible(!slot.ActiveImage->Visible());
  slot.InactiveImage->SetVisible(!slot.InactiveImage->Visible());
}

void TMainForm::ImgMouseMove(ui::Control& sender, ui::ShiftState shift, int x, int y) {
  if (shift & ui::ssLeft) {
    if (!Dragging) {
      // The move that starts a drag neither moves nor modifies.
      Dragging = true;
      DragStartX = x;
      DragStartY = y;
      return;
    }
    TImg& slot = buttonTable[sender.Tag()];
    if (slot.InUse()) {
      ui::Image& active = *slot.ActiveImage;
      int left = active.Left() - DragStartX + x;
      int top = active.Top() - DragStartY + y;
      left = std::max(left, 0);
      top = std::max(top, 0);
      // A picture larger than the background ends with a negative place.
      left = std::min(left, iBG.Width() - active.Width());
      top = std::min(top, iBG.Height() - active.Height());
      active.SetBounds({left, top, active.Width(), active.Height()});
      slot.InactiveImage->SetBounds({left, top, slot.InactiveImage->Width(), slot.InactiveImage->Height()});
    }
  } else {
    Dragging = false;
  }
  Modified = true;
}

void TMainForm::pmImgPopup(ui::Control&) {
  ui::Control* over = pmImg.PopupComponent();
  if (!over) return;
  PopupSlot = over->Tag();
  const TImg& slot = buttonTable[PopupSlot];
  bool activeShown = slot.InUse() && slot.ActiveImage && slot.ActiveImage->Visible();
  pmImg.Find("pmImg_Click")
      .SetCaption(activeShown ? "Показать неактивное изображение" : "Показать активное изображение");
}

void TMainForm::pmImg_ClickClick(ui::Control&) {
  TImg& slot = buttonTable[PopupSlot];
  if (slot.InUse() && slot.ActiveImage) ImgClick(*slot.ActiveImage);
}

void TMainForm::pmImg_ToFrontClick(ui::Control&) {
  buttonTable.BringToFront(PopupSlot, tshEdit.PictureSurface(), &iLogo);
}

void TMainForm::pmImg_DeleteClick(ui::Control&) { DeleteImg(PopupSlot); }

void TMainForm::iLogoClick(ui::Control&) {
  if (AboutForm) AboutForm->ShowModal();
}

void TMainForm::help_aboutClick(ui::Control&) {
  if (AboutForm) AboutForm->ShowModal();
}

void TMainForm::help_wwwClick(ui::Control&) { OpenWebAddress(services_.shell, ProductPageAddress()); }

}  // namespace orvella::editor
