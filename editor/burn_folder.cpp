// The burn folder tab: choosing the folder, keeping the disc label clean,
// and filling the folder with the bank's copies, the player, the disc menu
// file and the autorun file.

#include <map>
#include <string>
#include <vector>

#include "common/disc_folder_files.h"
#include "common/error.h"
#include "editor/main_window.h"
#include "platform/files.h"
#include "platform/shell.h"

namespace orvella::editor {

namespace {

// Bank files that would land on one name in Data: for each clashing name,
// its different files in bank order. Paths that differ only in letter case
// are one file, and no clash.
std::vector<std::vector<std::string>> SameNameClashes(const std::vector<std::string>& files) {
  std::map<std::string, std::vector<std::string>> byName;
  std::vector<std::string> order;
  for (const std::string& path : files) {
    std::string name = platform::FoldPathCase(platform::ExtractFileName(path));
    auto [it, added] = byName.try_emplace(name);
    if (added) order.push_back(name);
    bool known = false;
    for (const std::string& seen : it->second) known = known || platform::SamePath(seen, path);
    if (!known) it->second.push_back(path);
  }
  std::vector<std::vector<std::string>> clashes;
  for (const std::string& name : order) {
    if (byName[name].size() > 1) clashes.push_back(byName[name]);
  }
  return clashes;
}

std::string ClashQuestion(const std::vector<std::vector<std::string>>& clashes) {
  std::string text = "В банке файлов есть разные файлы с одинаковыми именами:\r";
  for (const auto& paths : clashes) {
    text += "\r";
    for (const std::string& path : paths) text += path + "\r";
  }
  text += "\rВ папке " + std::string(kDataFolderName) +
          " останется только один файл с таким именем, и кнопка может открыть не тот файл. "
          "Все равно продолжить?";
  return text;
}

}  // namespace

void TMainForm::sbBrowseDirClick(ui::Control&) {
  std::optional<std::string> folder = services_.shell.ChooseFolder("Выберите папку");
  if (!folder || folder->empty()) return;
  // A drive's root comes with its backslash already.
  TargetFolder = folder->back() == '\\' ? *folder : *folder + "\\";
  lePath.SetText(TargetFolder);
}

void TMainForm::leSubDirChange(ui::Control&) {
  std::string clean = CleanDiscLabel(leLabel.Text());
  // Setting the text comes back here once and finds nothing to replace.
  if (clean != leLabel.Text()) leLabel.SetText(clean);
}

void TMainForm::bDOkClick(ui::Control&) {
  if (TargetFolder.empty()) return;
  platform::Files& files = services_.files;
  if (!files.FileExists(WorkFile) || Modified) {
    services_.dialogs.Message("Error", "Перед формированием папки следует сохранить файл проекта.",
                              platform::MessageIcon::Error, platform::MessageButtons::Ok);
    return;
  }
  const std::string& target = TargetFolder;
  // Everything that can be refused is settled before the folder is touched,
  // so a project that cannot be read leaves no half-made disc behind.
  const std::string menu = DeriveDiscMenu(ReadProjectBytes(WorkFile));
  if (services_.playerImage.empty())
    throw Error("В редакторе нет программы меню (" + std::string(kPlayerFileName) +
                "): папка не подготовлена. Переустановите редактор.");
  std::vector<std::string> bank;
  for (int i = 0; i < BankCount(); ++i) {
    if (files.FileExists(BankPath(i))) bank.push_back(BankPath(i));
  }
  if (auto clashes = SameNameClashes(bank); !clashes.empty()) {
    if (services_.dialogs.Message("Warning", ClashQuestion(clashes), platform::MessageIcon::Warning,
                                  platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes)
      return;
  }

  const std::string data = target + std::string(kDataFolderName);
  if (!files.FolderExists(data)) {
    // One level only: a target folder that has gone is reported, not remade.
    if (!files.FolderExists(target)) throw Error("Папка " + target + " не найдена.");
    files.CreateFolder(data);
  }
  // The shell reports its own errors; the rest of the folder is made anyway.
  if (!bank.empty()) services_.shell.CopyFiles(bank, data);
  files.WriteAll(target + std::string(kPlayerFileName), services_.playerImage);
  files.WriteAll(target + std::string(kDiscMenuFileName), menu);
  files.WriteAll(target + std::string(kAutoRunFileName), AutoRunInf(leLabel.Text()));
  services_.shell.Open("Open", target, "", "", platform::ShowCommand::Normal);
}

}  // namespace orvella::editor
