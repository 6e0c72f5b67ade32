/*
 * Builds the editor's main window and joins its parts. Layout describes the controls; the
 * constructor finds them by name, hands them to the objects that do the work (design, bank,
 * commands, pages, burning) and connects the events to handlers that often just forward. News
 * comes back through callbacks: Document's renews the title, and RefreshCommands, given to the
 * editing, command, page and burn objects, recomputes menus and title from the present state.
 * Start-up has a fixed order: the constructor, FormCreate for folders and settings, then FormShow,
 * which opens a project given on the command line.
 */
#include "editor/main_window.h"

#include <algorithm>
#include <memory>
#include <span>
#include <tuple>
#include <utility>

#include "common/error.h"
#include "common/text.h"
#include "common/scoped_value.h"
#include "editor/logic/burn_check.h"
#include "editor/logic/design_geometry.h"
#include "editor/logic/fitted_background.h"
#include "editor/dialogs/guide_form.h"
#include "editor/dialogs/pictures.h"
#include "editor/project_association.h"
#include "forms/about_box.h"
#include "imaging/picture.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "resources/editor_resources.h"
#include "resources/resources.h"
#include "ui/application.h"
#include "ui/surface.h"

namespace orvella::editor {

namespace {

const ui::Font kBold{.bold = true};

// A part of the size form that does not convert keeps the current size.
int SizePart(std::string_view text, int current) {
  std::int32_t value = 0;
  // Both limits are allowed, zero included. A failed conversion, a negative number or one above
  // kMaxSide gives current, so one bad part does not spoil the other.
  return TryStrToInt(text, value) && value >= 0 && value <= imaging::kMaxSide ? value : current;
}

// The order is that of kDiscKinds, so an index in cbDisc is also an index into kDiscKinds;
// FormCreate relies on this when it selects the stored kind.
std::vector<std::string> DiscNames() {
  std::vector<std::string> names;
  for (const DiscKind& kind : kDiscKinds) names.emplace_back(kind.name);
  return names;
}

// One row per control: its name, its bounds within the parent, its own properties and the common
// ones. The constructor looks controls up by these names and the parent fields refer to them too,
// so renaming a row means changing those places as well. A parent's row stands above those of its
// children. Row order also matters for the keyboard, since the Tab key follows it.
std::vector<ui::ControlLayout> Layout() {
  using ui::Row;
  return {
      Row<ui::PageControl>("pcMain", {0, 0, 580, 440}, {}, {.align = ui::Align::Client}),
      Row<ui::TabSheet>("tshFileBank", {}, {.caption = "Банк файлов"}, {.parent = "pcMain"}),
      Row<ui::TabSheet>("tshEdit", {}, {.caption = "Визуальный редактор"}, {.parent = "pcMain"}),
      Row<ui::TabSheet>("tshRecord", {}, {.caption = "Подготовка каталога для записи"}, {.parent = "pcMain"}),
      // The file bank.
      Row<ui::ListView>("lvFileBank", {0, 0, 572, 341},
                        {.columns = {{"Файл", 418, false, true}, {"Размер, байт", 150, true}},
                         .multiSelect = true,
                         .autoSizeColumn = 0},
                        {.parent = "tshFileBank", .align = ui::Align::Top}),
      Row<ui::StaticText>("stTotal", {0, 341, 572, 17},
                          {.font = kBold, .alignment = ui::TextAlign::Center, .sunken = true},
                          {.parent = "tshFileBank", .align = ui::Align::Top}),
      Row<ui::BitBtn>("bAdd", {8, 376, 97, 25}, {.caption = "Добавить", .font = kBold},
                      {.parent = "tshFileBank", .anchors = ui::akLeft | ui::akBottom}),
      Row<ui::BitBtn>("bDel", {112, 376, 97, 25}, {.caption = "Удалить", .font = kBold},
                      {.parent = "tshFileBank", .anchors = ui::akLeft | ui::akBottom}),
      Row<ui::Button>("bCheck", {216, 376, 313, 25},
                      {.caption = "Убрать несуществующие файлы из списка", .font = kBold},
                      {.parent = "tshFileBank", .anchors = ui::akLeft | ui::akBottom}),
      // The visual editor.
      Row<ui::Image>("iBG", {0, 0, 572, 412}, {}, {.parent = "tshEdit", .align = ui::Align::Client}),
      Row<ui::Image>("iLogo", {542, 0, 30, 25}, {.autoSize = true, .transparent = true},
                     {.parent = "tshEdit", .anchors = ui::akTop | ui::akRight, .cursor = ui::Cursor::HandPoint}),
      // The burn folder.
      Row<ui::GroupBox>("GroupBox1", {8, 8, 553, 81}, {.caption = " Каталог для записи ", .font = kBold},
                        {.parent = "tshRecord", .anchors = ui::akLeft | ui::akTop | ui::akRight}),
      Row<ui::LabeledEdit>("lePath", {16, 40, 481, 21},
                           {.label = "Путь к каталогу для записи", .readOnly = true, .font = ui::Font{}, .labelFont = kBold},
                           {.parent = "GroupBox1", .anchors = ui::akLeft | ui::akTop | ui::akRight}),
      Row<ui::SpeedButton>("sbBrowseDir", {514, 40, 23, 22}, {},
                           {.parent = "GroupBox1", .anchors = ui::akTop | ui::akRight}),
      Row<ui::LabeledEdit>("leLabel", {8, 112, 193, 21},
                           {.label = "Метка диска", .text = "Orvella", .font = ui::Font{}, .labelFont = kBold},
                           {.parent = "tshRecord", .hint = kDiscLabelTip}),
      Row<ui::StaticText>("stDisc", {216, 96, 160, 16}, {.caption = "Диск для записи", .font = kBold},
                          {.parent = "tshRecord"}),
      Row<ui::ComboBox>("cbDisc", {216, 112, 160, 21}, {.items = DiscNames()}, {.parent = "tshRecord"}),
      Row<ui::Button>("bCheckDisc", {262, 381, 100, 25}, {.caption = "Проверить", .font = kBold},
                      {.parent = "tshRecord", .anchors = ui::akRight | ui::akBottom,
                       .hint = "Проверить, получится ли из папки рабочий диск"}),
      // Last, so that Tab goes through the tab as it reads: path, label,
      // disc, check, copy, image.
      Row<ui::Button>("bDOk", {370, 381, 194, 25}, {.caption = "Копировать файлы в папку", .font = kBold},
                      {.parent = "tshRecord", .anchors = ui::akRight | ui::akBottom}),
      Row<ui::Button>("bImage", {370, 350, 194, 25}, {.caption = "Сохранить образ диска...", .font = kBold},
                      {.parent = "tshRecord", .anchors = ui::akRight | ui::akBottom,
                       .hint = "Сохранить папку для записи как образ диска (.iso): Windows запишет его на диск "
                               "или подключит как привод"}),
  };
}

}  // namespace

std::string RelativePath(const std::string& path, const std::string& folder) {
  // Drives are the two characters before the first backslash ("C:").
  if (path.size() < 2 || folder.size() < 2 || !SameTextIgnoringCase(path.substr(0, 2), folder.substr(0, 2)) ||
      path[1] != ':') {
    return path;
  }
  // Empty parts are dropped, so the backslash at the end of folder and the one after the drive add
  // nothing. The parts are views into path and folder, which outlive them.
  auto split = [](std::string_view p) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= p.size(); ++i) {
      if (i == p.size() || p[i] == '\\') {
        if (i > start) parts.push_back(p.substr(start, i - start));
        start = i + 1;
      }
    }
    return parts;
  };
  std::vector<std::string_view> from = split(std::string_view(folder).substr(2));
  std::vector<std::string_view> to = split(std::string_view(path).substr(2));
  if (to.empty()) return path;
  std::size_t common = 0;
  // Folders only: the last part of path is its file name.
  while (common < from.size() && common + 1 < to.size() && SameTextIgnoringCase(from[common], to[common])) ++common;
  std::string out;
  // One step up for each folder part not shared. A file lying directly in folder needs none, and
  // only its name is left.
  for (std::size_t i = common; i < from.size(); ++i) out += "..\\";
  for (std::size_t i = common; i < to.size(); ++i) {
    out += to[i];
    if (i + 1 < to.size()) out += '\\';
  }
  return out;
}

// The base form is built from Layout first, so that Find has controls to return. The callbacks
// capture this and read WorkFile when they are called, not when they are made, so a later
// SetWorkFile is seen. An untitled project gives the bank an empty folder. Members are initialised
// in the order the class declares them, whatever the order written here, so an object must be
// declared after those it uses while being constructed.
TMainForm::TMainForm(ui::Application& app, Services services)
    : ui::Form(app, "MainForm", Layout()),
      pcMain(Find<ui::PageControl>("pcMain")),
      tshFileBank(Find<ui::TabSheet>("tshFileBank")),
      tshEdit(Find<ui::TabSheet>("tshEdit")),
      tshRecord(Find<ui::TabSheet>("tshRecord")),
      lvFileBank(Find<ui::ListView>("lvFileBank")),
      stTotal(Find<ui::StaticText>("stTotal")),
      bAdd(Find<ui::BitBtn>("bAdd")),
      bDel(Find<ui::BitBtn>("bDel")),
      bCheck(Find<ui::Button>("bCheck")),
      iBG(Find<ui::Image>("iBG")),
      iLogo(Find<ui::Image>("iLogo")),
      GroupBox1(Find<ui::GroupBox>("GroupBox1")),
      lePath(Find<ui::LabeledEdit>("lePath")),
      sbBrowseDir(Find<ui::SpeedButton>("sbBrowseDir")),
      leLabel(Find<ui::LabeledEdit>("leLabel")),
      bDOk(Find<ui::Button>("bDOk")),
      stDisc(Find<ui::StaticText>("stDisc")),
      cbDisc(Find<ui::ComboBox>("cbDisc")),
      bCheckDisc(Find<ui::Button>("bCheckDisc")),
      bImage(Find<ui::Button>("bImage")),
      services_(std::move(services)),
      design_(app, services_.files, services_.dialogs, pictures_, tshEdit.PictureSurface(), iLogo, Document, *this),
      bank_(lvFileBank, stTotal, services_, Document, design_, OpenDialog,
            [this] { return Untitled() ? std::string() : platform::ExtractFilePath(WorkFile); }),
      editor_(app, design_, services_.dialogs, {pcMain, tshEdit, iBG, iLogo, pmImg}, [this] { RefreshCommands(); }),
      commands_(app, *this, design_, editor_, bank_, Document, services_, pictures_, {pcMain, tshEdit, iBG, iLogo, pmImg},
                {ButtonForm, PicSelectForm, TextButtonForm, FileButtonsForm, StillForm}, [this] { return TextButtonsFolder(); },
                [this] { RefreshCommands(); }),
      pageCommands_(app, design_, services_.dialogs, PageNameForm, [this] { RefreshCommands(); }),
      burn_(app, {lePath, leLabel, cbDisc, iBG}, services_, Document, design_, bank_, pictures_, BurnCheckForm,
            ImageDialog,
            {[this] { return CurrentProject(); }, [this] { return WorkFile; },
             [this](const std::string& path) { return ReadProjectBytes(path); }},
            [this] { RefreshCommands(); }) {
  // Connected in the body, once both objects exist: editor_ is not given commands_, so it asks for
  // a button's properties through this callback.
  editor_.onProperties = [this](int slot) { commands_.Properties(slot); };
  commands_.project = [this] { return CurrentProject(); };
  Document.onCloseQuestionChange = [this] { ShowTitle(); };
  SetBorderStyle(ui::BorderStyle::Sizeable);
  SetMaximizeBox(false);
  SetPosition(ui::FormPosition::ScreenCenter);
  // Must come before the Find calls below, which connect menu items by name.
  BuildMenus();
  SetMenu(&MainMenu);
  SetBounds({0, 0, 588, 486});
  SetMinSize(400, 400);
  SetIconId(resources::kProgramIconId);
  bAdd.SetGlyph(EmbeddedPicture("plus.bmp", resources::PlusBmp()));
  bDel.SetGlyph(EmbeddedPicture("minus.bmp", resources::MinusBmp()));
  iLogo.SetPicture(EmbeddedPicture("logo.png", resources::LogoPng()));
  pcMain.SetActivePage(&tshFileBank);
  iBG.SetPopupMenu(&pmBG);
  sbBrowseDir.SetGlyph(EmbeddedPicture("open.png", resources::MenuOpenPng()));
  SaveDialog.filter = "Проект \"Orvella\"|*.orvprj|Все файлы|*.*";
  SaveDialog.defaultExt = "orvprj";
  SaveDialog.overwritePrompt = true;
  SaveDialog.hideReadOnly = true;
  SaveDialog.pathMustExist = true;
  SaveDialog.resizable = true;
  SaveDialog.title = "Сохранить как...";
  ImageDialog.filter = "Образ диска (*.iso)|*.iso|Все файлы|*.*";
  ImageDialog.defaultExt = "iso";
  ImageDialog.overwritePrompt = true;
  ImageDialog.pathMustExist = true;
  ImageDialog.title = "Сохранить образ диска";

  // The window's own events. onCreate has to be set by the time wWinMain passes the window to
  // CreateForm, which is when FormCreate runs; onResize and onCanResize are taken off for a while
  // by WithoutSizeLock.
  onCreate = [this](ui::Control& c) { FormCreate(c); };
  onShow = [this](ui::Control& c) { FormShow(c); };
  onResize = [this](ui::Control& c) { FormResize(c); };
  onCanResize = [this](ui::Control& c, int& w, int& h, bool& resize) { FormCanResize(c, w, h, resize); };
  onCloseQuery = [this](ui::Control& c, bool& canClose) { FormCloseQuery(c, canClose); };
  onDestroy = [this](ui::Control& c) { FormDestroy(c); };
  bAdd.onClick = [this](ui::Control& c) { bAddClick(c); };
  // Files may be dropped on any tab: a project opens, the rest go to the bank.
  for (ui::TabSheet* sheet : {&tshFileBank, &tshEdit, &tshRecord}) {
    sheet->SetAcceptFiles(true);
    sheet->onDropFiles = [this](ui::Control& c, const std::vector<std::string>& paths) { FormDropFiles(c, paths); };
  }
  bDel.onClick = [this](ui::Control& c) { bDelClick(c); };
  bCheck.onClick = [this](ui::Control& c) { bCheckClick(c); };
  lvFileBank.onDblClick = [this](ui::Control& c) { lvFileBankDblClick(c); };
  lvFileBank.onKeyDown = [this](ui::Control&, ui::Key& key, ui::ShiftState shift) { bank_.KeyDown(key, shift); };
  // The design tab's keys, on whichever of its windows has the focus.
  for (ui::Control* c : std::initializer_list<ui::Control*>{&pcMain, &tshEdit, &tshEdit.PictureSurface()}) {
    // Set before the loop at the end of this constructor, which wraps the handlers it finds; one
    // set later would replace the tab switching.
    c->onKeyDown = [this](ui::Control&, ui::Key& key, ui::ShiftState shift) { editor_.KeyDown(key, shift); };
  }
  iBG.onMouseDown = [this](ui::Control&, ui::MouseButton button, ui::ShiftState shift, int x, int y) {
    if (button == ui::MouseButton::Left) editor_.BackgroundMouseDown(shift, x, y);
  };
  iBG.onMouseMove = [this](ui::Control&, ui::ShiftState shift, int x, int y) { editor_.BackgroundMouseMove(shift, x, y); };
  iBG.onMouseUp = [this](ui::Control&, ui::MouseButton button, ui::ShiftState shift, int, int) {
    if (button == ui::MouseButton::Left) editor_.BackgroundMouseUp(shift);
  };
  tshEdit.PictureSurface().onDrawOverlay = [this](std::uint32_t* buffer, int width, const ui::Rect& area) {
    editor_.DrawDesignOverlay(buffer, width, area);
  };
  pcMain.onContextPopup = [this](ui::Control&, ui::Point p, bool& handled) { editor_.ContextPopup(p, handled); };
  lvFileBank.onEdited = [this](ui::Control&, int, std::string&) { MarkBankChanged(); };
  leLabel.onChange = [this](ui::Control& c) {
    leSubDirChange(c);
    MarkBankChanged();
  };
  sbBrowseDir.onClick = [this](ui::Control& c) { sbBrowseDirClick(c); };
  bDOk.onClick = [this](ui::Control& c) { bDOkClick(c); };
  cbDisc.onChange = [this](ui::Control&) { burn_.DiscChosen(); };
  bCheckDisc.onClick = [this](ui::Control&) { burn_.Check(); };
  bImage.onClick = [this](ui::Control&) { burn_.SaveImage(); };
  // The folder may have changed outside the editor meanwhile.
  pcMain.onChange = [this](ui::Control&) {
    // The burn tab's check and folder read the first page's buttons and
    // background from the design: it shows the first page.
    if (pcMain.ActivePage() == &tshRecord) design_.ShowPage(0);
    // Comes after ShowPage, so the page items and the title show the first page and not the one
    // left behind. This is also where bImage gets its state, which RefreshCommands skips on the
    // design tab.
    RefreshCommands();
  };
  // One handler each for open, save and save as, shared by the main menu and the background's
  // popup menu, so the two cannot drift apart.
  auto open = [this](ui::Control& c) { pmBG_loadClick(c); };
  auto save = [this](ui::Control& c) { pmBG_saveClick(c); };
  auto saveAs = [this](ui::Control& c) { pmBG_saveasClick(c); };
  MainMenu.Find("file_open").onClick = open;
  MainMenu.Find("file_save").onClick = save;
  MainMenu.Find("file_saveas").onClick = saveAs;
  pmBG.Find("pmBG_load").onClick = open;
  pmBG.Find("pmBG_save").onClick = save;
  pmBG.Find("pmBG_saveas").onClick = saveAs;
  openProject = [this] { pmBG_loadClick(*this); };
  iLogo.onClick = [this](ui::Control& c) { iLogoClick(c); };
  pmBG.Find("pmBG_change").onClick = [this](ui::Control& c) { bBGClick(c); };
  pmBG.Find("pmBG_addb").onClick = [this](ui::Control& c) { pmBG_addbClick(c); };
  MainMenu.Find("edit_bgchg").onClick = [this](ui::Control& c) { bBGClick(c); };
  MainMenu.Find("edit_addbtn").onClick = [this](ui::Control& c) { pmBG_addbClick(c); };
  pmImg.Find("pmImg_Properties").onClick = [this](ui::Control& c) { pmImg_PropertiesClick(c); };
  pmImg.onPopup = [this](ui::Control& c) { pmImgPopup(c); };
  pmImg.Find("pmImg_Click").onClick = [this](ui::Control& c) { pmImg_ClickClick(c); };
  pmImg.Find("pmImg_ToFront").onClick = [this](ui::Control& c) { pmImg_ToFrontClick(c); };
  pmImg.Find("pmImg_Delete").onClick = [this](ui::Control& c) { pmImg_DeleteClick(c); };
  MainMenu.Find("help_about").onClick = [this](ui::Control& c) { help_aboutClick(c); };
  MainMenu.Find("help_www").onClick = [this](ui::Control& c) { help_wwwClick(c); };
  // Ctrl+Tab and Ctrl+Shift+Tab switch the tabs wherever the focus is, as
  // in every tabbed window: each control hears them before its own keys.
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           this, &pcMain, &tshFileBank, &tshEdit, &tshRecord, &lvFileBank, &bAdd, &bDel, &bCheck,
           &tshEdit.PictureSurface(), &lePath, &sbBrowseDir, &leLabel, &bDOk, &cbDisc, &bCheckDisc, &bImage}) {
    // The control's earlier handler moves into the new lambda as own and runs only for keys that
    // do not switch tabs. A control without one just lets the key pass. Setting the key to None
    // marks it as used, so the control does not act on it as well.
    c->onKeyDown = [this, own = std::move(c->onKeyDown)](ui::Control& sender, ui::Key& key, ui::ShiftState shift) {
      if (SwitchTabKey(key, shift)) {
        key = ui::Key::None;
      } else if (own) {
        own(sender, key, shift);
      }
    };
  }
  RefreshCommands();
}

// Makes the items of the main menu and the two popup menus. Commands added without onClick get
// their handler in the constructor, which finds them by name, as RefreshCommands does to enable
// them; a renamed item must be changed in all these places.
void TMainForm::BuildMenus() {
  // By index: open, properties, save, delete, add button, exit, to front,
  // web page, about.
  for (auto [name, bytes] : {std::pair{"open.png", resources::MenuOpenPng()},
                             {"properties.png", resources::MenuPropertiesPng()},
                             {"save.png", resources::MenuSavePng()},
                             {"delete.png", resources::MenuDeletePng()},
                             {"addbutton.png", resources::MenuAddButtonPng()},
                             {"exit.png", resources::MenuExitPng()},
                             {"tofront.png", resources::MenuToFrontPng()},
                             {"www.png", resources::MenuWwwPng()},
                             {"about.png", resources::MenuAboutPng()}}) {
    ImageList.Add(EmbeddedPicture(name, bytes));
  }
  MainMenu.SetImages(&ImageList);
  pmBG.SetImages(&ImageList);
  pmImg.SetImages(&ImageList);
  // Their handlers fail into this window's error box, opened or not.
  pmBG.SetOwner(this);
  pmImg.SetOwner(this);
  auto exit = [this](ui::Control& c) { pmBG_exitClick(c); };

  // Every caption carries its access key (the letter after "&"), unique
  // within its menu; the main menu's file commands have the usual shortcuts.
  using ui::Letter;
  ui::MenuItem& file = MainMenu.Add("mm_file", {.caption = "&Файл"});
  file.Add("file_new", {.caption = "&Новый проект", .shortcut = {Letter('N'), ui::ssCtrl}}).onClick =
      [this](ui::Control& c) { file_newClick(c); };
  file.Add("file_open", {.caption = "&Открыть...", .imageIndex = 0, .shortcut = {Letter('O'), ui::ssCtrl}});
  file.Add("file_save", {.caption = "&Сохранить", .imageIndex = 2, .shortcut = {Letter('S'), ui::ssCtrl}});
  file.Add("file_saveas", {.caption = "Сохранить &как...", .shortcut = {Letter('S'), ui::ssCtrl | ui::ssShift}});
  file.Add("file_preview", {.caption = "&Просмотр меню", .shortcut = ui::Key::F9}).onClick =
      [this](ui::Control& c) { file_previewClick(c); };
  file.Add("file_s1", {.caption = "-"});
  // The recent projects, shown as the list fills.
  for (int i = 0; i < RecentProjects::kMax; ++i) {
    // The names count from 1 and the handler's index from 0: file_recent1 passes 0. All kMax items
    // are made here once, hidden; RefreshCommands only sets their captions and shows them.
    ui::MenuItem& recent = file.Add("file_recent" + std::to_string(i + 1));
    recent.SetVisible(false);
    recent.onClick = [this, i](ui::Control&) { file_recentClick(i); };
  }
  // Hidden until there are recent projects, or two separators would stand together.
  file.Add("file_s2", {.caption = "-"}).SetVisible(false);
  file.Add("file_exit", {.caption = "В&ыход", .imageIndex = 5}).onClick = exit;
  ui::MenuItem& edit = MainMenu.Add("mm_edit", {.caption = "&Редактировать"});
  edit.Add("edit_bgchg", {.caption = "Выбрать &фон..."});
  edit.Add("edit_addbtn", {.caption = "&Добавить кнопку...", .imageIndex = 4});
  edit.Add("edit_s1", {.caption = "-"});
  edit.Add("edit_undo", {.caption = "&Отменить", .shortcut = {Letter('Z'), ui::ssCtrl}}).onClick =
      [this](ui::Control& c) { edit_undoClick(c); };
  ui::MenuItem& redo = edit.Add("edit_redo", {.caption = "&Повторить", .shortcut = {Letter('Y'), ui::ssCtrl}});
  redo.SetExtraShortcut({Letter('Z'), ui::ssCtrl | ui::ssShift});
  redo.onClick = [this](ui::Control& c) { edit_redoClick(c); };
  edit.Add("edit_s3", {.caption = "-"});
  // The design's copies; shown with their keys, enabled on the design tab
  // only, so the other tabs' own Ctrl+C and Ctrl+V stay theirs.
  edit.Add("edit_duplicate", {.caption = "Д&ублировать", .shortcut = {Letter('D'), ui::ssCtrl}}).onClick =
      [this](ui::Control&) { editor_.DuplicateCurrent(); };
  edit.Add("edit_copy", {.caption = "&Копировать", .shortcut = {Letter('C'), ui::ssCtrl}}).onClick =
      [this](ui::Control&) { editor_.CopyCurrent(); };
  edit.Add("edit_paste", {.caption = "Вст&авить", .shortcut = {Letter('V'), ui::ssCtrl}}).onClick =
      [this](ui::Control&) { editor_.PasteCopied(); };
  edit.Add("edit_s2", {.caption = "-"});
  edit.Add("edit_textbtn", {.caption = "Создать кнопку из &текста..."}).onClick =
      [this](ui::Control& c) { edit_textbtnClick(c); };
  auto fileButtons = [this](ui::Control& c) { edit_filebtnsClick(c); };
  edit.Add("edit_filebtns", {.caption = "Создать кнопки для фа&йлов..."}).onClick = fileButtons;
  // The selected buttons lined up, or spaced evenly.
  ui::MenuItem& align = edit.Add("edit_align", {.caption = "&Выровнять"});
  const std::pair<const char*, AlignKind> aligns[] = {
      {"&Левые края", AlignKind::Left},
      {"&Правые края", AlignKind::Right},
      {"&Верхние края", AlignKind::Top},
      {"&Нижние края", AlignKind::Bottom},
      {"&Центры по вертикали", AlignKind::CenterX},
      {"Центры по го&ризонтали", AlignKind::CenterY},
      {"Распределить по &горизонтали", AlignKind::SpaceX},
      {"Распределить по в&ертикали", AlignKind::SpaceY},
  };
  int alignIndex = 0;
  for (const auto& entry : aligns) {
    // Copied, so that the lambda holds its own value. The items are numbered as they come: Left is
    // edit_align1 and SpaceY is edit_align8.
    const AlignKind kind = entry.second;
    align.Add("edit_align" + std::to_string(++alignIndex), {.caption = entry.first}).onClick =
        [this, kind](ui::Control&) { editor_.AlignSelection(kind); };
  }
  // The pages: the design tab shows one; Alt+PgUp and Alt+PgDn step
  // through them (Ctrl+PgUp and Ctrl+PgDn are the tabs').
  ui::MenuItem& pages = MainMenu.Add("mm_pages", {.caption = "&Страницы"});
  // Name, caption, shortcut and the method to run. A null method marks a separator, which gets no
  // handler.
  const std::tuple<const char*, const char*, ui::ShortCut, void (PageCommands::*)()> pageItems[] = {
      {"page_prev", "&Предыдущая страница", {ui::Key::PageUp, ui::ssAlt}, &PageCommands::Previous},
      {"page_next", "&Следующая страница", {ui::Key::PageDown, ui::ssAlt}, &PageCommands::Next},
      {"page_s1", "-", {}, nullptr},
      {"page_add", "&Добавить страницу", {}, &PageCommands::Add},
      {"page_remove", "&Удалить страницу", {}, &PageCommands::Remove},
      {"page_rename", "Пере&именовать страницу...", {}, &PageCommands::Rename},
      {"page_earlier", "Переместить &раньше", {}, &PageCommands::MoveEarlier},
      {"page_later", "Переместить п&озже", {}, &PageCommands::MoveLater},
      {"page_s2", "-", {}, nullptr},
      {"page_background", "&Фон для всех страниц", {}, &PageCommands::BackgroundForAll},
  };
  for (const auto& entry : pageItems) {
    ui::MenuItem& item = pages.Add(std::get<0>(entry), {.caption = std::get<1>(entry), .shortcut = std::get<2>(entry)});
    // The command is a pointer to a method, so it needs pageCommands_ to run on; the lambda keeps
    // a copy because it outlives this table.
    if (auto command = std::get<3>(entry)) item.onClick = [this, command](ui::Control&) { (pageCommands_.*command)(); };
  }
  ui::MenuItem& help = MainMenu.Add("mm_help", {.caption = "&Помощь"});
  help.Add("help_guide", {.caption = "Как сделать &диск", .shortcut = ui::Key::F1}).onClick =
      [this](ui::Control&) { ShowGuide(); };
  help.Add("help_www", {.caption = "&Страница программы...", .imageIndex = 7});
  help.Add("N3", {.caption = "-"});
  help.Add("help_about", {.caption = "&О программе...", .imageIndex = 8});

  pmBG.Add("pmBG_change", {.caption = "Выбрать &фон..."});
  pmBG.Add("pmBG_addb", {.caption = "&Добавить кнопку", .imageIndex = 4});
  pmBG.Add("pmBG_s1", {.caption = "-"});
  pmBG.Add("pmBG_load", {.caption = "&Открыть...", .imageIndex = 0});
  pmBG.Add("pmBG_save", {.caption = "&Сохранить", .imageIndex = 2});
  pmBG.Add("pmBG_saveas", {.caption = "Сохранить &как..."});
  pmBG.Add("pmBG_s2", {.caption = "-"});
  pmBG.Add("pmBG_exit", {.caption = "В&ыход", .imageIndex = 5}).onClick = exit;
  pmBG.Add("pmBG_s3", {.caption = "-"});
  pmBG.Add("pmBG_filebtns", {.caption = "Создать кнопки для фа&йлов..."}).onClick = fileButtons;

  // The first item's caption is set when the menu opens.
  pmImg.Add("pmImg_Click", {.isDefault = true});
  pmImg.Add("pmImg_Properties", {.caption = "&Свойства", .imageIndex = 1});
  // Enabled when the menu opens on a button the editor made.
  pmImg.Add("pmImg_Recipe", {.caption = "Изменить надпись и &вид..."}).onClick =
      [this](ui::Control& c) { pmImg_RecipeClick(c); };
  pmImg.Add("pmImg_ToFront", {.caption = "На &первый план", .imageIndex = 6});
  pmImg.Add("pmImg_Delete", {.caption = "&Удалить", .imageIndex = 3});
}

// Recomputes the state of the commands from the history, selection, pages and files without being
// told what changed, so callers need not say. Whatever changes something a command depends on must
// end in a call here, or the menus go stale.
void TMainForm::RefreshCommands() {
  // The history: each item names its step, enabled only when there is one.
  ui::MenuItem& undo = MainMenu.Find("edit_undo");
  ui::MenuItem& redo = MainMenu.Find("edit_redo");
  const UndoHistory& history = design_.History();
  undo.SetEnabled(history.CanUndo());
  redo.SetEnabled(history.CanRedo());
  // NextUndo and NextRedo index the history directly, so they may be called only behind CanUndo
  // and CanRedo. Deleting a button, for example, gives "&Отменить: удаление кнопки" unless the
  // step has a name of its own.
  undo.SetCaption(history.CanUndo() ? "&Отменить: " + StepTitle(history.NextUndo()) : std::string("&Отменить"));
  redo.SetCaption(history.CanRedo() ? "&Повторить: " + StepTitle(history.NextRedo()) : std::string("&Повторить"));
  // The recent projects as the list holds them.
  const std::vector<std::string>& paths = recent_.Paths();
  for (int i = 0; i < RecentProjects::kMax; ++i) {
    ui::MenuItem& item = MainMenu.Find("file_recent" + std::to_string(i + 1));
    const bool shown = i < static_cast<int>(paths.size());
    // An entry is read only for an item that has one: with two recent projects, the items from the
    // third on are hidden and keep their old captions. The path is shown relative to the program's
    // folder.
    if (shown) item.SetCaption(RecentCaption(i + 1, RelativePath(paths[i], ExeFolder)));
    item.SetVisible(shown);
  }
  MainMenu.Find("file_s2").SetVisible(!paths.empty());
  // The design's copies and lining up.
  const bool onDesign = pcMain.ActivePage() == &tshEdit;
  MainMenu.Find("edit_duplicate").SetEnabled(onDesign && editor_.CurrentSlot() >= 0);
  MainMenu.Find("edit_copy").SetEnabled(onDesign && editor_.CurrentSlot() >= 0);
  MainMenu.Find("edit_paste").SetEnabled(onDesign && editor_.HasCopies());
  MainMenu.Find("edit_align").SetEnabled(editor_.SelectedSlots().size() >= 2);
  // The pages: where the design tab is, and what can be done from there.
  const int page = design_.ShownPage(), pageCount = design_.PageCount();
  MainMenu.Find("page_prev").SetEnabled(page > 0);
  MainMenu.Find("page_next").SetEnabled(page + 1 < pageCount);
  MainMenu.Find("page_remove").SetEnabled(pageCount > 1);
  MainMenu.Find("page_earlier").SetEnabled(page > 0);
  MainMenu.Find("page_later").SetEnabled(page + 1 < pageCount);
  MainMenu.Find("page_background").SetEnabled(pageCount > 1);
  ShowTitle();
  // The popup's first item names the picture it would show.
  const TImg& popup = design_[PopupSlot];
  // Checked from left to right: a free slot or a button with no active image must not reach
  // Visible. Both get the caption that offers the active picture.
  const bool activeShown = popup.InUse() && popup.ActiveImage && popup.ActiveImage->Visible();
  pmImg.Find("pmImg_Click")
      .SetCaption(activeShown ? "Показать &неактивное изображение" : "Показать &активное изображение");
  // The image of a prepared folder. Nothing on the design tab changes the
  // folder's files, so its clicks and band moves do not look at the disk;
  // showing another tab refreshes the commands.
  if (pcMain.ActivePage() != &tshEdit) bImage.SetEnabled(services_.images && burn_.ImageReady());
}

// Switches the tab and returns true, or returns false and leaves the key to the control. The key
// handlers wrapped in the constructor ask this first.
bool TMainForm::SwitchTabKey(ui::Key key, ui::ShiftState shift) {
  // Ctrl+Tab and Ctrl+PgDn forward, Ctrl+Shift+Tab and Ctrl+PgUp back.
  bool back = false;
  // Shift is masked out, so both Ctrl+Tab and Ctrl+Shift+Tab pass while Ctrl+Alt+Tab does not. The
  // page keys need Ctrl alone, which leaves Alt+PgUp and Alt+PgDn to the design's pages.
  if (key == ui::Key::Tab && (shift & ~ui::ssShift) == ui::ssCtrl) {
    back = (shift & ui::ssShift) != 0;
  } else if ((key == ui::Key::PageDown || key == ui::Key::PageUp) && shift == ui::ssCtrl) {
    back = key == ui::Key::PageUp;
  } else {
    return false;
  }
  const std::vector<ui::TabSheet*>& pages = pcMain.PageList();
  const auto at = std::find(pages.begin(), pages.end(), pcMain.ActivePage());
  const int n = static_cast<int>(pages.size());
  if (n == 0 || at == pages.end()) return false;
  // Going back adds n - 1 and not -1, so the sum never turns negative: of three tabs, back from 0
  // is (0 + 2) % 3 = 2, and forward from 2 is (2 + 1) % 3 = 0.
  const int index = static_cast<int>(at - pages.begin());
  // As a click on the tab: its events run, the commands follow the tab.
  pcMain.UserSelectPage((index + (back ? n - 1 : 1)) % n);
  return true;
}

// Tells Windows that project files open with this program: the extension points to the class, and
// the class holds the type's name, icon and open command. FormCreate runs it at start-up, so the
// entries follow the program when it has been moved.
void TMainForm::WriteAssociation() {
  using platform::RegistryValueKind;
  const std::string program = services_.files.ProgramPath();
  platform::Registry& registry = services_.registry;
  const std::string projectClass = kProjectClass;
  registry.WriteDefault(kProjectExtension, projectClass, RegistryValueKind::String);
  registry.WriteDefault(projectClass, kProjectTypeName, RegistryValueKind::String);
  registry.WriteDefault(projectClass + "\\DefaultIcon", program + ", " + kProjectIconIndex, RegistryValueKind::String);
  // Both pairs of quotes are needed: a program path or project path with blanks would otherwise
  // break into several arguments. Windows puts the file's path in place of %1, and it comes back
  // as the first of services_.arguments.
  registry.WriteDefault(projectClass + "\\shell\\open\\command", "\"" + program + "\" \"%1\"",
                        RegistryValueKind::ExpandString);
}

// Brings the window to an empty, untitled project. The other forms do not exist yet, so AboutForm
// and its like must not be used here.
void TMainForm::FormCreate(ui::Control&) {
  // Without the association the editor still works: say why, go on.
  try {
    WriteAssociation();
  } catch (const std::exception& e) {
    App().ShowException(e);
  }
  // Needed before SetWorkFile, whose title shows the path relative to this folder.
  ExeFolder = platform::ExtractFilePath(services_.files.ProgramPath());
  burn_.RemoveLeftPreviewFolders();
  design_.Clear();
  Dragging = false;
  OpenDialog.initialFolder = ExeFolder;
  SetWorkFile(UntitledFile());
  // SetWorkFile has just set this to the folder of the untitled file's path; here it goes back to
  // the program's folder, where the open dialog begins too.
  SaveDialog.initialFolder = OpenDialog.initialFolder;
  iLogo.SetTop(0);
  iLogo.SetLeft(iBG.Width() - iLogo.Width());
  recent_.Load();
  // The default comes first, so a setting that is missing or matches no known kind leaves it in
  // place.
  cbDisc.SetItemIndex(kDefaultDiscKind);
  const std::string disc = services_.registry.ReadSetting(kDiscSetting);
  for (int i = 0; i < static_cast<int>(std::size(kDiscKinds)); ++i) {
    if (SameTextIgnoringCase(disc, kDiscKinds[i].setting)) cbDisc.SetItemIndex(i);
  }
  // An argument whose path could not be converted arrives as an empty string and counts as none.
  if (!services_.arguments.empty() && !services_.arguments.front().empty()) {
    std::string path = services_.arguments.front();
    // Made full now: FormShow changes the current directory before the open.
    if (!platform::IsFullPath(path)) path = services_.files.CurrentDirectory() + path;
    // A file that is not there is passed over, and the editor starts untitled. The opening itself
    // waits for FormShow.
    if (services_.files.FileExists(path)) startupProject_ = path;
  }
  Document.Clear();
  RefreshCommands();
}

// The path is taken out of startupProject_ in the same step, so a second showing finds it empty
// and returns. The file is tested again because time has passed since FormCreate did so.
void TMainForm::FormShow(ui::Control&) {
  // Only the first showing opens it.
  std::string project = std::exchange(startupProject_, std::string());
  if (project.empty()) return;
  if (!services_.files.FileExists(project)) {
    // Gone since start-up: the editor ends without a word.
    ClearChanges();
    Close();
    return;
  }
  // openProject takes no argument, so the file and the way it was asked for are left in these two
  // members. The flag is lowered on success and on failure alike; left up, it would make a later
  // Open look like the one from the command line.
  CommandLineOpen = true;
  commandLineFile_ = project;
  try {
    services_.files.ChangeDirectory(platform::ExtractFilePath(project));
    if (openProject) openProject();
  } catch (...) {
    CommandLineOpen = false;
    throw;
  }
  CommandLineOpen = false;
}

// Keeps the title and the save dialog in step with the project's path; writing WorkFile directly
// would leave them showing the old one.
void TMainForm::SetWorkFile(const std::string& path) {
  WorkFile = path;
  SaveDialog.fileName = path;
  SaveDialog.initialFolder = platform::ExtractFilePath(path);
  ShowTitle();
}

void TMainForm::ShowTitle() {
  // "*" while closing would ask, as Windows programs mark unsaved work.
  // With several pages, the page the design tab shows (the tabs may be cut
  // in a narrow window; the title is not).
  SetCaption("Orvella. Редактор - [" + RelativePath(WorkFile, ExeFolder) + (Document.NeedsCloseQuestion() ? "*" : "") +
             "]" + (design_.PageCount() > 1 ? " - " + pageCommands_.Place() : std::string()));
}

// The window's size while a background is set: the design tab exactly as
// large as the picture is shown.
void TMainForm::FormCanResize(ui::Control&, int& newWidth, int& newHeight, bool& resize) {
  if (BackgroundFile.empty()) return;
  const int frameWidth = Width() - tshEdit.Width(), frameHeight = Height() - tshEdit.Height();
  const PictureSize shown = ShownDesignSize({Document.Background().width, Document.Background().height}, {frameWidth, frameHeight},
                                            App().SystemMetrics().WorkArea());
  // Both sides must fit exactly. With a frame of 16 x 74 and a picture shown at 800 x 600, only
  // 816 x 674 is let through.
  resize = newWidth - frameWidth == shown.width && newHeight - frameHeight == shown.height;
}

// Corrects the size after the fact, by the difference. If the tab is 412 high and the picture
// needs 600, the client area grows by 188; once the two agree the difference is 0 and the size
// settles. Without a background picture the window keeps the size it was given.
void TMainForm::FormResize(ui::Control&) {
  if (BackgroundFile.empty()) return;
  const PictureSize shown =
      ShownDesignSize({Document.Background().width, Document.Background().height}, {Width() - tshEdit.Width(), Height() - tshEdit.Height()},
                      App().SystemMetrics().WorkArea());
  SetClientHeight(ClientHeight() + shown.height - tshEdit.Height());
  SetClientWidth(ClientWidth() + shown.width - tshEdit.Width());
}

// canClose is left as it came when there is nothing to ask. Otherwise only Yes closes the window;
// any other answer keeps it open.
void TMainForm::FormCloseQuery(ui::Control&, bool& canClose) {
  if (!Document.NeedsCloseQuestion()) return;
  canClose = services_.dialogs.Message("Warning", "Текущий проект изменен но не сохранен. Выйти без сохранения?",
                                       platform::MessageIcon::Warning,
                                       platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes;
}

void TMainForm::FormDestroy(ui::Control&) {
  design_.Clear();
  burn_.RemovePreviewFolders();
}

void TMainForm::pmBG_exitClick(ui::Control&) { Close(); }


// Runs fn with both size handlers empty. With a background set, FormCanResize refuses every size
// but the final one and FormResize adjusts again after a step, so a change made in several steps
// could not get through. The scoped values put the handlers back when the function ends.
void TMainForm::WithoutSizeLock(const std::function<void()>& fn) {
  ScopedValue<std::function<void(ui::Control&)>> resize(onResize, nullptr);
  ScopedValue<std::function<void(ui::Control&, int&, int&, bool&)>> canResize(onCanResize, nullptr);
  fn();
}

// The line is either a picture's path or a size. The file is tried first; if none exists, the line
// is split into width and height, and a side that cannot be read stays as the design tab has it.
// Both ways end by fitting the window round the tab.
void TMainForm::ShowBackground(const std::string& s) {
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
    Document.ShowBackground(s, width, height);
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
    Document.ShowBackground("", 0, 0);
  }
  // A picture larger than the screen has room for is shown smaller; its
  // pixels stay the design's. A size follows the window as it always did.
  const PictureSize shown = BackgroundFile.empty() ? PictureSize{width, height}
                                                   : ShownDesignSize({width, height}, frame, work);
  // Only a picture shown smaller needs a design size of its own: one of 3000 x 2000 shown at 1500
  // x 1000 passes 3000 x 2000. Otherwise nullopt is passed, which also takes back the size an
  // earlier picture had set.
  const bool scaled = shown != PictureSize{width, height};
  tshEdit.PictureSurface().SetDesignSize(scaled ? std::optional(std::pair(width, height)) : std::nullopt);
  WithoutSizeLock([&] {
    // Done in two passes because the tab is smaller than the client area. If 800 is wanted and the
    // tab then measures 792, the second pass sets 800 + 800 - 792 = 808. The tab's share can be
    // measured only after the first pass has resized the window.
    SetClientHeight(shown.height);
    SetClientWidth(shown.width);
    SetClientWidth(ClientWidth() + shown.width - tshEdit.Width());
    SetClientHeight(ClientHeight() + shown.height - tshEdit.Height());
    // Asked for last, since the place depends on the window's final width and height.
    const ui::Point place = WindowPlace(App().SystemMetrics(), Width(), Height());
    SetBounds({place.x, place.y, Width(), Height()});
  });
}

// The editor is told first, because RefreshCommands then reads its current slot and selection.
void TMainForm::ButtonRemoved(int slot) {
  editor_.ButtonRemoved(slot);
  RefreshCommands();
}

void TMainForm::LoadBG(const std::string& s) { design_.LoadBackground(s); }

int TMainForm::AddButton(std::int32_t left, std::int32_t top, const std::string& activePicture,
                         const std::string& inactivePicture, const std::string& execFile, bool execWith,
                         const std::string& execWithFile) {
  return design_.Add({left, top, activePicture, inactivePicture, execFile, execWith, execWithFile});
}

void TMainForm::DeleteImg(int slot) { design_.Delete(slot); }

// The handlers the window's controls and menus run: each forwards to the
// owner of its tab.
void TMainForm::bBGClick(ui::Control&) { commands_.ChooseBackground(); }
void TMainForm::pmBG_addbClick(ui::Control&) { commands_.AddButton(); }
void TMainForm::edit_textbtnClick(ui::Control&) { commands_.TextButton(); }
void TMainForm::edit_filebtnsClick(ui::Control&) { commands_.FileButtons(); }
// Here false steps back and true forward, the same sense as the after argument of
// UndoTarget::Apply.
void TMainForm::edit_undoClick(ui::Control&) { editor_.StepThroughHistory(false); }
void TMainForm::edit_redoClick(ui::Control&) { editor_.StepThroughHistory(true); }
void TMainForm::ImgClick(ui::Control& sender) { editor_.ButtonClick(sender); }
void TMainForm::ImgMouseMove(ui::Control& sender, ui::ShiftState shift, int x, int y) {
  editor_.ButtonMouseMove(sender, shift, x, y);
}
void TMainForm::pmImgPopup(ui::Control&) {
  editor_.PopupOpened();
  // Read from the button's files: only when the menu opens, never on every refresh.
  pmImg.Find("pmImg_Recipe").SetEnabled(commands_.SlotRecipe(PopupSlot).has_value());
}
void TMainForm::pmImg_ClickClick(ui::Control&) { editor_.FlipPopupButton(); }
void TMainForm::pmImg_PropertiesClick(ui::Control&) { commands_.Properties(PopupSlot); }
void TMainForm::pmImg_ToFrontClick(ui::Control&) { editor_.PopupButtonToFront(); }
void TMainForm::pmImg_DeleteClick(ui::Control&) { editor_.DeletePopupButton(); }
void TMainForm::pmImg_RecipeClick(ui::Control&) { commands_.Recipe(PopupSlot); }
void TMainForm::iLogoClick(ui::Control&) {
  // AboutForm is set by wWinMain only after this window has been created; until then a click does
  // nothing.
  if (AboutForm) AboutForm->ShowModal();
}
// Defined here, where guide_form.h has made TGuideForm a complete type, which deleting the object
// behind guideForm_ needs.
TMainForm::~TMainForm() = default;

void TMainForm::ShowGuide() {
  // Made at its first use: most runs never open it.
  if (!guideForm_) {
    // Kept in guideForm_ for later calls, so a second F1 shows the same form again and CreateForm
    // runs for it only once.
    guideForm_ = std::make_unique<TGuideForm>(App());
    App().CreateForm(*guideForm_);
  }
  guideForm_->ShowModal();
}

void TMainForm::help_aboutClick(ui::Control&) {
  if (AboutForm) AboutForm->ShowModal();
}
void TMainForm::help_wwwClick(ui::Control&) { OpenWebAddress(services_.shell, ProductPageAddress()); }
void TMainForm::bAddClick(ui::Control&) { bank_.AddChosen(); }
void TMainForm::bDelClick(ui::Control&) { bank_.DeleteSelected(); }
void TMainForm::bCheckClick(ui::Control&) { bank_.RemoveMissing(); }
void TMainForm::lvFileBankDblClick(ui::Control&) { bank_.OpenSelected(); }
void TMainForm::sbBrowseDirClick(ui::Control&) { burn_.ChooseFolder(); }
// Runs for edits of leLabel, the disc's label field; the constructor's handler calls
// MarkBankChanged after it.
void TMainForm::leSubDirChange(ui::Control&) { burn_.LabelChanged(); }
// Runs for the button that copies files into the folder. The image button is enabled separately,
// in RefreshCommands, once ImageReady says the folder will do.
void TMainForm::bDOkClick(ui::Control&) { burn_.Prepare(); }
void TMainForm::file_previewClick(ui::Control&) { burn_.Preview(); }

}  // namespace orvella::editor
