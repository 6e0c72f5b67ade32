#include "platform/win32/win32_dialogs.h"

#include <windows.h>
#include <commdlg.h>
#include <cderr.h>

#include <algorithm>

#include "common/error.h"
#include "platform/win32/cp1251.h"

namespace orvella::platform {

namespace {

// Room for many names in a multiple selection.
constexpr std::size_t kNameBuffer = 1 << 16;

std::string CheckedPath(const std::wstring& path) {
  if (auto narrow = TryFromWide(path)) return *narrow;
  throw Error("Путь к файлу \"" + FromWideLossy(path) +
              "\" содержит символы, которых нет в кодировке Windows-1251. "
              "Выберите другой файл или переименуйте его.");
}

struct DialogData {
  std::wstring title, filter, folder, defaultExt;
  std::wstring names;
  OPENFILENAMEW ofn = {};
};

void Prepare(const FileDialogOptions& options, DWORD flags, DialogData& d) {
  d.title = ToWide(options.title);
  d.filter = DialogFilter(options.filter);
  d.folder = ToWide(options.initialFolder);
  d.defaultExt = ToWide(options.defaultExt);
  if (!d.defaultExt.empty() && d.defaultExt[0] == L'.') d.defaultExt.erase(0, 1);
  d.names.assign(kNameBuffer, L'\0');
  std::wstring name = ToWide(options.fileName);
  name.copy(d.names.data(), std::min(name.size(), kNameBuffer - 2));

  OPENFILENAMEW& o = d.ofn;
  o.lStructSize = sizeof o;
  o.hwndOwner = GetActiveWindow();
  o.lpstrFilter = d.filter.empty() ? nullptr : d.filter.c_str();
  o.nFilterIndex = static_cast<DWORD>(options.filterIndex);
  o.lpstrFile = d.names.data();
  o.nMaxFile = static_cast<DWORD>(d.names.size());
  o.lpstrInitialDir = d.folder.empty() ? nullptr : d.folder.c_str();
  o.lpstrTitle = d.title.empty() ? nullptr : d.title.c_str();
  o.lpstrDefExt = d.defaultExt.empty() ? nullptr : d.defaultExt.c_str();
  // The current directory stays put: the programs' relative paths mean
  // the same after a dialog as before it.
  o.Flags = flags | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  if (options.fileMustExist) o.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  if (options.overwritePrompt) o.Flags |= OFN_OVERWRITEPROMPT;
}

// Nothing for a cancel; Error when the dialog could not work.
bool Finished(BOOL ok) {
  if (ok) return true;
  DWORD code = CommDlgExtendedError();
  if (code == 0) return false;
  if (code == FNERR_BUFFERTOOSMALL) throw Error("Too many files are selected at once.");
  throw Error("The file dialog failed (error " + std::to_string(code) + ").");
}

}  // namespace

MessageAnswer Win32Dialogs::Message(const std::string& title, const std::string& text,
                                    MessageIcon icon, MessageButtons buttons) {
  UINT flags = buttons == MessageButtons::YesNo ? MB_YESNO : MB_OK;
  switch (icon) {
    case MessageIcon::Error: flags |= MB_ICONERROR; break;
    case MessageIcon::Warning: flags |= MB_ICONWARNING; break;
    case MessageIcon::Information: flags |= MB_ICONINFORMATION; break;
    case MessageIcon::None: break;
  }
  HWND owner = GetActiveWindow();
  // With no window of ours active, the box still blocks the whole thread.
  if (!owner) flags |= MB_TASKMODAL;
  int answer = MessageBoxW(owner, ToWide(text).c_str(), ToWide(title).c_str(), flags);
  if (answer == IDYES) return MessageAnswer::Yes;
  if (buttons == MessageButtons::YesNo) return MessageAnswer::No;
  return MessageAnswer::Ok;
}

std::optional<std::vector<std::string>> Win32Dialogs::OpenFiles(const FileDialogOptions& options) {
  DialogData d;
  Prepare(options, options.multiSelect ? OFN_ALLOWMULTISELECT : 0, d);
  if (!Finished(GetOpenFileNameW(&d.ofn))) return std::nullopt;
  std::vector<std::string> paths;
  for (const auto& path : SplitDialogNames(d.names.data(), d.names.size()))
    paths.push_back(CheckedPath(path));
  if (paths.empty()) return std::nullopt;
  return paths;
}

std::optional<std::string> Win32Dialogs::SaveFile(const FileDialogOptions& options) {
  DialogData d;
  Prepare(options, 0, d);
  if (!Finished(GetSaveFileNameW(&d.ofn))) return std::nullopt;
  return CheckedPath(std::wstring(d.names.c_str()));
}

std::wstring DialogFilter(const std::string& filter) {
  std::wstring wide = ToWide(filter);
  std::vector<std::wstring> parts;
  std::size_t at = 0;
  while (!wide.empty()) {
    std::size_t bar = wide.find(L'|', at);
    parts.push_back(wide.substr(at, bar == std::wstring::npos ? std::wstring::npos : bar - at));
    if (bar == std::wstring::npos) break;
    at = bar + 1;
  }
  if (parts.size() % 2) parts.pop_back();
  std::wstring out;
  for (const auto& part : parts) {
    out += part;
    out += L'\0';
  }
  if (!out.empty()) out += L'\0';
  return out;
}

std::vector<std::wstring> SplitDialogNames(const wchar_t* buffer, std::size_t size) {
  std::vector<std::wstring> parts;
  std::size_t at = 0;
  while (at < size && buffer[at] != L'\0') {
    std::size_t end = at;
    while (end < size && buffer[end] != L'\0') ++end;
    parts.emplace_back(buffer + at, end - at);
    at = end + 1;
  }
  if (parts.size() <= 1) return parts;
  std::wstring folder = parts[0];
  if (folder.back() != L'\\') folder += L'\\';
  std::vector<std::wstring> paths;
  for (std::size_t i = 1; i < parts.size(); ++i) paths.push_back(folder + parts[i]);
  return paths;
}

}  // namespace orvella::platform
