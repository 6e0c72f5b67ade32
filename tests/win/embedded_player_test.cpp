// The editor writes the player it carries into every burn folder: those
// bytes must be exactly the player built beside it.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/win32/cp1251.h"
#include "platform/win32/win32_files.h"

namespace orvella {
namespace {

// The folder of this test program, where the build puts both programs too.
std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, n);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

TEST(EmbeddedPlayer, TheEditorCarriesThePlayerBuiltBesideIt) {
  const std::wstring folder = ProgramFolder();
  platform::Win32Files files;
  const std::string player = files.ReadAll(platform::FromWide(folder + L"Orvella.exe"));
  ASSERT_GT(player.size(), 4096u);
  ASSERT_EQ(player.substr(0, 2), "MZ");

  HMODULE editor = LoadLibraryExW((folder + L"OrvellaStudio.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(editor, nullptr) << GetLastError();
  HRSRC found = FindResourceW(editor, L"PLAYER", RT_RCDATA);
  ASSERT_NE(found, nullptr) << "OrvellaStudio.exe has no PLAYER resource";
  const void* bytes = LockResource(LoadResource(editor, found));
  ASSERT_NE(bytes, nullptr);
  const std::string_view carried(static_cast<const char*>(bytes), SizeofResource(editor, found));
  EXPECT_EQ(carried.size(), player.size());
  EXPECT_TRUE(carried == player) << "the carried player differs from Orvella.exe";
  FreeLibrary(editor);
}

}  // namespace
}  // namespace orvella
