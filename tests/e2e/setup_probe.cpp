// setup_probe.exe: what the setup left behind, as Windows sees it, in UTF-8
// on standard output.
//
//   setup_probe.exe folders     "name<TAB>path" of LocalAppData, Programs (the
//                               Start menu's), Desktop and Documents
//   setup_probe.exe reg KEY     the values of HKEY_CURRENT_USER\KEY, one
//                               "name<TAB>type<TAB>data" line each ("@" is the
//                               default value; types REG_SZ, REG_EXPAND_SZ,
//                               REG_DWORD, other); exit 1 when the key is missing
//   setup_probe.exe lnk FILE    "path<TAB>...", "args<TAB>...", "icon<TAB>...,N"
//                               of a shortcut, resolved by the shell; exit 1 when
//                               it cannot be read

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "utf8.h"

namespace {

// Writes by length in a single call. stdout stays in its default text mode, where the C runtime on
// Windows turns "\n" into "\r\n".
void Line(const std::string& text) {
  std::string line = text + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
}

// A folder Windows cannot name is left out and the exit code stays 0, so a reader has to look for
// the line itself.
int Folders() {
  struct Folder {
    const char* name;
    const KNOWNFOLDERID& id;
  };
  const Folder folders[] = {{"LocalAppData", FOLDERID_LocalAppData},
                            {"Programs", FOLDERID_Programs},
                            {"Desktop", FOLDERID_Desktop},
                            {"Documents", FOLDERID_Documents}};
  for (const Folder& f : folders) {
    PWSTR path = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(f.id, 0, nullptr, &path))) Line(std::string(f.name) + "\t" + Utf8(path));
    // Stands outside the condition because the buffer is the caller's to free whether or not the
    // call succeeded; a null pointer is allowed.
    CoTaskMemFree(path);
  }
  return 0;
}

// A key without values prints nothing and still returns 0; 1 means that the key did not open.
int Registry(const wchar_t* keyName) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, keyName, 0, KEY_READ, &key) != ERROR_SUCCESS) return 1;
  for (DWORD i = 0;; ++i) {
    wchar_t name[512];
    // Both sizes are set anew in each round: the call overwrites them with the lengths it found.
    DWORD nameSize = 512;
    BYTE data[8192];
    DWORD dataSize = sizeof data - sizeof(wchar_t);
    DWORD type = 0;
    if (RegEnumValueW(key, i, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
    std::string shown = nameSize ? Utf8(std::wstring(name, nameSize)) : "@";
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
      // The size is in bytes and may or may not include a terminator. "abc" stored with one has 8
      // bytes, so 4 characters, and is cut to 3 at the null.
      std::wstring text(reinterpret_cast<const wchar_t*>(data), dataSize / sizeof(wchar_t));
      if (auto nul = text.find(L'\0'); nul != std::wstring::npos) text.resize(nul);
      Line(shown + (type == REG_SZ ? "\tREG_SZ\t" : "\tREG_EXPAND_SZ\t") + Utf8(text));
    } else if (type == REG_DWORD && dataSize == 4) {
      DWORD value = 0;
      std::memcpy(&value, data, 4);
      Line(shown + "\tREG_DWORD\t" + std::to_string(value));
    } else {
      // The data column stays empty but keeps its tab, so the line still has three columns.
      Line(shown + "\tother\t");
    }
  }
  RegCloseKey(key);
  return 0;
}

int Shortcut(const wchar_t* file) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
  // Becomes 0 once the file has loaded; a failure at any step before that leaves 1.
  int rc = 1;
  IShellLinkW* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* persist = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
      if (SUCCEEDED(persist->Load(file, STGM_READ))) {
        // Zeroed, so that a field the link does not fill is printed as empty text.
        wchar_t path[MAX_PATH] = {};
        wchar_t args[1024] = {};
        wchar_t icon[MAX_PATH] = {};
        int iconIndex = 0;
        link->GetPath(path, MAX_PATH, nullptr, 0);
        link->GetArguments(args, 1024);
        link->GetIconLocation(icon, MAX_PATH, &iconIndex);
        Line("path\t" + Utf8(path));
        Line("args\t" + Utf8(args));
        Line("icon\t" + Utf8(icon) + "," + std::to_string(iconIndex));
        rc = 0;
      }
      persist->Release();
    }
    link->Release();
  }
  // Comes after both Release calls, since no COM object may be used once COM is closed.
  CoUninitialize();
  return rc;
}

}  // namespace

// Wrong usage gives 2, to be told apart from the 1 of a key or shortcut that could not be read.
int wmain(int argc, wchar_t** argv) {
  std::string command = argc >= 2 ? Utf8(argv[1]) : "";
  if (command == "folders" && argc == 2) return Folders();
  if (command == "reg" && argc == 3) return Registry(argv[2]);
  if (command == "lnk" && argc == 3) return Shortcut(argv[2]);
  std::fputs("usage: setup_probe.exe folders | reg KEY | lnk FILE\n", stderr);
  return 2;
}
