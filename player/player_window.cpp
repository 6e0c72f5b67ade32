/*
 * Turns a menu file's lines into a window of picture buttons and carries out what a click on them
 * asks. FormCreate reads the first page, sizes the form and has AddRecords fill buttonTable;
 * FormShow closes the form when that gave nothing to show, and otherwise fits it to the work area.
 * A click finds its record through FRecordOfSlot and reads it from MenuLines, so the table, that
 * map and MenuLines must belong to the same page. Page changes go through Pages, which calls back
 * into ShowPage, and BuildPage then replaces all three together.
 */
#include "player/player_window.h"

#include <algorithm>
#include <cstdint>

#include "forms/about_box.h"
#include "common/disc_folder_files.h"
#include "common/error.h"
#include "common/text.h"
#include "imaging/picture.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "player/menu_scale.h"
#include "resources/resources.h"
#include "ui/application.h"
#include "ui/scale.h"
#include "ui/surface.h"

namespace orvella {

namespace {

// a / b rounded up, b > 0; points left of or above the menu included.
int CeilDiv(std::int64_t a, std::int64_t b) { return static_cast<int>(a >= 0 ? (a + b - 1) / b : a / b); }

const ui::ControlLayout kLayout[] = {
    ui::Row<ui::Image>("iBG", {0, 0, 104, 55}, {.autoSize = true}, {.align = ui::Align::Client}),
    ui::Row<ui::Image>("iLogo", {0, 0, 30, 25}, {.autoSize = true, .transparent = true},
                       {.cursor = ui::Cursor::HandPoint}),
};

constexpr int kHeaderLines = 3;
// In order: left, top, active picture, inactive picture, file to open, whether to open it with a
// program, and that program.
constexpr int kRecordLines = 7;

// A size line beyond what any picture may be is taken as no size at all.
bool PlausibleSize(std::int32_t value) { return value >= 0 && value <= imaging::kMaxSide; }

void ShowError(platform::Dialogs& dialogs, const std::string& text) {
  dialogs.Message("Error", text, platform::MessageIcon::Error, platform::MessageButtons::Ok);
}

}  // namespace

TMainForm::TMainForm(ui::Application& app, platform::Files& files, platform::Shell& shell,
                     platform::Dialogs& dialogs)
    : ui::Form(app, "MainForm", kLayout),
      iBG(Find<ui::Image>("iBG")),
      iLogo(Find<ui::Image>("iLogo")),
      files_(files),
      shell_(shell),
      dialogs_(dialogs),
      pictures_(files) {
  pictures_.SetLimit(kKeptPictureBytes);
  SetBorderStyle(ui::BorderStyle::None);
  // Never drawn without a title bar; the taskbar and window lists show it.
  SetCaption(app.Title());
  SetClientWidth(104);
  SetClientHeight(55);
  SetPosition(ui::FormPosition::ScreenCenter);
  SetIconId(resources::kProgramIconId);
  iLogo.SetPicture(std::make_shared<const imaging::Picture>(
      imaging::DecodePng("logo.png", resources::LogoPng())));

  onCreate = [this](ui::Control& s) { FormCreate(s); };
  onShow = [this](ui::Control& s) { FormShow(s); };
  onDestroy = [this](ui::Control& s) { FormDestroy(s); };
  // Esc leaves the menu, on a disc as in the preview: people expect it of
  // a full-screen menu.
  onKeyPress = [this](ui::Control&, char& key) {
    if (key == ui::kEscapeChar) {
      key = 0;
      Close();
    }
  };
  onKeyDown = [this](ui::Control& s, ui::Key& key, ui::ShiftState sh) { FormKeyDown(s, key, sh); };
  iBG.onMouseMove = [this](ui::Control& s, ui::ShiftState sh, int x, int y) { iBGMouseMove(s, sh, x, y); };
  iLogo.onClick = [this](ui::Control& s) { iBGClick(s); };
}

// A leading slash or a colon in second place counts as absolute, so "C:a.png" is returned as it
// is, and so is an empty path. "a.png" becomes PlayerFolder + "a.png" if that file exists, else it
// stays relative.
std::string TMainForm::Resolve(const std::string& path) const {
  bool absolute = path.empty() || path[0] == '\\' || path[0] == '/' || (path.size() > 1 && path[1] == ':');
  if (absolute) return path;
  std::string beside = PlayerFolder + path;
  return files_.FileExists(beside) ? beside : path;
}

// A menu file that is missing or ends inside its header leaves MenuLines empty, and FormShow
// closes the window on that sign.
void TMainForm::FormCreate(ui::Control&) {
  buttonTable.FreeAll();
  MenuLines.clear();
  PlayerFolder = platform::ExtractFilePath(files_.ProgramPath());

  const std::string menuFile = PlayerFolder + "orvella.ini";
  if (!files_.FileExists(menuFile)) {
    ShowError(dialogs_, "Файл orvella.ini не найден.\rРабота программы остановлена.");
    return;
  }
  MenuLines = SplitLines(files_.ReadAll(menuFile));
  pageFiles_[1] = MenuLines;

  auto missingLine = [&](std::size_t line) {
    MenuLines.clear();
    return Error("Файл меню обрывается перед строкой " + std::to_string(line) + ".\rФайл: " + menuFile);
  };
  if (MenuLines.empty()) throw missingLine(1);

  const std::string background = MenuLines[0];
  const std::string backgroundFile = Resolve(background);
  if (files_.FileExists(backgroundFile)) {
    LoadBG(backgroundFile);
  } else {
    // The size form: the client height, one space, the client width.
    const ui::Metrics& screen = App().SystemMetrics();
    // "600 800" gives height 600 and width 800. Without a space the height text is empty and the
    // whole line is tried as the width.
    std::size_t space = background.find(' ');
    std::string heightText = space == std::string::npos ? std::string() : background.substr(0, space);
    std::string widthText = background.substr(space == std::string::npos ? 0 : space + 1, 255);
    std::int32_t value = 0;
    if (TryStrToInt(heightText, value) && PlausibleSize(value)) {
      SetClientHeight(value);
      SetTop((screen.screenHeight - Height()) / 2);
      iLogo.SetTop(0);
    }
    if (TryStrToInt(widthText, value) && PlausibleSize(value)) {
      SetClientWidth(value);
      SetLeft((screen.screenWidth - Width()) / 2);
      iLogo.SetLeft(ClientWidth() - iLogo.Width());
    }
  }

  if (MenuLines.size() < kHeaderLines) throw missingLine(kHeaderLines);
  MenuLines.erase(MenuLines.begin(), MenuLines.begin() + kHeaderLines);
  AddRecords();
}

void TMainForm::AddRecords() {
  const std::size_t records = MenuLines.size() / kRecordLines;
  FSkippedRecords = 0;
  for (std::size_t r = 0; r < records; ++r) {
    const std::string* line = &MenuLines[r * kRecordLines];
    // Read outside the try: an Error from a bad number or flag ends the whole list, unlike one
    // from AddButton, which loses a single button. BuildPage catches it; FormCreate lets it
    // through.
    std::int32_t left = StrToInt(line[0]);
    std::int32_t top = StrToInt(line[1]);
    bool execWith = StrToBool(line[5]);
    FLoadingRecord = static_cast<int>(r);
    try {
      AddButton(left, top, line[2], line[3], line[4], execWith, line[6]);
    } catch (const Error& e) {
      // A damaged picture costs its own button only; the slot stays free.
      App().ShowException(e);
    }
  }
  FLoadingRecord = -1;
  if (FSkippedRecords > 0) {
    dialogs_.Message("Warning",
                     "В меню больше кнопок, чем может быть (" + std::to_string(MaxButtons) +
                         ").\rНе созданы кнопки: " + std::to_string(FSkippedRecords) + ".",
                     platform::MessageIcon::Warning, platform::MessageButtons::Ok);
  }
}

// The pointer stays good while other pages are added, since std::map does not move its elements
// and nothing here erases one. A page that is missing or fails is not remembered, so a later link
// to it looks for the file again.
const std::vector<std::string>* TMainForm::PageFile(int page) {
  if (auto read = pageFiles_.find(page); read != pageFiles_.end()) return &read->second;
  const std::string name = DiscMenuFileName(page);
  const std::string file = PlayerFolder + name;
  // A link to a page the disc lacks does nothing, as a missing file does.
  if (!files_.FileExists(file)) return nullptr;
  try {
    if (files_.FileLength(file) > kMaxPageFileBytes) throw Error("Файл " + name + " слишком велик для меню.");
    std::vector<std::string> lines = SplitLines(files_.ReadAll(file));
    if (lines.size() < static_cast<std::size_t>(kHeaderLines))
      throw Error("Файл меню обрывается перед строкой " + std::to_string(lines.size() + 1) + ".\rФайл: " + file);
    return &(pageFiles_[page] = std::move(lines));
  } catch (const Error& e) {
    App().ShowException(e);
    return nullptr;
  }
}

void TMainForm::FreeButtons() {
  retired_.clear();
  ui::Surface& surface = PictureSurface();
  for (int i = 0; i < MaxButtons; ++i) {
    TImg& slot = buttonTable[i];
    if (!slot.InUse()) continue;
    for (std::unique_ptr<ui::Image>* image : {&slot.ActiveImage, &slot.InactiveImage}) {
      if (!*image) continue;
      surface.Remove(**image);
      retired_.push_back(std::move(*image));
    }
    buttonTable.Delete(i);
  }
  // A slot number must not outlive its button: iBGMouseMove would pass it to ShowButtonPictures,
  // which uses both images without a check.
  HoveredSlot = -1;
}

// lines must hold the whole header; it comes from pageFiles_, so overwriting MenuLines below does
// not touch it. An Error is shown and not passed on: a page that failed halfway still counts if
// some slot is in use afterwards.
bool TMainForm::BuildPage(const std::vector<std::string>& lines) {
  FreeButtons();
  ui::Surface& surface = PictureSurface();
  // The size in menu pixels, not the client size: on a shrunk menu the client is smaller, and a
  // page of the same size would seem to differ.
  const int width = surface.DesignWidth(), height = surface.DesignHeight();
  try {
    // The menu keeps its place while the pages are of one size; a page of
    // another size is placed as the first page was.
    const std::string& background = lines[0];
    const std::string backgroundFile = Resolve(background);
    ui::PicturePtr picture;
    // Start from the present size, so a side that the size line does not give validly stays as it
    // is.
    std::int32_t newWidth = width, newHeight = height, value = 0;
    if (files_.FileExists(backgroundFile)) {
      picture = pictures_.Load(backgroundFile);
      newWidth = picture->width;
      newHeight = picture->height;
    } else {
      const std::size_t space = background.find(' ');
      if (space != std::string::npos && TryStrToInt(background.substr(0, space), value) && PlausibleSize(value))
        newHeight = value;
      if (TryStrToInt(background.substr(space == std::string::npos ? 0 : space + 1, 255), value) &&
          PlausibleSize(value))
        newWidth = value;
    }
    if (newWidth == width && newHeight == height) {
      iBG.SetPicture(picture);
    } else {
      surface.SetDesignSize(std::nullopt);
      // Without this FitToDisplay below would return at once, and a page larger than the work area
      // would not be shrunk.
      displayFitted_ = false;
      const ui::Metrics& screen = App().SystemMetrics();
      iBG.SetPicture(picture);
      SetClientHeight(newHeight);
      SetClientWidth(newWidth);
      SetLeft((screen.screenWidth - Width()) / 2);
      SetTop((screen.screenHeight - Height()) / 2);
      iLogo.SetTop(0);
      iLogo.SetLeft(ClientWidth() - iLogo.Width());
      FitToDisplay();
    }
    MenuLines.assign(lines.begin() + kHeaderLines, lines.end());
    AddRecords();
  } catch (const Error& e) {
    // As a damaged first page: what was built until then stays.
    App().ShowException(e);
  }
  for (int i = 0; i < MaxButtons; ++i) {
    if (buttonTable[i].InUse()) return true;
  }
  return false;
}

// PageFile fails before anything is torn down, so only a page that turns out to have no button
// needs the old one rebuilt. Pages.Current() still names the old page here, because Follow changes
// it after this returns true.
bool TMainForm::ShowPage(int page) {
  const std::vector<std::string>* lines = PageFile(page);
  if (!lines) return false;
  if (BuildPage(*lines)) return true;
  // The page shown before was shown whole once; it comes back as it was.
  if (const std::vector<std::string>* shown = PageFile(Pages.Current())) BuildPage(*shown);
  return false;
}

void TMainForm::FollowPage(const PageAction& action) {
  Pages.Follow(action, [this](int page) { return ShowPage(page); });
}

void TMainForm::LoadBG(const std::string& fileName) {
  iBG.SetPicture(pictures_.Load(fileName));
  const imaging::Picture& picture = *iBG.Picture();
  SetClientHeight(picture.height);
  SetClientWidth(picture.width);
  const ui::Metrics& screen = App().SystemMetrics();
  SetLeft((screen.screenWidth - Width()) / 2);
  SetTop((screen.screenHeight - Height()) / 2);
  iLogo.SetTop(0);
  iLogo.SetLeft(iBG.Width() - iLogo.Width());
}

void TMainForm::AddButton(std::int32_t left, std::int32_t top, const std::string& activePicture,
                          const std::string& inactivePicture, const std::string& execFile, bool execWith,
                          const std::string& execWithFile) {
  ButtonTable::Host host{
      .files = files_,
      .dialogs = dialogs_,
      .pictures = pictures_,
      .surface = PictureSurface(),
      .logo = &iLogo,
      .resolve = [this](const std::string& path) { return Resolve(path); },
      .wire =
          [this](ui::Image& image) {
            image.onClick = [this](ui::Control& s) { ImgClick(s); };
            image.onMouseMove = [this](ui::Control& s, ui::ShiftState sh, int x, int y) {
              iMouseMove(s, sh, x, y);
            };
          },
  };
  int slot = buttonTable.Add({left, top, activePicture, inactivePicture, execFile, execWith, execWithFile}, host);
  if (slot == ButtonTable::kTableFull) ++FSkippedRecords;
  // Slot and record numbers can part once a record makes no button, so a click looks its record up
  // here rather than using the slot.
  if (slot >= 0) FRecordOfSlot[slot] = FLoadingRecord;
}

void TMainForm::FormShow(ui::Control&) {
  if (MenuLines.empty()) {
    Close();
    return;
  }
  if (!buttonTable[0].InUse()) {
    ShowError(dialogs_, "Кнопки не были созданы.\rРабота программы остановлена.");
    Close();
    return;
  }
  FitToDisplay();
}

// Runs again only after BuildPage clears displayFitted_ for a page of another size. When PlaceMenu
// shrinks a 1600 x 1200 menu into a 1366 x 728 work area, the height takes all 728 and the width
// becomes 1600 * 728 / 1200 = 970; the client gets that size while the design size stays 1600 x
// 1200.
void TMainForm::FitToDisplay() {
  if (displayFitted_) return;
  displayFitted_ = true;
  // The forms count in design units and the component layer shows every
  // window, the About box included, at its monitor's scale; what is left
  // here is the work area: a menu larger than it shrinks to fit, and one
  // that fits lies inside it, off the taskbar.
  const ui::Metrics& m = App().SystemMetrics();
  const int menuWidth = ClientWidth(), menuHeight = ClientHeight();
  if (menuWidth <= 0 || menuHeight <= 0) return;  // nothing to show at any scale
  const MenuPlace place =
      PlaceMenu(ui::kDesignDpi, menuWidth, menuHeight, m.WorkArea(), m.screenWidth, m.screenHeight);
  if (place.shrunk) {
    PictureSurface().SetDesignSize(std::pair(menuWidth, menuHeight));
    SetClientWidth(place.window.width);
    SetClientHeight(place.window.height);
  }
  SetPosition(ui::FormPosition::Designed);
  SetLeft(place.window.left);
  SetTop(place.window.top);
}

void TMainForm::FormDestroy(ui::Control&) { MenuLines.clear(); }

void TMainForm::ShowButtonPictures(int slot, bool active) {
  TImg& button = buttonTable[slot];
  button.ActiveImage->SetVisible(active);
  button.InactiveImage->SetVisible(!active);
}

// Tag is the slot number. Moves within the lit button return early; otherwise each button in use
// is set, so the one lit before goes out. FormKeyDown calls this too, with a button's active image
// as sender.
void TMainForm::iMouseMove(ui::Control& sender, ui::ShiftState, int, int) {
  int s = sender.Tag();
  if (s == HoveredSlot) return;
  HoveredSlot = s;
  for (int i = 0; i < MaxButtons; ++i) {
    if (buttonTable[i].InUse()) ShowButtonPictures(i, i == s);
  }
}

void TMainForm::iBGMouseMove(ui::Control&, ui::ShiftState shift, int x, int y) {
  if (shift & ui::ssLeft) {
    // x and y are menu pixels; a shrunk menu is shown smaller than the form
    // counts it. The screen point is in the form's units, as Left and Top.
    const ui::Surface& surface = PictureSurface();
    const ui::Point offset = ClientOffset();
    const int designWidth = std::max(surface.DesignWidth(), 1), designHeight = std::max(surface.DesignHeight(), 1);
    // Adding Left and Top makes this a screen position, so the window's own movement does not
    // count as the pointer's at the next step. With a client width of 970 for 1600 menu pixels, x
    // = 100 gives 97000 / 1600 = 60.6, rounded up to 61.
    ui::Point p{Left() + offset.x + CeilDiv(x * static_cast<std::int64_t>(ClientWidth()), designWidth),
                Top() + offset.y + CeilDiv(y * static_cast<std::int64_t>(ClientHeight()), designHeight)};
    // The first step of a drag only sets the anchor: p equals it and the window does not move.
    if (DragAnchor.x == 0 || DragAnchor.y == 0) DragAnchor = p;
    if (p.x != DragAnchor.x) SetLeft(Left() + (p.x - DragAnchor.x));
    if (p.y != DragAnchor.y) SetTop(Top() + (p.y - DragAnchor.y));
    DragAnchor = p;
  } else {
    DragAnchor = {0, 0};
  }
  if (HoveredSlot != -1) {
    ShowButtonPictures(HoveredSlot, false);
    HoveredSlot = -1;
  }
}

void TMainForm::ImgClick(ui::Control& sender) {
  const std::size_t record = static_cast<std::size_t>(FRecordOfSlot[sender.Tag()]) * kRecordLines;
  const std::string& execFile = MenuLines.at(record + 4);
  if (execFile == kExitCommand) {
    Close();
    return;
  }
  // FollowPage can replace MenuLines, and execFile refers into it, so execFile must not be read
  // after that call.
  if (const PageAction action = ReadPageAction(execFile); action.kind != PageAction::Kind::None) {
    // A bad link or one to a page the disc lacks does nothing.
    FollowPage(action);
    return;
  }
  const std::string file =
      FullPathsAsWritten && platform::IsFullPath(execFile) ? execFile : PlayerFolder + execFile;
  const bool execWith = StrToBool(MenuLines.at(record + 5));
  if (!files_.FileExists(file)) return;
  if (execWith) {
    // Quoted, so that a path with spaces reaches the program as one argument.
    shell_.Open("Open", Resolve(MenuLines.at(record + 6)), "\"" + file + "\"", "", platform::ShowCommand::Normal);
  } else {
    shell_.Open("Open", file, "", "", platform::ShowCommand::Normal);
  }
}

// AboutForm is null until wWinMain has created the box and set it.
void TMainForm::iBGClick(ui::Control&) {
  if (AboutForm) AboutForm->ShowModal();
}

}  // namespace orvella
