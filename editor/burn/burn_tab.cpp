// The burn folder tab: choosing the folder, keeping the disc label clean,
// the check, filling the folder with the bank's copies, the player, the disc
// menu file and the autorun file; the folder as a disc image; and the
// preview, which the player shows from a fresh temporary folder the editor
// removes when it ends (or the next editor, when this one could not).

#include "editor/burn/burn_tab.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/disc_folder_files.h"
#include "common/error.h"
#include "common/sizes.h"
#include "common/text.h"
#include "editor/dialogs/burn_check_form.h"
#include "platform/disc_image.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "ui/application.h"

namespace orvella::editor {

namespace {


std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r";
  return text;
}



// "C:" or "\\server\share": two folders on one volume share its free space.
std::string Volume(const std::string& path) {
  if (path.rfind("\\\\", 0) == 0) {
    std::size_t server = path.find('\\', 2);
    std::size_t share = server == std::string::npos ? server : path.find('\\', server + 1);
    return platform::FoldPathCase(path.substr(0, share));
  }
  return platform::FoldPathCase(path.substr(0, 2));
}

std::string WithoutBackslash(std::string folder) {
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  return folder;
}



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

BurnTab::BurnTab(ui::Application& app, BurnControls controls, Services& services, DocumentState& document,
                 const Design& design, FileBank& bank, ui::PictureCache& pictures, TBurnCheckForm*& checkForm,
                 platform::FileDialogOptions& imageDialog, ProjectSource project, std::function<void()> refresh)
    : app_(app),
      path_(controls.path),
      label_(controls.label),
      disc_(controls.disc),
      background_(controls.background),
      services_(services),
      document_(document),
      design_(design),
      bank_(bank),
      pictures_(pictures),
      checkForm_(checkForm),
      imageDialog_(imageDialog),
      project_(std::move(project)),
      refresh_(std::move(refresh)) {}

std::vector<std::string> BurnTab::BurnFindings() {
  platform::Files& files = services_.files;
  BurnFacts facts;
  for (int i = 0; i < bank_.Count(); ++i) {
    BankFileFacts f{bank_.Path(i), files.FileExists(bank_.Path(i)), 0};
    if (f.exists) {
      // One that cannot be measured is copied as well as the shell can.
      try {
        f.size = static_cast<std::uint64_t>(files.FileLength(f.path));
      } catch (const Error&) {
      }
    }
    facts.bank.push_back(std::move(f));
  }
  ProjectData project = project_.project();
  facts.label = label_.Text();
  // The menu file is never longer than the project file.
  facts.ownFilesSize = services_.playerImage.size() + WriteProject(project).size() + AutoRunInf(facts.label).size();
  facts.buttons = std::move(project.buttons);
  facts.pages = std::move(project.pages);
  facts.firstPageName = std::move(project.firstPageName);
  // The same order as the project's buttons: back-most first.
  for (const auto& [slot, rank] : design_.CurrentStacking()) {
    const TImg& s = design_[slot];
    const ui::Rect shown = s.ActiveImage->Bounds().Union(s.InactiveImage->Bounds());
    facts.buttonSizes.push_back({shown.width, shown.height});
  }
  for (int i = 0; i < MaxButtons; ++i) {
    const std::string& file = design_.PlaceholderFile(i);
    if (!file.empty() && files.FileExists(file)) facts.undecodable.emplace_back(*design_.ButtonState(i), file);
  }
  // The disc gets the file's background, also one the editor could not
  // show: its own size, or that it does not decode.
  const BackgroundPicture& background = document_.Background();
  facts.background = background.DiscFile();
  facts.backgroundWidth = background.width;
  facts.backgroundHeight = background.height;
  if (background.keptLine && files.FileExists(*background.keptLine)) {
    try {
      ui::PicturePtr kept = pictures_.Load(*background.keptLine);
      facts.backgroundWidth = kept->width;
      facts.backgroundHeight = kept->height;
    } catch (const Error&) {
      facts.backgroundUnreadable = true;
    }
  }
  const int disc = disc_.ItemIndex();
  facts.disc = kDiscKinds[disc >= 0 && disc < static_cast<int>(std::size(kDiscKinds)) ? disc : kDefaultDiscKind];
  facts.fileExists = [&files](const std::string& path) { return files.FileExists(path); };
  // The menu is the background picture's size (the design area may be
  // larger: the window has its minimum), else the size the line gives.
  const bool picture = facts.backgroundWidth > 0 && facts.backgroundHeight > 0;
  facts.menuWidth = picture ? facts.backgroundWidth : background_.Width();
  facts.menuHeight = picture ? facts.backgroundHeight : background_.Height();
  facts.staleData = StaleData();
  return CheckBurn(facts);
}

std::vector<std::string> BurnTab::StaleData() {
  platform::Files& files = services_.files;
  if (TargetFolder.empty()) return {};
  const std::string data = TargetFolder + std::string(kDataFolderName);
  if (!files.FolderExists(data)) return {};
  try {
    return StaleDataFiles(files.ListFiles(data), bank_.Paths());
  } catch (const Error&) {
    // What cannot be listed is left alone, as before.
    return {};
  }
}

void BurnTab::DiscChosen() {
  services_.registry.WriteSetting(kDiscSetting, kDiscKinds[disc_.ItemIndex()].setting);
}

void BurnTab::Check() {
  // What would stop the preparation comes first: all is never well then.
  std::vector<std::string> findings = BurnRefusals(Readiness());
  std::vector<std::string> more = BurnFindings();
  findings.insert(findings.end(), more.begin(), more.end());
  // The image is meant to go beside the folder.
  more = ImageFindings(TargetFolder.empty() ? std::string() : platform::ExtractFilePath(TargetFolder.substr(0, TargetFolder.size() - 1)));
  findings.insert(findings.end(), more.begin(), more.end());
  if (findings.empty()) {
    services_.dialogs.Message(app_.Title(), "Всё в порядке: из папки получится рабочий диск.",
                              platform::MessageIcon::Information, platform::MessageButtons::Ok);
  } else if (checkForm_) {
    checkForm_->Prepare(findings, false);
    checkForm_->ShowModal();
  }
}

void BurnTab::ChooseFolder() {
  std::optional<std::string> folder = services_.shell.ChooseFolder("Выберите папку");
  if (!folder || folder->empty()) return;
  // A drive's root comes with its backslash already.
  TargetFolder = folder->back() == '\\' ? *folder : *folder + "\\";
  path_.SetText(TargetFolder);
  Remember(kProjectBurnFolderSetting, TargetFolder);
  refresh_();
}

std::string BurnTab::ProjectSetting(const char* prefix) {
  const std::string file = project_.workFile();
  if (file.empty() || !services_.files.FileExists(file)) return "";
  return prefix + platform::FoldPathCase(file);
}

void BurnTab::Remember(const char* prefix, const std::string& folder) {
  const std::string name = ProjectSetting(prefix);
  if (name.empty()) return;
  try {
    services_.registry.WriteSetting(name, folder);
  } catch (const Error&) {
    // Only a convenience: the folder is chosen, the next opening asks again.
  }
}

void BurnTab::ProjectOpened() {
  const std::string burn = ProjectSetting(kProjectBurnFolderSetting);
  if (burn.empty()) return;
  const std::string target = services_.registry.ReadSetting(burn);
  if (!target.empty() && target.back() == '\\' && services_.files.FolderExists(target)) {
    TargetFolder = target;
    path_.SetText(TargetFolder);
  }
  // Another project's image folder would only mislead: none starts beside
  // the burn folder.
  const std::string image = services_.registry.ReadSetting(ProjectSetting(kProjectImageFolderSetting));
  imageDialog_.initialFolder = !image.empty() && services_.files.FolderExists(image) ? image : std::string();
  refresh_();
}

void BurnTab::LabelChanged() {
  std::string clean = CleanDiscLabel(label_.Text());
  if (clean == label_.Text()) return;
  // One character for one: the caret and selection stay where the user left
  // them. Setting the text comes back here once and finds nothing to replace.
  const ui::EditSelection where = label_.Selection();
  label_.SetText(clean);
  label_.SetSelection(where);
  // Said once a run, beside the edit, where the user looks while typing.
  if (label_.Tip().empty()) label_.ShowTip(kDiscLabelTip);
}

BurnReadiness BurnTab::Readiness() {
  return GatherBurnReadiness(services_.files, TargetFolder, project_.workFile(), document_.Modified, document_.OpenFailed(),
                             !services_.playerImage.empty(), [this] { return project_.read(project_.workFile()); });
}

void BurnTab::Prepare() {
  platform::Files& files = services_.files;
  // Everything that can be refused is settled before the folder is touched,
  // so a project that cannot be read leaves no half-made disc behind. The
  // disc menu is derived from the file, so the file must read whole, exactly
  // as Open reads it: a disc whose menu the player rejects is worse than no
  // disc.
  const BurnReadiness readiness = Readiness();
  if (const std::vector<BurnStop> stops = BurnStops(readiness); !stops.empty()) {
    if (stops.front() == BurnStop::NoFolder) return;
    const bool unsaved = std::ranges::any_of(
        stops, [](BurnStop s) { return s == BurnStop::NoProjectFile || s == BurnStop::Unsaved; });
    if (unsaved) {
      services_.dialogs.Message("Error", kSaveBeforeBurn, platform::MessageIcon::Error, platform::MessageButtons::Ok);
      return;
    }
    throw Error(BurnStopMessage(stops.front(), readiness));
  }
  const std::string& target = TargetFolder;
  const std::vector<std::string> menus = DeriveDiscMenus(project_.read(project_.workFile()));
  if (auto findings = BurnFindings(); !findings.empty()) {
    bool goOn = false;
    if (checkForm_) {
      checkForm_->Prepare(findings, true);
      goOn = checkForm_->ShowModal() == ui::mrOk;
    } else {
      goOn = services_.dialogs.Message("Warning", Joined(findings) + "\rВсе равно подготовить папку?",
                                       platform::MessageIcon::Warning,
                                       platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes;
    }
    if (!goOn) return;
  }
  // Earlier copies the bank no longer holds go only on the user's word: the
  // folder may hold files the user put there.
  if (const std::vector<std::string> stale = StaleData(); !stale.empty()) {
    if (services_.dialogs.Message(app_.Title(), StaleDataQuestion(stale), platform::MessageIcon::Warning,
                                  platform::MessageButtons::YesNoDefaultNo) == platform::MessageAnswer::Yes) {
      std::string kept;
      for (const std::string& path : stale) {
        if (!files.RemoveFile(path)) kept += "\r" + path;
      }
      if (!kept.empty())
        services_.dialogs.Message(app_.Title(), "Эти файлы не удалось удалить, они останутся на диске:" + kept,
                                  platform::MessageIcon::Warning, platform::MessageButtons::Ok);
    }
  }
  std::vector<std::string> bank;
  for (int i = 0; i < bank_.Count(); ++i) {
    if (files.FileExists(bank_.Path(i))) bank.push_back(bank_.Path(i));
  }

  const std::string data = target + std::string(kDataFolderName);
  // One level only: a target folder that has gone was refused above.
  if (!files.FolderExists(data)) files.CreateFolder(data);
  // The shell reports its own errors; the rest of the folder is made anyway.
  if (!bank.empty()) services_.shell.CopyFiles(bank, data);
  files.WriteAll(target + std::string(kPlayerFileName), services_.playerImage);
  for (std::size_t page = 0; page < menus.size(); ++page)
    files.WriteAll(target + DiscMenuFileName(static_cast<int>(page) + 1), menus[page]);
  files.WriteAll(target + std::string(kAutoRunFileName), AutoRunInf(label_.Text()));
  // A folder chosen before the project had its file is its folder now.
  Remember(kProjectBurnFolderSetting, target);
  refresh_();
  services_.shell.Open("Open", target, "", "", platform::ShowCommand::Normal);
}

bool BurnTab::ImageReady() {
  if (TargetFolder.empty()) return false;
  platform::Files& files = services_.files;
  const std::string& t = TargetFolder;
  return files.FileExists(t + std::string(kPlayerFileName)) && files.FileExists(t + std::string(kDiscMenuFileName)) &&
         files.FileExists(t + std::string(kAutoRunFileName)) && files.FolderExists(t + std::string(kDataFolderName));
}

std::vector<std::string> BurnTab::ImageFindings(const std::string& imageFolder) {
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
  added.reserve(bank_.Count() + 2);
  added.push_back({std::string(kDataFolderName), "", 0, true});
  for (int i = 0; i < bank_.Count(); ++i) {
    const std::string path = bank_.Path(i);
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
      space.sameVolume = !space.temporaryFolder.empty() && Volume(space.temporaryFolder) == Volume(imageFolder);
    }
  }
  return CheckImage(label_.Text(), plan, space);
}

void BurnTab::SaveImage() {
  if (!services_.images) return;
  refresh_();
  if (!ImageReady()) {
    throw Error(TargetFolder.empty()
                    ? std::string("Папка для записи не выбрана. Выберите её и подготовьте кнопкой \"Копировать файлы в папку\".")
                    : "В папке " + TargetFolder + " нет всего, что нужно диску (" + std::string(kPlayerFileName) + ", " +
                          std::string(kDiscMenuFileName) + ", " + std::string(kAutoRunFileName) + ", папка " +
                          std::string(kDataFolderName) + "). Подготовьте её кнопкой \"Копировать файлы в папку\".");
  }
  platform::Files& files = services_.files;
  const std::string folder = WithoutBackslash(TargetFolder);
  if (imageDialog_.initialFolder.empty()) imageDialog_.initialFolder = platform::ExtractFilePath(folder);
  imageDialog_.fileName = (label_.Text().empty() ? std::string("Orvella") : label_.Text()) + ".iso";
  std::optional<std::string> path = services_.dialogs.SaveFile(imageDialog_);
  if (!path) return;
  imageDialog_.initialFolder = platform::ExtractFilePath(*path);
  Remember(kProjectImageFolderSetting, imageDialog_.initialFolder);
  // An image inside the folder would go onto the next image of it.
  if (platform::SamePath(platform::ExtractFilePath(*path).substr(0, TargetFolder.size()), TargetFolder))
    throw Error("Образ диска нельзя сохранить в саму папку для записи " + TargetFolder +
                ": он попал бы на следующий диск. Выберите другую папку.");

  const platform::ImagePlan plan = platform::PlanImage(files, TargetFolder);
  platform::ImageSpace space;
  space.temporaryFolder = files.TemporaryFolder();
  space.temporaryFree = services_.images->FreeSpace(space.temporaryFolder);
  space.imageFolder = platform::ExtractFilePath(*path);
  space.imageFree = services_.images->FreeSpace(space.imageFolder);
  space.sameVolume = Volume(space.temporaryFolder) == Volume(space.imageFolder);
  std::vector<std::string> refusals = platform::ImageNameFindings(plan);
  std::vector<std::string> room = platform::ImageSpaceFindings(plan, space);
  refusals.insert(refusals.end(), room.begin(), room.end());
  if (!refusals.empty()) {
    std::string text = "Образ диска не сохранён.";
    for (const std::string& line : refusals) text += "\r" + line;
    throw Error(text);
  }

  std::unique_ptr<platform::ProgressWindow> progress;
  if (plan.dataBytes >= kImageProgressFrom)
    progress = services_.dialogs.ShowProgress("Сохранение образа диска", "Образ папки " + folder + " сохраняется в " + *path);
  const bool made = services_.images->Write(plan, label_.Text(), *path, [&progress](std::uint64_t done, std::uint64_t total) {
    if (!progress) return true;
    progress->Update(done, total);
    return !progress->Cancelled();
  });
  progress.reset();
  if (!made) return;
  const std::uint64_t size = static_cast<std::uint64_t>(files.FileLength(*path));
  services_.dialogs.Message(app_.Title(),
                            "Образ диска сохранён: " + *path + "\rРазмер образа: " + Grouped(size) + " байт" +
                                (size >= (1u << 20) ? " (" + MegabytesOrGigabytes(size) + ")" : std::string()) +
                                ".\rМетка образа: \"" + platform::ImageLabel(label_.Text()) + "\"." +
                                "\rЧтобы записать его на диск, выберите в его контекстном меню \"Записать образ "
                                "диска\"; чтобы открыть как диск, \"Подключить\".",
                            platform::MessageIcon::Information, platform::MessageButtons::Ok);
}

void BurnTab::RemoveLeftPreviewFolders() {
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

void BurnTab::Preview() {
  const ProjectData project = project_.project();
  bool anyButton = !project.buttons.empty();
  for (const ProjectPage& page : project.pages) anyButton = anyButton || !page.buttons.empty();
  if (!anyButton) {
    // The player would only say that no button was made, and end.
    services_.dialogs.Message(app_.Title(), "В меню нет ни одной кнопки. Добавьте кнопку, чтобы посмотреть меню.",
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
  // Every page: the player follows the links as on the disc.
  const std::vector<std::string> menus = PreviewMenus(project);
  for (std::size_t i = 0; i < menus.size(); ++i)
    files.WriteAll(folder + DiscMenuFileName(static_cast<int>(i) + 1), menus[i]);
  if (!services_.shell.Open("Open", folder + std::string(kPlayerFileName), std::string(kPreviewSwitch), folder,
                           platform::ShowCommand::Normal))
    throw Error("Не удалось запустить программу меню " + folder + std::string(kPlayerFileName) + ".");
}

void BurnTab::RemovePreviewFolders() {
  // A preview's player still running keeps its own file; the rest goes.
  for (const std::string& folder : previewFolders_) services_.files.RemoveTree(folder);
  previewFolders_.clear();
}

}  // namespace orvella::editor
