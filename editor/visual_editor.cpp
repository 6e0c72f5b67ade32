// The visual editor tab: the background, the buttons laid over it, dragging,
// flipping, raising and deleting them, and the logo's About box.

#include <algorithm>
#include <string>
#include <utility>

#include "common/scoped_value.h"
#include "common/text.h"
#include "editor/dialogs/button_dialog.h"
#include "editor/logic/design_geometry.h"
#include "editor/logic/fitted_background.h"
#include "editor/main_window.h"
#include "editor/dialogs/picture_chooser.h"
#include "forms/about_box.h"
#include "imaging/encode.h"
#include "imaging/picture.h"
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
  ScopedValue<std::function<void(ui::Control&)>> resize(onResize, nullptr);
  ScopedValue<std::function<void(ui::Control&, int&, int&, bool&)>> canResize(onCanResize, nullptr);
  fn();
}

void TMainForm::LoadBG(const std::string& s) {
  if (s == BackgroundFile) return;
  // The window around the design area, and the screen it must fit.
  const PictureSize frame{Width() - tshEdit.Width(), Height() - tshEdit.Height()};
  const ui::Rect work = App().SystemMetrics().WorkArea();
  int width = 0, height = 0;
  if (services_.files.FileExists(s)) {
    // Decoded before the window is touched: a damaged file changes nothing.
    ui::PicturePtr picture = pictures_.Load(s);
    iBG.SetPicture(picture);
    width = picture->width;
    height = picture->height;
    SetBackgroundSize(s, width, height);
  } else {
    const BackgroundLineParts size = SplitBackgroundLine(s);
    // Anything but a size names a picture: one that has gone is said so,
    // not silently turned into a size.
    if (!size.isSize && !s.empty()) {
      services_.dialogs.Message("Error", "Ошибка при загрузке фона.\rФайл " + s + " не найден.",
                                platform::MessageIcon::Error, platform::MessageButtons::Ok);
    }
    height = SizePart(size.height, tshEdit.Height());
    width = SizePart(size.width, tshEdit.Width());
    iBG.SetPicture(nullptr);
    SetBackgroundSize("", 0, 0);
  }
  // A picture larger than the screen has room for is shown smaller; its
  // pixels stay the design's. A size follows the window as it always did.
  const PictureSize shown = BackgroundFile.empty() ? PictureSize{width, height}
                                                   : ShownDesignSize({width, height}, frame, work);
  const bool scaled = shown != PictureSize{width, height};
  tshEdit.PictureSurface().SetDesignSize(scaled ? std::optional(std::pair(width, height)) : std::nullopt);
  WithoutSizeLock([&] {
    SetClientHeight(shown.height);
    SetClientWidth(shown.width);
    SetClientWidth(ClientWidth() + shown.width - tshEdit.Width());
    SetClientHeight(ClientHeight() + shown.height - tshEdit.Height());
    const ui::Point place = WindowPlace(App().SystemMetrics(), Width(), Height());
    SetBounds({place.x, place.y, Width(), Height()});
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
  // LoadBG always marks the design changed (an Open clears it after).
  Document.DesignChanged();
}

void TMainForm::bBGClick(ui::Control&) {
  if (!PicSelectForm || !PicSelectForm->InitPics(BankPaths(*this))) return;
  PicSelectForm->bWWW_Films.SetVisible(true);
  // The current background, when it is in the bank; else nothing. The mode
  // stays the button dialog's.
  PicSelectForm->preselectOnce = BackgroundFile;
  if (PicSelectForm->ShowModal() != ui::mrOk) return;
  // A choice, even of the background shown now, replaces the line an Open
  // could not show.
  const std::string chosen = OfferFittedCopy(PicSelectForm->FSelectedFile);
  UndoStep step{.kind = StepKind::Background, .backgroundBefore = CurrentBackground()};
  std::vector<std::optional<ProjectButton>> buttonsBefore;
  for (int i = 0; i < MaxButtons; ++i) buttonsBefore.push_back(ButtonState(i));
  Document.KeepBackgroundLine(std::nullopt);
  LoadBG(chosen);
  step.backgroundAfter = CurrentBackground();
  // A smaller background pulls buttons in: they go back with it.
  for (int i = 0; i < MaxButtons; ++i) {
    if (std::optional<ProjectButton> now = ButtonState(i); now != buttonsBefore[i]) {
      step.buttons.push_back({i, buttonsBefore[i], now});
    }
  }
  if (step.backgroundAfter != step.backgroundBefore || !step.buttons.empty()) RecordChange(std::move(step));
}

std::string TMainForm::OfferFittedCopy(const std::string& file) {
  platform::Files& files = services_.files;
  if (!files.FileExists(file)) return file;
  // Decoded once: LoadBG takes it from the cache.
  ui::PicturePtr picture = pictures_.Load(file);
  const ui::Rect work = App().SystemMetrics().WorkArea();
  // Sized for the room the design area has, so the copy's window fits.
  const PictureSize frame{Width() - tshEdit.Width(), Height() - tshEdit.Height()};
  const std::optional<PictureSize> fitted =
      FittedBackgroundSize({picture->width, picture->height}, DesignRoom(frame, work));
  if (!fitted) return file;
  auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
  if (services_.dialogs.Message(App().Title(),
                                "Картинка " + file + " (" + size(picture->width, picture->height) +
                                    ") больше экрана (" + size(work.width, work.height) +
                                    "): окно редактора не поместится на нём.\rСделать уменьшенную копию " +
                                    size(fitted->width, fitted->height) +
                                    " и взять фоном её?\r\"Нет\" - взять картинку как есть.",
                                platform::MessageIcon::Warning,
                                platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes)
    return file;
  const std::string copy = FittedCopyName(file, *fitted, [&files](const std::string& path) {
    return files.FileExists(path) || files.FolderExists(path);
  });
  // The background is drawn opaque: a BMP's key colour is plain colour here.
  imaging::Picture source = *picture;
  if (source.transparency == imaging::Transparency::ColorKey) source.transparency = imaging::Transparency::Opaque;
  // Written whole or not at all; a failure leaves the background as it was.
  files.WriteAll(copy, imaging::EncodeJpeg(imaging::ScaleDown(source, fitted->width, fitted->height),
                                           kFittedCopyQuality));
  AddFiles({copy});
  return copy;
}

void TMainForm::pmBG_addbClick(ui::Control&) {
  if (buttonTable.Full()) {
    services_.dialogs.Message(App().Title(), FullTableMessage(),
                              platform::MessageIcon::None, platform::MessageButtons::Ok);
    return;
  }
  AddButtonThroughDialog("", "");
}

bool TMainForm::AddButtonThroughDialog(const std::string& activePicture, const std::string& inactivePicture,
                                       const ButtonPreset* preset) {
  if (!ButtonForm) return false;
  TButtonForm& d = *ButtonForm;
  d.cbFunc.SetItemIndex(kFuncExit);
  d.cbFuncChange(d.cbFunc);
  d.FillBoxes(BankPaths(*this));
  d.iBActive.SetHint("");
  d.iBInactive.SetHint("");
  d.ledLeft.SetText("0");
  d.ledTop.SetText("0");
  d.iBActive.SetPicture(activePicture.empty() ? nullptr : pictures_.Load(activePicture));
  d.iBInactive.SetPicture(inactivePicture.empty() ? nullptr : pictures_.Load(inactivePicture));
  d.FActivePicture = activePicture;
  d.FInactivePicture = inactivePicture;
  d.FExecFile = kExitCommand;
  d.FExecWithFile.clear();
  if (preset) {
    // A program left ticked from the last use would run the film with nothing.
    d.cbExecWith.SetChecked(false);
    d.ledLeft.SetText(std::to_string(preset->place.x));
    d.ledTop.SetText(std::to_string(preset->place.y));
    if (preset->execFile != kExitCommand) {
      d.cbFunc.SetItemIndex(kFuncRunFile);
      d.cbFuncChange(d.cbFunc);
      d.cbExec.SetItemIndex(d.cbExec.IndexOf(preset->execFile));
      d.FExecFile = preset->execFile;
    }
  }
  PrepareRemake(d);
  // The check box keeps what the dialog's last use left.
  if (d.ShowModal() != ui::mrOk) return false;
  std::int32_t left = StrToInt(d.ledLeft.Text());
  std::int32_t top = StrToInt(d.ledTop.Text());
  std::string exec = d.cbFunc.ItemIndex() == kFuncExit ? std::string(kExitCommand) : d.FExecFile;
  // AddButton's checks: a picture that is missing makes no button (pictures
  // the dialog drew are written below).
  for (const std::string& picture : {d.FActivePicture, d.FInactivePicture}) {
    if (!d.FRemade && !services_.files.FileExists(picture)) {
      services_.dialogs.Message("Error", MissingButtonPictureMessage(picture), platform::MessageIcon::Error,
                                platform::MessageButtons::Ok);
      return false;
    }
  }
  const int slot = buttonTable.FirstFree();
  if (slot < 0) return false;
  ProjectButton button{ClampPosition(left),  ClampPosition(top),     d.FActivePicture, d.FInactivePicture,
                       exec,                 d.cbExecWith.Checked(), d.FExecWithFile};
  std::vector<FileRewrite> rewrites = WriteRemade(slot, button);
  ApplyChange({.kind = StepKind::AddButton,
               .buttons = {{slot, std::nullopt, button}},
               .stackingBefore = CurrentStacking(),
               .stackingAfter = StackingWithFront(slot),
               .files = rewrites});
  SetCurrentSlot(slot);
  return buttonTable[slot].InUse();
}

void TMainForm::pmImg_PropertiesClick(ui::Control&) {
  TImg& slot = buttonTable[PopupSlot];
  if (!slot.InUse() || !ButtonForm) return;
  TButtonForm& d = *ButtonForm;
  d.ledLeft.SetText(std::to_string(slot.InactiveImage->Left()));
  d.ledTop.SetText(std::to_string(slot.InactiveImage->Top()));
  d.FActivePicture = slot.ActivePicture;
  d.FInactivePicture = slot.InactivePicture;
  d.cbFunc.SetItemIndex(kFuncExit);
  d.FillBoxes(BankPaths(*this));
  d.cbExecWith.SetChecked(slot.ExecWith);
  if (slot.ExecFile == kExitCommand) {
    d.cbFuncChange(d.cbFunc);
  } else {
    d.cbFunc.SetItemIndex(kFuncRunFile);
    d.cbFuncChange(d.cbFunc);
    d.cbExec.SetItemIndex(d.cbExec.IndexOf(slot.ExecFile));
    if (slot.ExecWith) d.cbExecWithFile.SetItemIndex(d.cbExecWithFile.IndexOf(slot.ExecWithFile));
  }
  // A placeholder's previews show what the design shows; new pictures make
  // it a normal button.
  const ButtonPictures shown = ObtainPictures(PopupSlot, *ButtonState(PopupSlot));
  d.iBActive.SetPicture(shown.active);
  d.iBInactive.SetPicture(shown.inactive);
  const int index = PopupSlot;
  SetCurrentSlot(index);
  PrepareRemake(d);
  if (d.ShowModal() != ui::mrOk) return;
  // Converted before anything changes: bad text leaves the button as it was.
  ProjectButton after = *ButtonState(index);
  after.left = ClampPosition(StrToInt(d.ledLeft.Text()));
  after.top = ClampPosition(StrToInt(d.ledTop.Text()));
  after.activePicture = d.FActivePicture;
  after.inactivePicture = d.FInactivePicture;
  if (d.cbFunc.ItemIndex() == kFuncExit) {
    after.execFile = kExitCommand;
  } else {
    after.execFile = d.cbExec.Text();
    after.execWith = d.cbExecWith.Checked();
    after.execWithFile = after.execWith ? d.cbExecWithFile.Text() : std::string();
  }
  if (!buttonTable[index].InUse()) return;
  std::vector<FileRewrite> rewrites = WriteRemade(index, after);
  ApplyChange({.kind = StepKind::Properties, .buttons = {{index, ButtonState(index), after}}, .files = rewrites});
}

void TMainForm::WireButtonPicture(ui::Image& image) {
  image.SetPopupMenu(&pmImg);
  image.onClick = [this](ui::Control& c) { ImgClick(c); };
  image.onMouseMove = [this](ui::Control& c, ui::ShiftState shift, int x, int y) { ImgMouseMove(c, shift, x, y); };
  image.onMouseUp = [this](ui::Control& c, ui::MouseButton button, ui::ShiftState, int, int) {
    if (button != ui::MouseButton::Left) return;
    // The click, when there was one, came before: a Shift+press released
    // anywhere else must not swallow the next plain click.
    shiftDown_ = false;
    ImgMouseUp(c);
  };
  image.onMouseDown = [this](ui::Control& c, ui::MouseButton button, ui::ShiftState shift, int, int) {
    if (button != ui::MouseButton::Left) return;
    if (shift & ui::ssDouble) {
      ImgDblClick(c);
    } else if (shift & ui::ssShift) {
      ToggleSelected(c.Tag());
      shiftDown_ = true;
    }
  };
}

int TMainForm::AddButton(std::int32_t left, std::int32_t top, const std::string& activePicture,
                         const std::string& inactivePicture, const std::string& execFile, bool execWith,
                         const std::string& execWithFile) {
  return AddButtonAt({left, top, activePicture, inactivePicture, execFile, execWith, execWithFile}, -1);
}

int TMainForm::AddButtonAt(const ProjectButton& button, int wanted) {
  ButtonTable::Host host{services_.files,
                         services_.dialogs,
                         pictures_,
                         tshEdit.PictureSurface(),
                         &iLogo,
                         nullptr,
                         [this](ui::Image& image) { WireButtonPicture(image); }};
  int slot = buttonTable.Add(button, host, wanted);
  if (slot < 0) return slot;
  placeholders_[slot].clear();
  // AddButton always marks the design changed (an Open clears it after).
  Document.DesignChanged();
  return slot;
}

void TMainForm::DeleteImg(int slot) {
  buttonTable.Delete(slot);
  placeholders_.at(slot).clear();
  // A new button in the slot is not selected for it.
  std::erase(selected_, slot);
  RefreshCommands();
}

void TMainForm::ImgClick(ui::Control& sender) {
  // A Shift+click selected; it does not flip.
  if (std::exchange(shiftDown_, false)) return;
  if (Dragging) return;
  TImg& slot = buttonTable[sender.Tag()];
  if (!slot.InUse()) return;
  SetCurrentSlot(sender.Tag());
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
      if (std::optional<ProjectButton> held = ButtonState(sender.Tag())) dragStart_.emplace(sender.Tag(), *held);
      // The dragged button is current first: a button outside the selection
      // leaves it and moves alone, one of the selection takes the others.
      if (buttonTable[sender.Tag()].InUse()) SetCurrentSlot(sender.Tag());
      dragOthers_.clear();
      for (int other : SelectedSlots()) {
        if (other != sender.Tag()) dragOthers_.emplace_back(other, *ButtonState(other));
      }
      return;
    }
    TImg& slot = buttonTable[sender.Tag()];
    SetCurrentSlot(sender.Tag());
    if (slot.InUse()) {
      ui::Image& active = *slot.ActiveImage;
      ui::Point place = ClampToBackground({active.Left() - DragStartX + x, active.Top() - DragStartY + y},
                                          active.Width(), active.Height(), iBG.Width(), iBG.Height());
      // Snapped to the other buttons and the background unless Alt is held;
      // kept on the background all the same.
      std::vector<ui::Rect> others;
      for (int i = 0; i < MaxButtons; ++i) {
        if (i != sender.Tag() && buttonTable[i].InUse()) others.push_back(buttonTable[i].ActiveImage->Bounds());
      }
      SnapResult snapped = Snap(place, active.Width(), active.Height(), others, {0, 0, iBG.Width(), iBG.Height()},
                                (shift & ui::ssAlt) != 0);
      place = ClampToBackground(snapped.place, active.Width(), active.Height(), iBG.Width(), iBG.Height());
      ShowGuides(std::move(snapped.guides));
      const int left = place.x, top = place.y;
      const int dx = left - active.Left(), dy = top - active.Top();
      active.SetBounds({left, top, active.Width(), active.Height()});
      slot.InactiveImage->SetBounds({left, top, slot.InactiveImage->Width(), slot.InactiveImage->Height()});
      // The other selected buttons go the same way, each kept on the background.
      for (const auto& [other, was] : dragOthers_) {
        TImg& o = buttonTable[other];
        if (!o.InUse()) continue;
        ui::Image& a = *o.ActiveImage;
        const ui::Point p =
            ClampToBackground({a.Left() + dx, a.Top() + dy}, a.Width(), a.Height(), iBG.Width(), iBG.Height());
        a.SetBounds({p.x, p.y, a.Width(), a.Height()});
        o.InactiveImage->SetBounds({p.x, p.y, o.InactiveImage->Width(), o.InactiveImage->Height()});
      }
    }
  } else {
    FinishDrag();
    Dragging = false;
  }
  // A pointer crossing a button changes nothing: the drag's step marks the
  // document when the button moved.
}

void TMainForm::ImgMouseUp(ui::Control&) { FinishDrag(); }

void TMainForm::FinishDrag() {
  ShowGuides({});
  if (!dragStart_) return;
  auto [slot, before] = std::move(*dragStart_);
  dragStart_.reset();
  // Released where it started, or gone meanwhile: no step.
  UndoStep step{.kind = StepKind::Move};
  std::optional<ProjectButton> now = ButtonState(slot);
  if (now && *now != before) step.buttons.push_back({slot, before, now});
  for (auto& [other, was] : std::exchange(dragOthers_, {})) {
    if (std::optional<ProjectButton> o = ButtonState(other); o && *o != was) step.buttons.push_back({other, was, o});
  }
  if (!step.buttons.empty()) RecordChange(std::move(step));
}

void TMainForm::pmImgPopup(ui::Control&) {
  ui::Control* over = pmImg.PopupComponent();
  if (!over) return;
  PopupSlot = over->Tag();
  SetCurrentSlot(PopupSlot);
  pmImg.Find("pmImg_Recipe").SetEnabled(SlotRecipe(PopupSlot).has_value());
}

void TMainForm::pmImg_ClickClick(ui::Control&) {
  TImg& slot = buttonTable[PopupSlot];
  if (slot.InUse() && slot.ActiveImage) ImgClick(*slot.ActiveImage);
}

void TMainForm::pmImg_ToFrontClick(ui::Control&) {
  const int slot = PopupSlot;
  if (!buttonTable[slot].InUse()) return;
  // Already in front: the ranks of the others grow, the picture stays, and
  // no step is recorded.
  ApplyChange({.kind = StepKind::ToFront, .stackingBefore = CurrentStacking(), .stackingAfter = StackingWithFront(slot)});
  SetCurrentSlot(slot);
}

void TMainForm::pmImg_DeleteClick(ui::Control&) {
  const int slot = PopupSlot;
  const std::optional<ProjectButton> before = ButtonState(slot);
  if (!before) return;
  Stacking stackingAfter = CurrentStacking();
  std::erase_if(stackingAfter, [slot](const auto& e) { return e.first == slot; });
  ApplyChange({.kind = StepKind::Delete,
               .buttons = {{slot, before, std::nullopt}},
               .stackingBefore = CurrentStacking(),
               .stackingAfter = std::move(stackingAfter)});
}

void TMainForm::pcMainContextPopup(ui::Control&, ui::Point mousePos, bool& handled) {
  const bool fromKeyboard = mousePos.x == -1 && mousePos.y == -1;
  if (!fromKeyboard || pcMain.ActivePage() != &tshEdit) return;
  handled = true;
  ui::Surface& design = tshEdit.PictureSurface();
  ui::Image* target = nullptr;
  if (std::optional<ui::Point> cursor = App().CursorPos()) {
    // The pointer is in screen pixels; above 100% the design area is shown
    // larger than the picture's pixels that ImageAt speaks.
    const ui::Point origin = tshEdit.ClientToScreen({0, 0});
    const ui::Point shown{cursor->x - origin.x, cursor->y - origin.y};
    if (shown.x >= 0 && shown.y >= 0 && shown.x < design.Width() && shown.y < design.Height())
      target = design.ImageAt(design.ToDesign(shown));
  }
  // The background and the logo under the pointer give way to the button
  // last worked on.
  if ((!target || target == &iBG || target == &iLogo) && currentSlot_ >= 0 && buttonTable[currentSlot_].InUse()) {
    TImg& slot = buttonTable[currentSlot_];
    target = slot.ActiveImage->Visible() ? slot.ActiveImage.get() : slot.InactiveImage.get();
  }
  if (!target || target == &iLogo) target = &iBG;
  target->ContextPopup({-1, -1});
}

void TMainForm::iLogoClick(ui::Control&) {
  if (AboutForm) AboutForm->ShowModal();
}

void TMainForm::help_aboutClick(ui::Control&) {
  if (AboutForm) AboutForm->ShowModal();
}

void TMainForm::help_wwwClick(ui::Control&) { OpenWebAddress(services_.shell, ProductPageAddress()); }

}  // namespace orvella::editor
