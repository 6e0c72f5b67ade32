// The preview: the player shows the current design, saved or not, exactly
// as the disc will, without a burn folder. The player and a menu file that
// names the files where they lie go into a fresh temporary folder, which the
// editor removes when it ends.

#include <string>

#include "common/disc_folder_files.h"
#include "common/error.h"
#include "editor/main_window.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "ui/application.h"

namespace orvella::editor {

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
    folder = temporary + "Orvella preview " + std::to_string(n) + "\\";
  files.CreateFolder(folder);
  previewFolders_.push_back(folder);
  files.WriteAll(folder + std::string(kPlayerFileName), services_.playerImage);
  files.WriteAll(folder + std::string(kDiscMenuFileName), PreviewMenu(CurrentProject()));
  if (!services_.shell.Open("Open", folder + std::string(kPlayerFileName), std::string(kPreviewSwitch), folder,
                           platform::ShowCommand::Normal))
    throw Error("Не удалось запустить программу меню " + folder + std::string(kPlayerFileName) + ".");
}

}  // namespace orvella::editor
