// The burn folder as a disc image: what it needs before it is made, the
// save dialog, the progress and the final word.

#include <string>
#include <vector>

#include "common/disc_folder_files.h"
#include "common/error.h"
#include "common/sizes.h"
#include "common/text.h"
#include "editor/logic/burn_check.h"
#include "editor/main_window.h"
#include "platform/disc_image.h"
#include "platform/files.h"
#include "ui/application.h"

namespace orvella::editor {

namespace {

// "C:" or "\\server\share": two folders on one volume share its free space.
std::string Volume(const std::string& path) {
  // For "\\server\share\x" the search from position 2 finds the backslash at 8, the next one is at
  // 14, and the first 14 characters remain. With no further backslash the position is npos and the
  // whole path is taken.
  if (path.rfind("\\\\", 0) == 0) {
    std::size_t server = path.find('\\', 2);
    std::size_t share = server == std::string::npos ? server : path.find('\\', server + 1);
    return platform::FoldPathCase(path.substr(0, share));
  }
  return platform::FoldPathCase(path.substr(0, 2));
}

std::string WithoutBackslash(std::string folder) {
  // A root such as "C:\" has three characters and keeps its backslash, since "C:" alone means the
  // current folder of that drive.
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  return folder;
}

}  // namespace

// Names are appended to TargetFolder directly, so it has to end with a backslash. Only presence is
// checked here, not the contents of the files.
bool TMainForm::ImageReady() {
  if (TargetFolder.empty()) return false;
  platform::Files& files = services_.files;
  const std::string& t = TargetFolder;
  return files.FileExists(t + std::string(kPlayerFileName)) && files.FileExists(t + std::string(kDiscMenuFileName)) &&
         files.FileExists(t + std::string(kAutoRunFileName)) && files.FolderExists(t + std::string(kDataFolderName));
}

// Foretells what would stand in the way of an image, before the folder is prepared: it plans what
// is there now, adds what the preparation will copy and passes the sum to CheckImage. An empty
// imageFolder leaves the space at the destination out.
std::vector<std::string> TMainForm::ImageFindings(const std::string& imageFolder) {
  platform::Files& files = services_.files;
  platform::ImagePlan plan;
  if (!TargetFolder.empty() && files.FolderExists(TargetFolder)) {
    try {
      plan = platform::PlanImage(files, TargetFolder);
    } catch (const Error&) {
      // What cannot be listed now is told when the image is made.
    }
  }
  // What the preparation will add: the bank's copies and the own files.
  std::vector<platform::ImageEntry> added;
  added.reserve(BankCount() + 2);
  added.push_back({std::string(kDataFolderName), "", 0, true});
  for (int i = 0; i < BankCount(); ++i) {
    const std::string path = BankPath(i);
    // A bank file that is gone cannot be copied, so it is left out of the forecast. One whose
    // length cannot be read stays in with size 0, so that its name is still checked.
    if (!files.FileExists(path)) continue;
    std::uint64_t size = 0;
    try {
      size = static_cast<std::uint64_t>(files.FileLength(path));
    } catch (const Error&) {
    }
    added.push_back({std::string(kDataFolderName) + "\\" + Utf8FromCp1251(platform::ExtractFileName(path)),
                     Utf8FromCp1251(path), size, false});
  }
  added.push_back({std::string(kPlayerFileName), "", services_.playerImage.size(), false});
  platform::AddToPlan(plan, added);

  platform::ImageSpace space;
  if (services_.images) {
    try {
      space.temporaryFolder = files.TemporaryFolder();
      space.temporaryFree = services_.images->FreeSpace(space.temporaryFolder);
    } catch (const Error&) {
    }
    if (!imageFolder.empty()) {
      space.imageFolder = imageFolder;
      space.imageFree = services_.images->FreeSpace(imageFolder);
      // Compared only when the temporary folder is known; after a failure above, its empty path
      // would say nothing about the volume.
      space.sameVolume = !space.temporaryFolder.empty() && Volume(space.temporaryFolder) == Volume(imageFolder);
    }
  }
  return CheckImage(leLabel.Text(), plan, space);
}

void TMainForm::bImageClick(ui::Control&) {
  if (!services_.images) return;
  RefreshCommands();
  if (!ImageReady()) {
    throw Error(TargetFolder.empty()
                    ? std::string("Папка для записи не выбрана. Выберите её и подготовьте кнопкой \"Копировать файлы в папку\".")
                    : "В папке " + TargetFolder + " нет всего, что нужно диску (" + std::string(kPlayerFileName) + ", " +
                          std::string(kDiscMenuFileName) + ", " + std::string(kAutoRunFileName) + ", папка " +
                          std::string(kDataFolderName) + "). Подготовьте её кнопкой \"Копировать файлы в папку\".");
  }
  platform::Files& files = services_.files;
  const std::string folder = WithoutBackslash(TargetFolder);
  // Without its last backslash the burn folder counts as the last name in the path, so the dialog
  // first opens in the folder above it. Later it opens where the last image was put.
  if (ImageDialog.initialFolder.empty()) ImageDialog.initialFolder = platform::ExtractFilePath(folder);
  ImageDialog.fileName = (leLabel.Text().empty() ? std::string("Orvella") : leLabel.Text()) + ".iso";
  std::optional<std::string> path = services_.dialogs.SaveFile(ImageDialog);
  if (!path) return;
  ImageDialog.initialFolder = platform::ExtractFilePath(*path);
  // An image inside the folder would go onto the next image of it.
  if (platform::SamePath(platform::ExtractFilePath(*path).substr(0, TargetFolder.size()), TargetFolder))
    throw Error("Образ диска нельзя сохранить в саму папку для записи " + TargetFolder +
                ": он попал бы на следующий диск. Выберите другую папку.");

  // Planned afresh from the files on the disk. An Error passes out to the caller here, unlike in
  // ImageFindings, because an image must not be made from an incomplete list.
  const platform::ImagePlan plan = platform::PlanImage(files, TargetFolder);
  platform::ImageSpace space;
  space.temporaryFolder = files.TemporaryFolder();
  space.temporaryFree = services_.images->FreeSpace(space.temporaryFolder);
  space.imageFolder = platform::ExtractFilePath(*path);
  space.imageFree = services_.images->FreeSpace(space.imageFolder);
  space.sameVolume = Volume(space.temporaryFolder) == Volume(space.imageFolder);
  // Name and space problems are gathered before anything is written, so the user sees them
  // together in one message.
  std::vector<std::string> refusals = platform::ImageNameFindings(plan);
  std::vector<std::string> room = platform::ImageSpaceFindings(plan, space);
  refusals.insert(refusals.end(), room.begin(), room.end());
  if (!refusals.empty()) {
    std::string text = "Образ диска не сохранён.";
    for (const std::string& line : refusals) text += "\r" + line;
    throw Error(text);
  }

  // Stays null for a plan under kImageProgressFrom, so a small image is written without a window.
  // The callback below then returns true each time and the writing cannot be cancelled.
  std::unique_ptr<platform::ProgressWindow> progress;
  if (plan.dataBytes >= kImageProgressFrom)
    progress = services_.dialogs.ShowProgress("Сохранение образа диска", "Образ папки " + folder + " сохраняется в " + *path);
  // The callback's answer decides whether the writing goes on: false, after a press of Cancel,
  // asks Write to stop.
  const bool made = services_.images->Write(plan, leLabel.Text(), *path, [&progress](std::uint64_t done, std::uint64_t total) {
    if (!progress) return true;
    progress->Update(done, total);
    return !progress->Cancelled();
  });
  // The progress window is released before the message appears, and also when the writing was
  // given up.
  progress.reset();
  if (!made) return;
  const std::uint64_t size = static_cast<std::uint64_t>(files.FileLength(*path));
  // The larger unit is added only from 1048576 bytes on: an image of 700000 bytes is told in bytes
  // alone.
  services_.dialogs.Message(App().Title(),
                            "Образ диска сохранён: " + *path + "\rРазмер образа: " + Grouped(size) + " байт" +
                                (size >= (1u << 20) ? " (" + MegabytesOrGigabytes(size) + ")" : std::string()) +
                                ".\rМетка образа: \"" + platform::ImageLabel(leLabel.Text()) + "\"." +
                                "\rЧтобы записать его на диск, выберите в его контекстном меню \"Записать образ "
                                "диска\"; чтобы открыть как диск, \"Подключить\".",
                            platform::MessageIcon::Information, platform::MessageButtons::Ok);
}

}  // namespace orvella::editor
