// gallery.exe: every kind of control of the component layer on one window,
// for looking at and for the Wine test that drives it (not shipped).
//
//   gallery.exe LOG   every event the controls raise, one UTF-8 line each
//
// A menu bar and a popup menu, a page control with a tab for each group of
// kinds, anchored controls, a minimum size and a 10,000-row virtual list.

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "imaging/picture.h"
#include "platform/win32/cp1251.h"
#include "platform/win32/win32_dialogs.h"
#include "resources/resources.h"
#include "ui/application.h"
#include "ui/bit_btn.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/group_box.h"
#include "ui/image.h"
#include "ui/labeled_edit.h"
#include "ui/list_box.h"
#include "ui/list_view.h"
#include "ui/menu.h"
#include "ui/page_control.h"
#include "ui/speed_button.h"
#include "ui/static_text.h"
#include "ui/surface.h"
#include "ui/win32/backend.h"

namespace orvella::gallery {

using namespace ui;

// Builds one form from a table of control rows, then hooks handlers onto the controls so that what
// the user does becomes a line of text. The table names each control and its parent, and the
// form's constructor looks the controls up by those names to fill them and set their handlers. The
// handlers meet in Log, which shows the line in the status text and appends it to the log file
// when there is one. The entry point opens that file, runs the application and closes the file
// after the loop ends.
const Font kBold{.face = "MS Sans Serif", .points = 8, .bold = true};
constexpr Color kLinkBlue{0, 0, 192};

// A square of one colour with a transparent border: a menu picture or a
// button face.
PicturePtr Square(int size, std::uint32_t rgb) {
  // The buffer starts as all zeroes, which under Alpha transparency is see-through, and only
  // pixels 2 to size - 3 are painted. For size 16 that is a 12 by 12 block inside a two-pixel
  // clear edge; a size of 4 or less paints nothing.
  auto p = std::make_shared<imaging::Picture>();
  p->width = p->height = size;
  p->transparency = imaging::Transparency::Alpha;
  p->pixels.assign(static_cast<std::size_t>(size) * size, 0);
  for (int y = 2; y < size - 2; ++y) {
    // The OR sets the alpha byte to opaque, so callers pass plain RGB: 0x2E8B57 is stored as
    // 0xFF2E8B57.
    for (int x = 2; x < size - 2; ++x) p->pixels[static_cast<std::size_t>(y) * size + x] = 0xFF000000u | rgb;
  }
  return p;
}

// Positions are relative to the parent named in the row, and each parent's row stands before those
// of its children. The names are also the keys for Find and FindControl below, so renaming a row
// means changing its lookups and the lines the log shows.
std::vector<ControlLayout> Layout() {
  // The numbers fit a client area of 560 by 400: pcMain spans 8 to 552, and bClose ends at 476 +
  // 76 = 552, leaving the same margin of 8 on the right. Anchors keep such gaps when the window is
  // resized.
  return {
      Row<PageControl>("pcMain", {8, 8, 544, 352}, {}, {.anchors = akLeft | akTop | akRight | akBottom}),
      Row<TabSheet>("tshLists", {}, {.caption = "Списки"}, {.parent = "pcMain"}),
      Row<TabSheet>("tshChoices", {}, {.caption = "Выбор"}, {.parent = "pcMain"}),
      Row<TabSheet>("tshPictures", {}, {.caption = "Картинки"}, {.parent = "pcMain"}),
      Row<TabSheet>("tshEdits", {}, {.caption = "Поля и кнопки"}, {.parent = "pcMain"}),
      // Lists.
      Row<ListView>("lvBig", {8, 8, 360, 300},
                    {.columns = {{"Файл", 200, false}, {"Размер, байт", 120, true}},
                     .multiSelect = true,
                     .autoSizeColumn = 0},
                    {.parent = "tshLists", .anchors = akLeft | akTop | akRight | akBottom}),
      Row<ListBox>("lbSorted", {376, 8, 150, 300}, {.sorted = true},
                   {.parent = "tshLists", .anchors = akTop | akRight | akBottom}),
      // Choices.
      Row<GroupBox>("gbChoices", {8, 8, 300, 120}, {.caption = " Выбор функции ", .font = kBold},
                    {.parent = "tshChoices"}),
      Row<ComboBox>("cbPick", {8, 24, 280, 21},
                    {.items = {"Выход из автозапуска", "Запуск файла", "Ёлка", "ёжик"}, .itemIndex = 0,
                     .dropDownWidth = 320},
                    {.parent = "gbChoices"}),
      Row<CheckBox>("chkWith", {8, 60, 200, 17}, {.caption = "Запуск с помощью:"}, {.parent = "gbChoices"}),
      Row<StaticText>("stChoice", {8, 140, 300, 17}, {.caption = "Ничего не выбрано"}, {.parent = "tshChoices"}),
      // Pictures, a preview of their own and texts in fonts and colours.
      Row<Image>("iLogo", {16, 16, 30, 25}, {.autoSize = true, .transparent = true},
                 {.parent = "tshPictures", .cursor = Cursor::HandPoint, .hint = "Знак программы"}),
      Row<Image>("iRed", {60, 16, 64, 64}, {}, {.parent = "tshPictures", .hint = "Красный"}),
      Row<Surface>("sPreview", {300, 16, 200, 150}, {.background = Color{255, 255, 255}},
                   {.parent = "tshPictures", .anchors = akTop | akRight}),
      Row<Image>("iPreview", {0, 0, 200, 150}, {.fit = ImageFit::Fit}, {.parent = "sPreview", .hint = "Предпросмотр"}),
      Row<StaticText>("stBig", {16, 200, 260, 24},
                      {.caption = "Крупный жирный текст", .font = {.face = "Tahoma", .points = 12, .bold = true}},
                      {.parent = "tshPictures"}),
      Row<StaticText>("stLink", {16, 232, 260, 17},
                      {.caption = "страница программы", .font = {.color = kLinkBlue}},
                      {.parent = "tshPictures", .cursor = Cursor::HandPoint}),
      Row<StaticText>("stBadge", {16, 260, 120, 17},
                      {.caption = " версия 2.1 ", .font = {.face = "Tahoma", .points = 8, .bold = true, .color = kWhite},
                       .color = Color{90, 97, 156}, .alignment = TextAlign::Center, .sunken = true},
                      {.parent = "tshPictures"}),
      // Edits and buttons with pictures.
      Row<LabeledEdit>("leLabel", {16, 32, 200, 21}, {.label = "Метка диска:", .text = "МОЙ ДИСК"},
                       {.parent = "tshEdits", .anchors = akLeft | akTop | akRight}),
      Row<LabeledEdit>("ledLeft", {16, 80, 89, 21}, {.label = "X", .text = "0"},
                       {.parent = "tshEdits"}),
      Row<LabeledEdit>("lePath", {16, 128, 300, 21}, {.label = "Папка (только чтение):", .text = "C:\\Диск\\",
                                                       .readOnly = true},
                       {.parent = "tshEdits"}),
      Row<SpeedButton>("sbBrowse", {320, 126, 25, 25}, {}, {.parent = "tshEdits", .hint = "Выбрать папку"}),
      Row<BitBtn>("bChange", {16, 170, 120, 25}, {.caption = "Изменить"}, {.parent = "tshEdits"}),
      Row<BitBtn>("bOff", {144, 170, 120, 25}, {.caption = "Недоступна"}, {.parent = "tshEdits", .enabled = false}),
      Row<BitBtn>("bBoldOk", {272, 170, 75, 25}, {.caption = "Ок", .font = kBold}, {.parent = "tshEdits"}),
      // Under the pages.
      Row<StaticText>("stStatus", {8, 368, 460, 21}, {.caption = "Готово", .sunken = true},
                      {.anchors = akLeft | akRight | akBottom}),
      Row<Button>("bClose", {476, 366, 76, 25}, {.caption = "Закрыть", .font = kBold},
                  {.anchors = akRight | akBottom}),
  };
}

// Owns the menus, their pictures and the handlers, but not the log file. The handlers capture this
// and references to controls, so they are valid only while the form and its controls live.
class TGalleryForm : public Form {
 public:
  // The base class receives the layout first, so the controls can already be found by name in the
  // body.
  TGalleryForm(Application& app, std::FILE* log) : Form(app, "fGallery", Layout()), log_(log) {
    SetCaption("Галерея компонентов");
    SetMaximizeBox(false);
    SetPosition(FormPosition::ScreenCenter);
    // Matches the area the layout was drawn for: 8 + 544 + 8 = 560 across.
    SetClientWidth(560);
    SetClientHeight(400);

    // The order gives the indexes the menu items use: 0 is the green square, 1 the red one.
    images_.Add(Square(16, 0x2E8B57));
    images_.Add(Square(16, 0xC03030));
    menu_.SetImages(&images_);
    MenuItem& file = menu_.Add("mm_file", {.caption = "&Файл"});
    Wire(file.Add("file_hello", {.caption = "&Привет", .imageIndex = 0, .shortcut = Key::F9}));
    // A caption of a single dash makes a separator, so it gets no handler.
    file.Add("file_s1", {.caption = "-"});
    Wire(file.Add("file_exit", {.caption = "&Выход", .imageIndex = 1}));
    MenuItem& edit = menu_.Add("mm_edit", {.caption = "&Правка"});
    // Wire hands back the item it was given, which lets the disabling be chained onto the wiring.
    Wire(edit.Add("edit_off", {.caption = "&Отключено"})).SetEnabled(false);
    Wire(edit.Add("edit_default", {.caption = "По &умолчанию", .isDefault = true}));
    SetMenu(&menu_);

    popup_.SetImages(&images_);
    Wire(popup_.Add("pm_props", {.caption = "Свойства", .imageIndex = 0, .isDefault = true}));
    Wire(popup_.Add("pm_front", {.caption = "На первый план"}));
    // One popup menu serves both iRed and iLogo, so the line names the control it was opened for.
    popup_.onPopup = [this](Control&) { Log("popup " + popup_.PopupComponent()->Name()); };
    Find<Image>("iRed").SetPopupMenu(&popup_);
    Find<Image>("iLogo").SetPopupMenu(&popup_);

    SetMinSize(480, 360);

    auto& big = Find<ListView>("lvBig");
    // The 10,000 additions are bracketed as one update, and EndUpdate has to follow for the
    // bracket to close.
    big.BeginUpdate();
    for (int i = 0; i < 10000; ++i) {
      // Row 0 reads "Фильм 1.avi" with size 1024, and the last row "Фильм 10000.avi" with size
      // 10240000.
      big.Items().Add("C:\\Фильмы\\Фильм " + std::to_string(i + 1) + ".avi", {std::to_string((i + 1) * 1024)});
    }
    big.EndUpdate();
    // Set after the rows are in, so filling the list cannot write to the log through these
    // handlers.
    big.onSelectItem = [this, &big](Control&) { Log("select " + std::to_string(big.ItemIndex())); };
    big.onDblClick = [this, &big](Control&) { Log("dblclick " + std::to_string(big.ItemIndex())); };
    // The text arrives by reference and could be changed here; it is only read, so the edit stands
    // as typed.
    big.onEdited = [this](Control&, int item, std::string& text) { Log("edited " + std::to_string(item) + " " + text); };

    auto& sorted = Find<ListBox>("lbSorted");
    // Added out of order, in both alphabets and both cases and with ё, to show where the sorted
    // list puts each of them.
    for (const char* s : {"ёлка", "Арбуз", "яблоко", "Банан", "zebra", "Apple", "Ель"}) sorted.Add(s);
    sorted.onClick = [this, &sorted](Control&) { Log("listbox " + sorted.Items()[sorted.ItemIndex()]); };

    auto& pick = Find<ComboBox>("cbPick");
    pick.onChange = [this, &pick](Control&) {
      Log("combo " + pick.Text());
      Find<StaticText>("stChoice").SetCaption("Выбрано: " + pick.Text());
    };
    auto& with = Find<CheckBox>("chkWith");
    with.onClick = [this, &with](Control&) { Log(std::string("check ") + (with.Checked() ? "on" : "off")); };

    auto& pages = Find<PageControl>("pcMain");
    // Logs the sheet's component name, such as "page tshChoices", and not its Russian caption.
    pages.onChange = [this, &pages](Control&) { Log("page " + pages.ActivePage()->Name()); };

    Find<Image>("iLogo").SetPicture(std::make_shared<const imaging::Picture>(
        imaging::DecodePng("logo.png", resources::LogoPng())));
    Find<Image>("iRed").SetPicture(Square(64, 0xD02020));
    Find<Image>("iPreview").SetPicture(std::make_shared<const imaging::Picture>(
        imaging::DecodeJpeg("about.jpg", resources::PlayerAboutJpeg())));
    Find<Image>("iRed").onClick = [this](Control& c) { Log("click " + c.Name()); };
    Find<StaticText>("stLink").onClick = [this](Control& c) { Log("click " + c.Name()); };
    Find<Button>("bClose").onClick = [this](Control&) { Close(); };
    auto& label = Find<LabeledEdit>("leLabel");
    label.onChange = [this, &label](Control&) { Log("edit " + label.Text()); };
    auto& digits = Find<LabeledEdit>("ledLeft");
    digits.onChange = [this, &digits](Control&) { Log("digits " + digits.Text()); };
    // As the button dialog's X and Y: only digits reach the edit.
    digits.onKeyPress = [this](Control&, char& key) {
      // Character 8 is Backspace, which must pass or typed digits could not be erased. Other
      // control characters and letters are refused; a Cyrillic letter falls outside '0' to '9'
      // whether char is signed or not.
      if ((key < '0' || key > '9') && key != 8) {
        // Logged before the key is cleared, while the character is still known. Typing "a" gives
        // "swallowed a", and no "digits" line should follow.
        Log(std::string("swallowed ") + key);
        // The key is passed by reference, and zero tells the edit to drop it.
        key = 0;
      }
    };
    Find<SpeedButton>("sbBrowse").SetGlyph(Square(16, 0xE0B030));
    Find<BitBtn>("bChange").SetGlyph(Square(16, 0x2E8B57));
    Find<BitBtn>("bOff").SetGlyph(Square(16, 0x3050D0));
    Find<BitBtn>("bBoldOk").SetGlyph(Square(12, 0x20A020));
    // bOff is left out because the layout creates it disabled. FindControl gives the common base,
    // so one loop covers both button classes.
    for (const char* name : {"sbBrowse", "bChange", "bBoldOk"}) {
      FindControl(name).onClick = [this](Control& c) { Log("click " + c.Name()); };
    }
    // Set last, so the sizes given earlier in this constructor are not logged as resizes.
    onResize = [this](Control&) { Log("resize " + std::to_string(Width()) + "x" + std::to_string(Height())); };
  }

 private:
  // Gives the item the shared handler, which logs its name and closes the form for file_exit. The
  // line is logged before Close, so the exit itself is on record.
  MenuItem& Wire(MenuItem& item) {
    item.onClick = [this](Control& c) {
      Log("menu " + c.Name());
      if (c.Name() == "file_exit") Close();
    };
    return item;
  }

  // Takes a line in the program's Windows-1251 text, shows it in the status bar and writes it to
  // the file as UTF-8 by way of UTF-16.
  void Log(const std::string& line) {
    Find<StaticText>("stStatus").SetCaption(line);
    // Without a log file the gallery still works by hand, with the status text as the only record.
    if (!log_) return;
    std::wstring wide = platform::ToWide(line);
    // The first call has no output buffer and only returns the number of bytes needed. The length
    // is passed explicitly, so no terminating null is counted, and Cyrillic letters take two bytes
    // each.
    int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                   nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
    std::fprintf(log_, "%s\n", utf8.c_str());
    // Flushed line by line so that a program driving the gallery can read an event while the
    // window is still open.
    std::fflush(log_);
  }

  // Borrowed from wWinMain, which opens and closes it; null when there is no log.
  std::FILE* log_;
  // Declared before the menus that keep a pointer to it, so it is destroyed after them.
  ImageList images_;
  MainMenu menu_{"MainMenu"};
  ui::PopupMenu popup_{"pmPicture"};
};

}  // namespace orvella::gallery

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  // Binary mode keeps "\n" as a single byte. With no argument, or when the file cannot be opened,
  // the pointer is null and Log skips the file.
  std::FILE* log = argc > 1 ? _wfopen(argv[1], L"wb") : nullptr;
  // The application refers to the dialogs and the backend, and the form to the application, so
  // they are declared in that order and destroyed in reverse.
  orvella::platform::Win32Dialogs dialogs;
  orvella::ui::Win32Backend backend;
  orvella::ui::Application app(dialogs, &backend);
  app.SetTitle("Галерея");
  orvella::gallery::TGalleryForm form(app, log);
  app.CreateForm(form);
  app.Run();
  if (log) std::fclose(log);
  return 0;
}
