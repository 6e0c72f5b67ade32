#include "platform/win32/win32_shell.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include "common/error.h"
#include "platform/win32/cp1251.h"

namespace orvella::platform {

namespace {

const wchar_t* OrNull(const std::wstring& s) { return s.empty() ? nullptr : s.c_str(); }

int ShowFlag(ShowCommand show) {
  switch (show) {
    case ShowCommand::Show: return SW_SHOW;
    case ShowCommand::Hidden: return SW_HIDE;
    case ShowCommand::Maximized: return SW_SHOWMAXIMIZED;
    case ShowCommand::Minimized: return SW_SHOWMINIMIZED;
    case ShowCommand::Normal: break;
  }
  return SW_SHOWNORMAL;
}

}  // namespace

Win32Shell::Win32Shell() {
  HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  uninitialize_ = SUCCEEDED(hr);  // S_FALSE too: every success needs its CoUninitialize
}

Win32Shell::~Win32Shell() {
  if (uninitialize_) CoUninitialize();
}

bool Win32Shell::Open(const std::string& verb, const std::string& file,
                      const std::string& parameters, const std::string& folder,
                      ShowCommand show, Owner owner) {
  HWND ownerWindow = owner == Owner::ActiveWindow ? GetActiveWindow() : nullptr;
  HINSTANCE result = ShellExecuteW(ownerWindow, OrNull(ToWide(verb)), ToWide(file).c_str(),
                                   OrNull(ToWide(parameters)), OrNull(ToWide(folder)),
                                   ShowFlag(show));
  return reinterpret_cast<INT_PTR>(result) > 32;
}

bool Win32Shell::CopyFiles(const std::vector<std::string>& files, const std::string& folder) {
  if (files.empty()) return true;
  // Both lists end in two NULs: one per name, one for the list.
  std::wstring from;
  for (const auto& file : files) {
    from += ToWide(file);
    from += L'\0';
  }
  from += L'\0';
  std::wstring to = ToWide(folder);
  to += L'\0';
  to += L'\0';

  SHFILEOPSTRUCTW op = {};
  op.hwnd = GetActiveWindow();
  op.wFunc = FO_COPY;
  op.pFrom = from.c_str();
  op.pTo = to.c_str();
  op.fFlags = FOF_NOCONFIRMATION | FOF_ALLOWUNDO;
  return SHFileOperationW(&op) == 0 && !op.fAnyOperationsAborted;
}

std::optional<std::string> Win32Shell::ChooseFolder(const std::string& title) {
  // The new dialog style needs COM in a single-threaded apartment on the
  // calling thread; the constructor set it up on its own thread only.
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  struct ComScope {
    HRESULT hr;
    ~ComScope() {
      if (SUCCEEDED(hr)) CoUninitialize();
    }
  } comScope{com};

  std::wstring wideTitle = ToWide(title);
  BROWSEINFOW info = {};
  info.hwndOwner = GetActiveWindow();
  info.lpszTitle = OrNull(wideTitle);
  // No BIF_BROWSEFORCOMPUTER: it allows only computers, so OK would stay
  // disabled on every folder.
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_NEWDIALOGSTYLE;
  PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&info);
  if (!item) return std::nullopt;
  wchar_t path[MAX_PATH] = {};
  BOOL isPath = SHGetPathFromIDListW(item, path);
  CoTaskMemFree(item);
  if (!isPath) return std::nullopt;
  if (auto narrow = TryPathFromWide(path)) return narrow;
  throw Error("Путь к папке \"" + FromWideLossy(path) +
              "\" содержит символы, которых нет в кодировке Windows-1251. "
              "Выберите другую папку.");
}

}  // namespace orvella::platform
