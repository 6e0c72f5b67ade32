// Labelled edits, bitmap buttons and speed buttons on real windows: the
// user's text coming back once and without echo, text Windows-1251 cannot
// hold refused, keys swallowed before the edit sees them, and the glyph
// buttons' enabled look.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/fakes/scripted_dialogs.h"
#include "ui/bit_btn.h"
#include "ui/labeled_edit.h"
#include "ui/speed_button.h"
#include "ui/win32/backend.h"
#include "ui/win32/peers.h"
#include "pump.h"

namespace orvella::ui {
namespace {

using win32::WindowOf;

using test::Pump;

// Text longer than 255 characters comes back cut, and a window without text gives an empty string,
// since the buffer starts zeroed.
std::wstring TextOf(HWND hwnd) {
  wchar_t buffer[256] = {};
  GetWindowTextW(hwnd, buffer, 256);
  return buffer;
}

// A child of parent by class and text, or nullptr.
HWND ChildNamed(HWND parent, const wchar_t* cls, const std::wstring& text) {
  // The callback is a plain function pointer and can capture nothing, so what it looks for and
  // what it finds travel through this struct. It may live on the stack because EnumChildWindows
  // returns only when the walk is over.
  struct Search {
    const wchar_t* cls;
    std::wstring text;
    HWND found = nullptr;
  } search{cls, text};
  EnumChildWindows(
      parent,
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t name[64] = {};
        GetClassNameW(hwnd, name, 64);
        // Class names are compared without regard to case, as Windows itself treats them; the text
        // must match exactly. The first match ends the walk.
        if (lstrcmpiW(name, s->cls) == 0 && TextOf(hwnd) == s->text) {
          s->found = hwnd;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The first pixel of the image a button shows, as 0xRRGGBB.
std::uint32_t FirstPixelOfImage(HWND button) {
  // The button keeps its bitmap: the handle is only looked at here and must not be deleted.
  auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(button, BM_GETIMAGE, IMAGE_BITMAP, 0));
  DIBSECTION dib{};
  // GetObjectW fills a whole DIBSECTION only for a DIB section. For no image or another kind of
  // bitmap the answer is 0xDEAD, which is not the blue the test expects.
  if (!bitmap || GetObjectW(bitmap, sizeof dib, &dib) != sizeof dib || !dib.dsBm.bmBits) return 0xDEAD;
  return *static_cast<const std::uint32_t*>(dib.dsBm.bmBits) & 0xFFFFFF;
}

PicturePtr BlueGlyph() {
  auto p = std::make_shared<imaging::Picture>();
  p->width = 16;
  p->height = 16;
  // Opaque blue as 0xAARRGGBB. With every pixel the same, it does not matter which one a test
  // samples or whether the rows run top down or bottom up.
  p->pixels.assign(16 * 16, 0xFF0000FFu);
  return p;
}

const ControlLayout kLayout[] = {
    Row<LabeledEdit>("leLabel", {8, 112, 193, 21}, {.label = "Метка диска", .text = "Orvella", .labelFont = {.bold = true}}),
    Row<LabeledEdit>("ledLeft", {8, 32, 89, 21}, {.label = "X", .text = "0", .readOnly = true, .maxLength = 5}),
    Row<BitBtn>("bOk", {414, 274, 75, 25}, {.caption = "Ок", .font = {.bold = true}, .modalResult = mrOk}),
    Row<SpeedButton>("sbBrowseDir", {514, 40, 23, 22}, {}, {.hint = "Выбрать папку"}),
};

class EditsWin32 : public ::testing::Test {
 protected:
  // The form is shown and its messages pumped before the edit's window is asked for. onChange is
  // attached last, so nothing that happens during creation gets into seen.
  EditsWin32() {
    app.SetTitle("Orvella");
    form.SetBorderStyle(BorderStyle::Single);
    form.SetBounds({40, 40, 600, 340});
    app.CreateForm(form);
    form.Show();
    Pump();
    edit = WindowOf(leLabel);
    leLabel.onChange = [this](Control&) { seen.push_back(leLabel.Text()); };
  }

  // The order of these members matters: app is built on dialogs and backend, and form on app, and
  // they are destroyed in reverse. leLabel refers into form, so it comes after it.
  platform::ScriptedDialogs dialogs;
  Win32Backend backend;
  Application app{dialogs, &backend};
  Form form{app, "fEdits", kLayout};
  LabeledEdit& leLabel = form.Find<LabeledEdit>("leLabel");
  HWND edit = nullptr;
  std::vector<std::string> seen;
};

TEST_F(EditsWin32, TheUsersTextComesBackOnceAndTheProgramsIsNotEchoed) {
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(TextOf(edit), L"Orvella");
  // As typing would: the window changes first, then tells its parent.
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"\u0414\u0438\u0441\u043A 1"));
  EXPECT_EQ(leLabel.Text(), "Диск 1");
  EXPECT_EQ(seen, std::vector<std::string>{"Диск 1"});

  leLabel.SetText("Новый");
  EXPECT_EQ(TextOf(edit), L"\u041D\u043E\u0432\u044B\u0439");
  // SetText calls onChange once. The edit's own notice of the new text must not add a second
  // "Новый".
  EXPECT_EQ(seen, (std::vector<std::string>{"Диск 1", "Новый"}));

  // The disc label's handler mends the text by setting it again.
  leLabel.onChange = [this](Control&) {
    seen.push_back(leLabel.Text());
    std::string clean = leLabel.Text();
    for (char& ch : clean) {
      if (ch == '/') ch = '_';
    }
    // SetText runs this handler again from inside itself, and the comparison ends that. "a/b" is
    // noted and mended to "a_b"; the inner call notes "a_b", finds nothing to mend and returns.
    if (clean != leLabel.Text()) leLabel.SetText(clean);
  };
  seen.clear();
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"a/b"));
  EXPECT_EQ(TextOf(edit), L"a_b");
  EXPECT_EQ(leLabel.Text(), "a_b");
  EXPECT_EQ(seen, (std::vector<std::string>{"a/b", "a_b"}));
  EXPECT_TRUE(dialogs.messages.empty());
}

// The character U+4E2D has no Windows-1251 form. The window must go back to its old text, the
// control keep its own, onChange stay silent and exactly one message appear under the
// application's title.
TEST_F(EditsWin32, TextWindows1251CannotHoldIsRefused) {
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"\u4E2D"));
  EXPECT_EQ(TextOf(edit), L"Orvella");
  EXPECT_EQ(leLabel.Text(), "Orvella");
  EXPECT_TRUE(seen.empty());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find("Windows-1251"), std::string::npos);
  EXPECT_EQ(dialogs.messages[0].title, "Orvella");
}

TEST_F(EditsWin32, KeysTheHandlerSwallowsNeverReachTheEdit) {
  leLabel.SetText("");
  // Emptying the edit has itself called onChange, so that entry is dropped before the keys are
  // sent.
  seen.clear();
  // The handler gets the key by reference: 0 swallows it, another character takes its place.
  leLabel.onKeyPress = [](Control&, char& key) {
    if (key == 'x') key = 0;
    else if (key == 'a') key = 'b';
  };
  SetFocus(edit);
  for (wchar_t typed : {L'x', L'a'}) {
    MSG msg{};
    msg.hwnd = edit;
    msg.message = WM_CHAR;
    msg.wParam = typed;
    msg.lParam = 1;
    // When PreTranslate returns true the message is used up and must not be dispatched, as in a
    // real message loop. Here 'x' becomes 0 and goes no further, while 'a' arrives as 'b', so the
    // edit ends with "b" after one change.
    if (!win32::PreTranslate(msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  Pump();
  EXPECT_EQ(TextOf(edit), L"b");
  EXPECT_EQ(leLabel.Text(), "b");
  EXPECT_EQ(seen, std::vector<std::string>{"b"});
}

// Typed as a person types: WM_CHAR through the message filter to the edit.
void Type(HWND edit, std::wstring_view text) {
  // The characters land at the edit's current selection, so a caller places the caret first. Each
  // one is handled completely before the next is sent.
  for (wchar_t typed : text) {
    MSG msg{};
    msg.hwnd = edit;
    msg.message = WM_CHAR;
    msg.wParam = typed;
    msg.lParam = 1;
    if (!win32::PreTranslate(msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  Pump();
}

std::pair<DWORD, DWORD> SelectionOf(HWND edit) {
  // Equal start and end mean a bare caret with nothing selected.
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

TEST_F(EditsWin32, AHandlerThatMendsTheTypedTextKeepsTheCaretWhereTheUserTyped) {
  // As the disc label's handler: one character for one, the selection put back.
  leLabel.onChange = [this](Control&) {
    std::string clean = leLabel.Text();
    std::replace(clean.begin(), clean.end(), '/', '_');
    // This ends the nested call made by SetText below, and leaves the caret alone when there is
    // nothing to mend.
    if (clean == leLabel.Text()) return;
    // The selection has to be read before SetText, because setting an edit's text moves its caret
    // to the start. Without putting it back, "/x" typed after "Orvella" would give "xOrvella_".
    // The old positions still fit, since the replacement keeps the length.
    const EditSelection where = leLabel.Selection();
    leLabel.SetText(clean);
    leLabel.SetSelection(where);
  };
  SetFocus(edit);
  struct Case {
    const char* what;
    DWORD caret;
    std::wstring_view typed;
    std::wstring_view text;
  };
  const Case cases[] = {
      {"at the end", 7, L"/x", L"Orvella_x"},
      {"at the start", 0, L"/x", L"_xOrvella"},
      {"in the middle", 3, L"/x/", L"Orv_x_ella"},
  };
  // In the middle case the caret starts at 3 and "/x/" takes the text through "Orv_ella",
  // "Orv_xella" and "Orv_x_ella", so the caret ends at 3 + 3 = 6.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    leLabel.SetText("Orvella");
    SendMessageW(edit, EM_SETSEL, c.caret, c.caret);
    Type(edit, c.typed);
    EXPECT_EQ(TextOf(edit), c.text);
    // If the expected text could not be narrowed, the empty string would stand in for it and the
    // check would fail.
    EXPECT_EQ(leLabel.Text(), win32::Narrow(c.text).value_or(""));
    const DWORD after = c.caret + static_cast<DWORD>(c.typed.size());
    EXPECT_EQ(SelectionOf(edit), std::make_pair(after, after));
  }
}

// The visible tooltip windows of this process.
std::vector<HWND> ShownTips() {
  std::vector<HWND> tips;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM data) -> BOOL {
        wchar_t name[64] = {};
        GetClassNameW(hwnd, name, 64);
        if (lstrcmpiW(name, TOOLTIPS_CLASSW) == 0 && IsWindowVisible(hwnd))
          reinterpret_cast<std::vector<HWND>*>(data)->push_back(hwnd);
        // The walk goes on after a hit, so a second balloon would be counted too.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&tips));
  return tips;
}

TEST_F(EditsWin32, TheTipShowsUnderTheEditAtOnceAndGoesWithTheFocus) {
  // The edit needs the focus first, as the last part of the test takes it away again.
  SetFocus(edit);
  Pump();
  ASSERT_TRUE(ShownTips().empty());
  leLabel.ShowTip("Знаки заменяются на \"_\".");
  Pump();
  const std::vector<HWND> tips = ShownTips();
  ASSERT_EQ(tips.size(), 1u) << "no balloon without the pointer on the edit";
  RECT tip{}, box{};
  GetWindowRect(tips[0], &tip);
  GetWindowRect(edit, &box);
  // Together these two checks mean that the balloon and the edit overlap horizontally. The two
  // below let its top lie from 2 pixels above the edit's lower border to just under 40 below it.
  EXPECT_LT(tip.left, box.right);
  EXPECT_GT(tip.right, box.left);
  EXPECT_GE(tip.top, box.bottom - 2) << "under the edit, not over the text being typed";
  EXPECT_LT(tip.top, box.bottom + 40);
  SetFocus(WindowOf(form.Find<LabeledEdit>("ledLeft")));
  Pump();
  EXPECT_TRUE(ShownTips().empty()) << "the balloon stays after the edit lost the focus";
}

TEST_F(EditsWin32, TheLabelIsAWindowJustAboveTheEdit) {
  HWND parent = GetParent(edit);
  HWND label = ChildNamed(parent, L"Static", L"\u041C\u0435\u0442\u043A\u0430 \u0434\u0438\u0441\u043A\u0430");
  ASSERT_NE(label, nullptr);
  auto placeOf = [&](HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    // Screen coordinates become the parent's client coordinates, which SetBounds uses. The RECT is
    // passed as two points, its opposite corners.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
  };
  // The label is 13 high and ends 3 pixels above the edit: 112 - 3 - 13 = 96. After the move below
  // it is 140 - 16 = 124, with the edit's new left and width.
  EXPECT_EQ(placeOf(label), (Rect{8, 96, 193, 13}));
  leLabel.SetBounds({16, 140, 120, 21});
  EXPECT_EQ(placeOf(label), (Rect{16, 124, 120, 13}));
  leLabel.SetVisible(false);
  EXPECT_FALSE(IsWindowVisible(label));
  // The enabled state is kept apart from visibility, so it can be checked on the label that was
  // just hidden.
  leLabel.SetEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(label));
  leLabel.SetLabelCaption("Метка");
  EXPECT_EQ(TextOf(label), L"\u041C\u0435\u0442\u043A\u0430");

  HWND left = WindowOf(form.Find<LabeledEdit>("ledLeft"));
  EXPECT_EQ(SendMessageW(left, EM_GETLIMITTEXT, 0, 0), 5);
  EXPECT_TRUE(GetWindowLongW(left, GWL_STYLE) & ES_READONLY);
  // Read-only has to change on the living window, not just when it is created.
  form.Find<LabeledEdit>("ledLeft").SetReadOnly(false);
  EXPECT_FALSE(GetWindowLongW(left, GWL_STYLE) & ES_READONLY);
}

// The colours a window shows along its middle row, as 0xRRGGBB.
std::vector<std::uint32_t> MiddleRow(HWND hwnd) {
  // Pending painting is carried out now, the parent before the button, so that the pixels read
  // below show the current state.
  UpdateWindow(GetParent(hwnd));
  UpdateWindow(hwnd);
  RECT r;
  GetClientRect(hwnd, &r);
  HDC dc = GetDC(hwnd);
  std::vector<std::uint32_t> row;
  for (int x = 0; x < r.right; ++x) {
    COLORREF c = GetPixel(dc, x, r.bottom / 2);
    // A COLORREF holds red in its lowest byte, so the channels are turned round: blue, 0xFF0000 as
    // a COLORREF, becomes 0x0000FF.
    row.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
  }
  ReleaseDC(hwnd, dc);
  return row;
}

// The match is exact, which works because the test glyph is one solid colour.
bool Shows(const std::vector<std::uint32_t>& row, std::uint32_t rgb) {
  return std::find(row.begin(), row.end(), rgb) != row.end();
}

TEST_F(EditsWin32, BitBtnShowsItsGlyphGreyedWhileDisabled) {
  auto& bOk = form.Find<BitBtn>("bOk");
  HWND button = WindowOf(bOk);
  bOk.SetGlyph(BlueGlyph());
  // Opaque blue greys to 0x8D8D8D (DisabledGlyph).
  EXPECT_TRUE(Shows(MiddleRow(button), 0x0000FFu));
  EXPECT_FALSE(Shows(MiddleRow(button), 0x8D8D8Du));
  bOk.SetEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(button));
  EXPECT_FALSE(Shows(MiddleRow(button), 0x0000FFu));
  EXPECT_TRUE(Shows(MiddleRow(button), 0x8D8D8Du));
  bOk.SetEnabled(true);
  EXPECT_TRUE(IsWindowEnabled(button));
  EXPECT_TRUE(Shows(MiddleRow(button), 0x0000FFu));

  int clicks = 0;
  bOk.onClick = [&](Control&) { ++clicks; };
  // BM_CLICK presses and releases the button as a user would. The click must both call onClick and
  // hand the button's modalResult to the form.
  SendMessageW(button, BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form.ModalResult(), mrOk);
}

TEST_F(EditsWin32, SpeedButtonClicksAndCarriesItsHint) {
  auto& sb = form.Find<SpeedButton>("sbBrowseDir");
  HWND button = WindowOf(sb);
  sb.SetGlyph(BlueGlyph());
  EXPECT_EQ(FirstPixelOfImage(button), 0x0000FFu);
  int clicks = 0;
  sb.onClick = [&](Control&) { ++clicks; };
  SendMessageW(button, BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 1);

  // The tooltip of this thread that knows the button.
  struct Search {
    HWND button;
    std::wstring text;
  } search{button, L""};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t name[64] = {};
        GetClassNameW(hwnd, name, 64);
        if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0) return TRUE;
        wchar_t text[128] = {};
        TOOLINFOW tool{};
        // This size leaves out the last member of TOOLINFOW, which the common controls before
        // version 6 do not accept.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        // A tooltip finds a tool by the pair of owner window and id, so both must be the ones the
        // hint was registered with: the button's parent and the button's own handle.
        tool.hwnd = GetParent(s->button);
        tool.uId = reinterpret_cast<UINT_PTR>(s->button);
        tool.lpszText = text;
        SendMessageW(hwnd, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
        s->text = text;
        // A tooltip that does not know the button leaves the text empty, and the search moves on
        // to the next one.
        return s->text.empty();
      },
      reinterpret_cast<LPARAM>(&search));
  EXPECT_EQ(search.text, L"\u0412\u044B\u0431\u0440\u0430\u0442\u044C \u043F\u0430\u043F\u043A\u0443");
}

}  // namespace
}  // namespace orvella::ui
