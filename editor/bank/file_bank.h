#pragma once
// The file bank: the list of files that go on the disc, their sizes and the
// total line. The list view is the bank's one store; FileBank is its
// behaviour, and what the rest of the editor asks of the bank.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/document/design.h"
#include "editor/document/document_state.h"
#include "editor/document/services.h"
#include "platform/dialogs.h"
#include "ui/list_view.h"
#include "ui/static_text.h"

namespace orvella::editor {

// The user's last choices in the bank's open dialog: the filter (its
// number) and the folder.
inline constexpr const char* kBankFilterSetting = "BankFilter";
inline constexpr const char* kBankFolderSetting = "BankFolder";

class FileBank {
 public:
  // projectFolder: the project file's folder, "" while it is untitled.
  FileBank(ui::ListView& list, ui::StaticText& total, Services& services, DocumentState& document,
           const Design& design, platform::FileDialogOptions& openDialog,
           std::function<std::string()> projectFolder);

  int Count() const { return list_.Count(); }
  const std::string& Path(int index) const { return list_.Row(index).caption; }
  // The paths in list order: what the dialogs are given of the bank.
  std::vector<std::string> Paths() const;

  void AddFile(const std::string& path);
  std::uint64_t GetFileSiz(const std::string& path);
  void ReBuildList();
  // AddFile for each path, then one ReBuildList.
  void AddFiles(const std::vector<std::string>& paths);
  void InitOpenDialog(std::uint8_t selector);
  // "Добавить": the open dialog, then the files chosen. The dialog shows
  // the filter and the folder the user chose last; the first time, the
  // project's folder, else the user's videos folder for films.
  void AddChosen();
  // "Другая картинка...": the open dialog for one picture, in the folder
  // the bank's dialog used last (else the project's); the file chosen, or
  // nothing. The bank is not changed.
  std::optional<std::string> ChoosePicture();
  // Whether a row holds this path (letter case aside).
  bool Holds(const std::string& path) const;
  // Files dropped from the shell: a folder adds its own files in name order.
  void AddDropped(const std::vector<std::string>& paths);
  // "Удалить": the selected rows; asks first when the menu uses one of them.
  void DeleteSelected();
  // Removes the rows of missing files, asking as "Удалить" does when the
  // menu uses one of them.
  void RemoveMissing();
  // The selected row's file opened by the shell.
  void OpenSelected();
  // Delete removes the selected rows.
  void KeyDown(ui::Key& key, ui::ShiftState shift);

  // What the menu uses of these files, one line each: "<file> открывает
  // кнопка «…» в точке (x, y)", a button's picture, its program, the
  // background.
  std::vector<std::string> UsesOf(const std::vector<std::string>& paths) const;
  // The rows of these paths go, and the total is made again.
  void RemoveRows(const std::vector<std::string>& paths);
  // The rows are exactly the listed paths, repeats dropped.
  bool HoldsExactly(const std::vector<std::string>& listed) const;

  // The number texts with the user's separators: a size ("" for 0), a size
  // read back (separators, blanks and 0xA0 dropped; anything else reads as
  // 0), the total line.
  std::string SizeText(std::uint64_t size) const;
  std::uint64_t ReadSizeText(std::string_view text) const;
  std::string TotalText(std::uint64_t total) const;

 private:
  // True when nothing the menu uses is among the paths or the user said Yes
  // to the question naming the uses.
  bool MayRemove(const std::vector<std::string>& paths);

  ui::ListView& list_;
  ui::StaticText& total_;
  Services& services_;
  DocumentState& document_;
  const Design& design_;
  platform::FileDialogOptions& openDialog_;
  std::function<std::string()> projectFolder_;
};

}  // namespace orvella::editor
