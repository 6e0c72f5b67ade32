// The preview: the player shows the current design, saved or not, exactly
// as the disc will, without a burn folder. The player and a menu file that
// names the files where they lie go into a fresh temporary folder, which the
// editor removes when it ends, or the next editor when this one could not.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/disc_folder_files.h"
#include "common/error.h"
#include "common/text.h"
#include "editor/main_window.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "ui/application.h"

namespace orvella::editor {

namespace {

constexpr std::string_view kPreviewFolderName = "Orvella preview ";

// "...\Orvella preview 12\": a folder that some preview of ours made.
bool IsPreviewFolder(const std::string& folder) {
  const std::string name = platform::ExtractFileName(folder.substr(0, folder.size() - 1));
  if (name.size() <= kPreviewFolderName.size() ||
      !SameTextIgnoringCase(std::string_view(name).substr(0, kPreviewFolderName.size()), kPreviewFolderName))
    return false;
  return std::all_of(name.begin() + kPreviewFolderName.size(), name.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void TMainForm::RemoveLeftPreviewFolders() {
  platform::Files& files = services_.files;
  std::vector<std::string> folders;
  try {
    folders = files.ListFolders(files.TemporaryFolder());
  } catch (const Error&) {
    // Nothing to tidy up is worth a message at start; a preview says why.
    return;
  }
  for (const std::string& folder : folders) {
    if (!IsPreviewFolder(folder)) continue;
    // A running player holds its own file: its folder stays whole, so the
    // player never loses its menu file half-way through.
    const std::string player = folder + std::string(kPlayerFileName);
    if (!files.RemoveFile(player)) continue;
    files.RemoveTree(folder);
  }
}

void TMainForm::file_previewClick(ui::Control&) {
  bool anyButton = false;
  for (int i = 0; i < MaxButtons && !anyButton; ++i) anyButton = buttonTable[i].InUse();
  if (!anyButton) {
    // The player would only say that no button was made, and end.
    services_.dialogs.Message(App().Title(), "В меню нет ни одной кнопки. Добавьте кнопку, чтобы посмотреть меню.",
                              platform::MessageIcon::Information, platform::MessageButtons::Ok);
    return;
  }
  if (services_.playerImage.empty())
    throw Error("В редакторе нет программы меню (" + std::string(kPlayerFileName) +
                "), показать меню нечем. Переустановите редактор.");
  platform::Files& files = services_.files;
  const std::string temporary = files.TemporaryFolder();
  std::string folder;
  // A fresh folder each time: an earlier preview's player may still run
  // from its own.
  for (int n = 1; folder.empty() || files.FolderExists(folder) || files.FileExists(folder); ++n)
    folder = temporary + std::string(kPreviewFolderName) + std::to_string(n) + "\\";
  files.CreateFolder(folder);
  previewFolders_.push_back(folder);
  files.WriteAll(folder + std::string(kPlayerFileName), services_.playerImage);
  files.WriteAll(folder + std::string(kDiscMenuFileName), PreviewMenu(CurrentProject()));
  if (!services_.shell.Open("Open", folder + std::string(kPlayerFileName), std::string(kPreviewSwitch), folder,
                           platform::ShowCommand::Normal))
    throw Error("Не удалось запустить программу меню " + folder + std::string(kPlayerFileName) + ".");
}

}  // namespace orvella::editor
