// The burn folder tab: choosing the folder, keeping the disc label clean,
// and filling the folder with the bank's copies, the player, the disc menu
// file and the autorun file.

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "common/disc_folder_files.h"
#include "common/error.h"
#include "editor/logic/burn_check.h"
#include "editor/dialogs/burn_check_form.h"
#include "editor/main_window.h"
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

}  // namespace

std::vector<std::string> TMainForm::BurnFindings() {
  platform::Files& files = services_.files;
  BurnFacts facts;
  for (int i = 0; i < BankCount(); ++i) {
    BankFileFacts f{BankPath(i), files.FileExists(BankPath(i)), 0};
    if (f.exists) {
      // One that cannot be measured is copied as well as the shell can.
      try {
        f.size = static_cast<std::uint64_t>(files.FileLength(f.path));
      } catch (const Error&) {
      }
    }
    facts.bank.push_back(std::move(f));
  }
  ProjectData project = CurrentProject();
  facts.label = leLabel.Text();
  // The menu file is never longer than the project file.
  facts.ownFilesSize = services_.playerImage.size() + WriteProject(project).size() + AutoRunInf(facts.label).size();
  facts.buttons = std::move(project.buttons);
  facts.pages = std::move(project.pages);
  facts.firstPageName = std::move(project.firstPageName);
  // The same order as the project's buttons: back-most first.
  for (const auto& [slot, rank] : CurrentStacking()) {
    const TImg& s = buttonTable[slot];
    const ui::Rect shown = s.ActiveImage->Bounds().Union(s.InactiveImage->Bounds());
    facts.buttonSizes.push_back({shown.width, shown.height});
  }
  for (int i = 0; i < MaxButtons; ++i) {
    const std::string& file = PlaceholderFile(i);
    if (!file.empty() && files.FileExists(file)) facts.undecodable.emplace_back(*ButtonState(i), file);
  }
  // The disc gets the file's background, also one the editor could not
  // show: its own size, or that it does not decode.
  const BackgroundPicture& background = Document.Background();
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
  const int disc = cbDisc.ItemIndex();
  facts.disc = kDiscKinds[disc >= 0 && disc < static_cast<int>(std::size(kDiscKinds)) ? disc : kDefaultDiscKind];
  facts.fileExists = [&files](const std::string& path) { return files.FileExists(path); };
  // The menu is the background picture's size (the design area may be
  // larger: the window has its minimum), else the size the line gives.
  const bool picture = facts.backgroundWidth > 0 && facts.backgroundHeight > 0;
  facts.menuWidth = picture ? facts.backgroundWidth : iBG.Width();
  facts.menuHeight = picture ? facts.backgroundHeight : iBG.Height();
  return CheckBurn(facts);
}

void TMainForm::cbDiscChange(ui::Control&) {
  services_.registry.WriteSetting(kDiscSetting, kDiscKinds[cbDisc.ItemIndex()].setting);
}

void TMainForm::bCheckDiscClick(ui::Control&) {
  // What would stop the preparation comes first: all is never well then.
  std::vector<std::string> findings = BurnRefusals(Readiness());
  std::vector<std::string> more = BurnFindings();
  findings.insert(findings.end(), more.begin(), more.end());
  // The image is meant to go beside the folder.
  more = ImageFindings(TargetFolder.empty() ? std::string() : platform::ExtractFilePath(TargetFolder.substr(0, TargetFolder.size() - 1)));
  findings.insert(findings.end(), more.begin(), more.end());
  if (findings.empty()) {
    services_.dialogs.Message(App().Title(), "Всё в порядке: из папки получится рабочий диск.",
                              platform::MessageIcon::Information, platform::MessageButtons::Ok);
  } else if (BurnCheckForm) {
    BurnCheckForm->Prepare(findings, false);
    BurnCheckForm->ShowModal();
  }
}

void TMainForm::sbBrowseDirClick(ui::Control&) {
  std::optional<std::string> folder = services_.shell.ChooseFolder("Выберите папку");
  if (!folder || folder->empty()) return;
  // A drive's root comes with its backslash already.
  TargetFolder = folder->back() == '\\' ? *folder : *folder + "\\";
  lePath.SetText(TargetFolder);
  RefreshCommands();
}

void TMainForm::leSubDirChange(ui::Control&) {
  std::string clean = CleanDiscLabel(leLabel.Text());
  if (clean == leLabel.Text()) return;
  // One character for one: the caret and selection stay where the user left
  // them. Setting the text comes back here once and finds nothing to replace.
  const ui::EditSelection where = leLabel.Selection();
  leLabel.SetText(clean);
  leLabel.SetSelection(where);
  // Said once a run, beside the edit, where the user looks while typing.
  if (leLabel.Tip().empty()) leLabel.ShowTip(kDiscLabelTip);
}

BurnReadiness TMainForm::Readiness() {
  return GatherBurnReadiness(services_.files, TargetFolder, WorkFile, Document.Modified, Document.OpenFailed(),
                             !services_.playerImage.empty(), [this] { return ReadProjectBytes(WorkFile); });
}

void TMainForm::bDOkClick(ui::Control&) {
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
  const std::vector<std::string> menus = DeriveDiscMenus(ReadProjectBytes(WorkFile));
  if (auto findings = BurnFindings(); !findings.empty()) {
    bool goOn = false;
    if (BurnCheckForm) {
      BurnCheckForm->Prepare(findings, true);
      goOn = BurnCheckForm->ShowModal() == ui::mrOk;
    } else {
      goOn = services_.dialogs.Message("Warning", Joined(findings) + "\rВсе равно подготовить папку?",
                                       platform::MessageIcon::Warning,
                                       platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes;
    }
    if (!goOn) return;
  }
  std::vector<std::string> bank;
  for (int i = 0; i < BankCount(); ++i) {
    if (files.FileExists(BankPath(i))) bank.push_back(BankPath(i));
  }

  const std::string data = target + std::string(kDataFolderName);
  // One level only: a target folder that has gone was refused above.
  if (!files.FolderExists(data)) files.CreateFolder(data);
  // The shell reports its own errors; the rest of the folder is made anyway.
  if (!bank.empty()) services_.shell.CopyFiles(bank, data);
  files.WriteAll(target + std::string(kPlayerFileName), services_.playerImage);
  for (std::size_t page = 0; page < menus.size(); ++page)
    files.WriteAll(target + DiscMenuFileName(static_cast<int>(page) + 1), menus[page]);
  files.WriteAll(target + std::string(kAutoRunFileName), AutoRunInf(leLabel.Text()));
  RefreshCommands();
  services_.shell.Open("Open", target, "", "", platform::ShowCommand::Normal);
}

}  // namespace orvella::editor
