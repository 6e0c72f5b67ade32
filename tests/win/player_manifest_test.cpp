// The player's manifest: display scale awareness and the systems it knows.
// Wine reports every process as aware whatever its manifest says, so the
// manifest itself is read from the program file, as Windows reads it.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace orvella {
namespace {

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, n);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

TEST(PlayerManifest, DeclaresPerMonitorAwarenessAndWindows7To11) {
  HMODULE player = LoadLibraryExW((ProgramFolder() + L"Orvella.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(player, nullptr) << GetLastError();
  HRSRC found = FindResourceW(player, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  ASSERT_NE(found, nullptr) << "Orvella.exe has no manifest";
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(player, found)));
  ASSERT_NE(bytes, nullptr);
  const std::string manifest(bytes, SizeofResource(player, found));
  FreeLibrary(player);
  const char* wanted[] = {
      // Windows 10 1703 on, then 8.1, then Vista to 8.
      "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>",
      "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>",
      "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>",  // 7
      "<supportedOS Id=\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"/>",  // 8
      "<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>",  // 8.1
      "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",  // 10 and 11
  };
  for (const char* w : wanted) EXPECT_NE(manifest.find(w), std::string::npos) << w;
  EXPECT_EQ(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos) << "the player takes no visual styles";
}

}  // namespace
}  // namespace orvella
