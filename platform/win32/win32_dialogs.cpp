/*
 * Shows message boxes, file dialogs and a progress window, turning the callers' Windows-1251 text
 * to UTF-16 on the way in. OpenFiles and SaveFile both go through Run, which fills the system's
 * structure and shows the dialog again with a larger buffer as long as the chosen names do not
 * fit. The raw buffer is then cut into paths, which CheckedPath narrows. The progress window keeps
 * the active window disabled for as long as its object lives, so the caller must destroy that
 * object to get input back.
 */
#include "platform/win32/win32_dialogs.h"

#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>
#include <cderr.h>

#include <algorithm>
#include <cstdint>

#include "common/error.h"
#include "platform/win32/cp1251.h"

namespace orvella::platform {

namespace {

// An index the filter has no entry for (one kept from a dialog with more
// choices) shows the first; the kept index itself changes only on OK.
int ShownFilterIndex(const FileDialogOptions& options) {
  // "A|*.a|B|*.b" has three bars: (3 + 1) / 2 = 2 entries. An empty filter has none, so the answer
  // is 1.
  int entries = static_cast<int>(std::count(options.filter.begin(), options.filter.end(), '|') + 1) / 2;
  return options.filterIndex >= 1 && options.filterIndex <= entries ? options.filterIndex : 1;
}

std::string CheckedPath(const std::wstring& path) {
  if (auto narrow = TryPathFromWide(path)) return *narrow;
  throw Error("Путь к файлу \"" + FromWideLossy(path) +
              "\" содержит символы, которых нет в кодировке Windows-1251. "
              "Выберите другой файл или переименуйте его.");
}

bool ShowSystemDialog(OPENFILENAMEW& dialog, bool save, unsigned long& error) {
  if (save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog)) return true;
  error = CommDlgExtendedError();
  return false;
}

}  // namespace

namespace {

// Holds the progress dialog, the disabled owner and the COM initialisation together, so that the
// destructor undoes them even when the work throws.
class ShellProgress : public ProgressWindow {
 public:
  ShellProgress(const std::string& title, const std::string& text) {
    // S_FALSE, given when COM already runs on the thread, counts as success and needs its own
    // CoUninitialize; a refusal because of another threading model must not get one.
    initialised_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    if (FAILED(CoCreateInstance(CLSID_ProgressDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IProgressDialog,
                                reinterpret_cast<void**>(&dialog_)))) {
      // Without the shell's object the work still goes on: no owner is disabled, Update only
      // paints and Cancelled answers false.
      dialog_ = nullptr;
      return;
    }
    dialog_->SetTitle(ToWide(title).c_str());
    dialog_->SetLine(1, ToWide(text).c_str(), FALSE, nullptr);
    dialog_->SetCancelMsg(L"Отмена...", nullptr);
    // The owner takes no input meanwhile: clicks queued for it would run
    // once the work is done.
    owner_ = GetActiveWindow();
    if (owner_) EnableWindow(owner_, FALSE);
    dialog_->StartProgressDialog(owner_, nullptr, PROGDLG_NORMAL | PROGDLG_AUTOTIME, nullptr);
  }
  // The interface is released before CoUninitialize, which may unload the code behind it.
  ~ShellProgress() override {
    if (dialog_) {
      dialog_->StopProgressDialog();
      dialog_->Release();
    }
    if (owner_) {
      EnableWindow(owner_, TRUE);
      SetActiveWindow(owner_);
    }
    if (initialised_) CoUninitialize();
  }
  // Only WM_PAINT is asked for, so queued input and commands wait until the work is done.
  void Update(std::uint64_t done, std::uint64_t total) override {
    if (dialog_) dialog_->SetProgress64(done, total);
    // The caller's windows keep painting while it works.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&msg);
  }
  bool Cancelled() override { return dialog_ && dialog_->HasUserCancelled(); }

 private:
  IProgressDialog* dialog_ = nullptr;
  HWND owner_ = nullptr;
  bool initialised_ = false;
};

}  // namespace

std::unique_ptr<ProgressWindow> Win32Dialogs::ShowProgress(const std::string& title, const std::string& text) {
  return std::make_unique<ShellProgress>(title, text);
}

Win32Dialogs::Win32Dialogs(std::size_t nameBuffer, ShowFileDialog show)
    : nameBuffer_(nameBuffer), show_(show ? std::move(show) : ShowFileDialog(ShowSystemDialog)) {}

MessageAnswer Win32Dialogs::Message(const std::string& title, const std::string& text,
                                    MessageIcon icon, MessageButtons buttons) {
  const bool yesNo = buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoDefaultNo;
  UINT flags = yesNo ? MB_YESNO : MB_OK;
  if (buttons == MessageButtons::YesNoDefaultNo) flags |= MB_DEFBUTTON2;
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
  // For a question, whatever is not IDYES counts as No, the 0 of a box that failed included.
  if (answer == IDYES) return MessageAnswer::Yes;
  if (yesNo) return MessageAnswer::No;
  return MessageAnswer::Ok;
}

unsigned long DialogFlags(const FileDialogOptions& options, bool save) {
  // The current directory stays put: the programs' relative paths mean the
  // same after a dialog as before it.
  DWORD flags = OFN_EXPLORER | OFN_NOCHANGEDIR;
  if (options.multiSelect && !save) flags |= OFN_ALLOWMULTISELECT;
  if (options.fileMustExist) flags |= OFN_FILEMUSTEXIST;
  if (options.pathMustExist) flags |= OFN_PATHMUSTEXIST;
  if (options.overwritePrompt) flags |= OFN_OVERWRITEPROMPT;
  if (options.hideReadOnly) flags |= OFN_HIDEREADONLY;
  if (options.resizable) flags |= OFN_ENABLESIZING;
  return flags;
}

std::optional<std::wstring> Win32Dialogs::Run(FileDialogOptions& options, bool save) {
  // The dialog structure holds bare pointers to these strings, so they live outside the loop and
  // stay unchanged while it is shown.
  std::wstring title = ToWide(options.title);
  std::wstring filter = DialogFilter(options.filter);
  std::wstring folder = ToWide(options.initialFolder);
  std::wstring defaultExt = ToWide(options.defaultExt);
  // The dialog wants the extension without its dot: ".txt" becomes "txt".
  if (!defaultExt.empty() && defaultExt[0] == L'.') defaultExt.erase(0, 1);
  std::wstring name = ToWide(options.fileName);
  std::size_t size = std::max<std::size_t>(nameBuffer_, name.size() + 2);
  showings_ = 0;
  for (;;) {
    std::wstring names(size, L'\0');
    name.copy(names.data(), name.size());
    OPENFILENAMEW o = {};
    o.lStructSize = sizeof o;
    o.hwndOwner = GetActiveWindow();
    o.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    o.nFilterIndex = static_cast<DWORD>(ShownFilterIndex(options));
    o.lpstrFile = names.data();
    o.nMaxFile = static_cast<DWORD>(names.size());
    o.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    o.lpstrTitle = title.empty() ? nullptr : title.c_str();
    o.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
    o.Flags = DialogFlags(options, save);
    ++showings_;
    unsigned long code = 0;
    if (show_(o, save, code)) {
      options.filterIndex = static_cast<int>(o.nFilterIndex);
      // The whole buffer goes back, since with several files the names after the first NUL matter
      // too.
      return names;
    }
    if (code == 0) return std::nullopt;
    if (code != FNERR_BUFFERTOOSMALL)
      throw Error("Не удалось показать окно выбора файла (ошибка " + std::to_string(code) + ").");
    // The first character holds the size wanted; it is only 16 bits wide, so
    // a larger need shows up as less than it is: then at least double.
    std::size_t wanted = static_cast<std::uint16_t>(names[0]);
    // With 65536 characters offered and 70000 wanted, the first one reads 70000 - 65536 = 4464,
    // and doubling gives 131072. With 100 offered and 300 wanted, 302 wins over 200.
    size = std::max(wanted + 2, size * 2);
  }
}

std::optional<std::vector<std::string>> Win32Dialogs::OpenFiles(FileDialogOptions& options) {
  auto names = Run(options, false);
  if (!names) return std::nullopt;
  std::vector<std::string> paths;
  // One path that cannot be held makes CheckedPath throw, and the whole selection is lost with it.
  for (const auto& path : SplitDialogNames(names->data(), names->size()))
    paths.push_back(CheckedPath(path));
  if (paths.empty()) return std::nullopt;
  return paths;
}

std::optional<std::string> Win32Dialogs::SaveFile(FileDialogOptions& options) {
  auto names = Run(options, true);
  if (!names) return std::nullopt;
  // c_str() cuts the zero-filled buffer at its first NUL; the zeros would otherwise become part of
  // the path.
  return CheckedPath(std::wstring(names->c_str()));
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
  // A bar at the end leaves an empty last part: "A|*.a|" gives three, and the odd one goes.
  if (parts.size() % 2) parts.pop_back();
  std::wstring out;
  for (const auto& part : parts) {
    out += part;
    out += L'\0';
  }
  // An empty filter stays empty, which Run passes on as a null pointer.
  if (!out.empty()) out += L'\0';
  return out;
}

std::vector<std::wstring> SplitDialogNames(const wchar_t* buffer, std::size_t size) {
  std::vector<std::wstring> parts;
  std::size_t at = 0;
  // An empty string ends the list; size guards against a buffer with no closing NUL.
  while (at < size && buffer[at] != L'\0') {
    std::size_t end = at;
    while (end < size && buffer[end] != L'\0') ++end;
    parts.emplace_back(buffer + at, end - at);
    at = end + 1;
  }
  if (parts.size() <= 1) return parts;
  std::wstring folder = parts[0];
  // The root of a drive, "C:\", already ends in a backslash and must not get a second one. No part
  // is empty, so back() is valid.
  if (folder.back() != L'\\') folder += L'\\';
  std::vector<std::wstring> paths;
  for (std::size_t i = 1; i < parts.size(); ++i) paths.push_back(folder + parts[i]);
  return paths;
}

}  // namespace orvella::platform
