// Files dropped from the shell, as its drop message brings them: onto a tab
// sheet that takes them, or onto a control inside it; and names that
// Windows-1251 cannot hold.

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/fakes/scripted_dialogs.h"
#include "platform/win32/win32_files.h"
#include "pump.h"
#include "ui/list_view.h"
#include "ui/page_control.h"
#include "ui/win32/backend.h"
#include "ui/win32/peers.h"

namespace orvella::ui {
namespace {

// The block a drop hands over: DROPFILES and the wide names, each ended by
// a NUL, with one more after the last. The receiver frees it.
HDROP DropOf(const std::vector<std::wstring>& paths) {
  std::wstring list;
  for (const std::wstring& p : paths) list += p + L'\0';
  list += L'\0';
  const std::size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

const ControlLayout kLayout[] = {
    Row<PageControl>("pc", {0, 0, 300, 200}, {}, {.align = Align::Client}),
    Row<TabSheet>("bank", {}, {.caption = "Bank"}, {.parent = "pc"}),
    Row<ListView>("list", {0, 0, 200, 100}, {.columns = {{"File", 180, false}}}, {.parent = "bank"}),
};

class DropWin32 : public ::testing::Test {
 protected:
  DropWin32() {
    app.CreateForm(form);
    bank.SetAcceptFiles(true);
    bank.onDropFiles = [this](Control&, const std::vector<std::string>& paths) { dropped.push_back(paths); };
    form.Show();
    test::Pump();
  }
  HWND Window(WinControl& c) { return win32::WindowOf(c); }

  platform::ScriptedDialogs dialogs;
  Win32Backend backend;
  Application app{dialogs, &backend};
  Form form{app, "DropForm", std::vector<ControlLayout>(std::begin(kLayout), std::end(kLayout))};
  TabSheet& bank = form.Find<TabSheet>("bank");
  ListView& list = form.Find<ListView>("list");
  std::vector<std::vector<std::string>> dropped;
};

TEST_F(DropWin32, TheSheetTakesDroppedFilesInTheShellsOrder) {
  EXPECT_TRUE(GetWindowLongW(Window(bank), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_FALSE(GetWindowLongW(Window(list), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) << "its children leave it to the sheet";
  SendMessageW(Window(bank), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({L"C:\\Фильмы\\лето.avi", L"D:\\Фото"})), 0);
  test::Pump();
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0], (std::vector<std::string>{"C:\\Фильмы\\лето.avi", "D:\\Фото"}));
  EXPECT_TRUE(dialogs.messages.empty());

  bank.SetAcceptFiles(false);
  EXPECT_FALSE(GetWindowLongW(Window(bank), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

TEST_F(DropWin32, ANameWithoutAWindows1251FormDropsNothingAndSaysWhy) {
  SendMessageW(Window(bank), WM_DROPFILES,
               reinterpret_cast<WPARAM>(DropOf({L"C:\\a.avi", L"C:\\\x65E5\x672C.avi"})), 0);
  test::Pump();
  EXPECT_TRUE(dropped.empty());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find("Windows-1251"), std::string::npos) << dialogs.messages[0].text;
}

// A file in a folder whose name Windows-1251 cannot hold comes in the
// folder's short form, which finds the same file.
TEST_F(DropWin32, AFolderWithAShortFormComesInIt) {
  wchar_t temp[MAX_PATH] = {};
  ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
  const std::wstring folder = std::wstring(temp) + L"\u04D8\u043B\u0438\u044F drop";
  CreateDirectoryW(folder.c_str(), nullptr);
  HANDLE h = CreateFileW((folder + L"\\film.avi").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  SendMessageW(Window(bank), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({folder + L"\\film.avi"})), 0);
  test::Pump();
  EXPECT_TRUE(dialogs.messages.empty());
  ASSERT_EQ(dropped.size(), 1u);
  ASSERT_EQ(dropped[0].size(), 1u);
  platform::Win32Files files;
  EXPECT_TRUE(files.FileExists(dropped[0][0])) << dropped[0][0];
  EXPECT_EQ(platform::ExtractFileName(dropped[0][0]), "film.avi");
}

}  // namespace
}  // namespace orvella::ui
