// Open, Save and Save as: between the editor's state (buttons, background,
// bank, disc label) and the project file.

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/error.h"
#include "common/text.h"
#include "editor/main_window.h"
#include "platform/files.h"
#include "ui/application.h"

namespace orvella::editor {

namespace {

// Far above any project a person makes (71 buttons and a bank of thousands
// of files is well under a megabyte): a film or a disc image opened through
// "Все файлы" is refused before it is read into memory.
constexpr std::int64_t kMaxProjectBytes = 64 << 20;

}  // namespace

std::string TMainForm::ReadProjectBytes(const std::string& path) {
  if (services_.files.FileLength(path) > kMaxProjectBytes)
    throw Error("Файл " + path + " слишком велик для файла проекта.");
  return services_.files.ReadAll(path);
}

void TMainForm::pmBG_loadClick(ui::Control&) {
  InitOpenDialog(1);
  std::string file;
  if (CommandLineOpen) {
    file = commandLineFile_;
  } else {
    auto chosen = services_.dialogs.OpenFiles(OpenDialog);
    if (!chosen || chosen->empty()) return;
    file = chosen->front();
  }
  OpenProjectFile(file);
}

bool TMainForm::MayReplaceProject() {
  if (!Document.NeedsCloseQuestion()) return true;
  return services_.dialogs.Message("Warning",
                                   "Текущий проект изменен но не сохранен. Открыть другой проект без сохранения?",
                                   platform::MessageIcon::Warning,
                                   platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes;
}

bool TMainForm::OpenProjectFile(const std::string& file) {
  // Every way in asks first; No keeps the design, the bank, the label and
  // the history.
  if (!MayReplaceProject()) return false;
  // Read before anything is emptied: a file that cannot be read costs nothing.
  const std::string bytes = ReadProjectBytes(file);
  for (int i = 0; i < MaxButtons; ++i) DeleteImg(i);
  history_.Clear();
  dragStart_.reset();
  RefreshCommands();
  SetWorkFile(file);
  Document.KeepBackgroundLine(std::nullopt);
  Document.OpenStarted();

  ProjectReading reading = ReadProject(bytes, file);
  keptPages_.Take(reading);
  // A background that cannot be decoded costs only itself: its line is kept
  // for Save and the disc, but the file is no longer what the user sees.
  bool everythingShown = true;
  if (reading.background) {
    const std::string& line = *reading.background;
    try {
      LoadBG(line);
      // A picture that is away (LoadBG said so) is kept like one that does
      // not decode: Save writes its line back.
      if (!line.empty() && line != BackgroundFile && !SplitBackgroundLine(line).isSize) {
        everythingShown = false;
        Document.KeepBackgroundLine(line);
      }
    } catch (const Error& e) {
      everythingShown = false;
      Document.KeepBackgroundLine(line);
      App().ShowException(e);
    }
  }
  // A button whose picture is gone or does not decode stays as a
  // placeholder, so Save writes its record back as it was.
  int leftOut = 0;
  for (const ProjectButton& b : reading.buttons) {
    const int slot = buttonTable.FirstFree();
    if (slot < 0) {
      ++leftOut;
      continue;
    }
    const ButtonPictures pictures = ObtainPictures(-1, b);
    if (!pictures.missing.empty()) {
      services_.dialogs.Message("Error",
                                services_.files.FileExists(pictures.missing)
                                    ? "Ошибка при создании кнопки.\rФайл " + pictures.missing +
                                          " не читается как картинка. Кнопка показана рамкой и сохранится как была."
                                    : MissingButtonPictureMessage(pictures.missing) +
                                          "\rКнопка показана рамкой и сохранится как была.",
                                platform::MessageIcon::Error, platform::MessageButtons::Ok);
    }
    PlaceButton(slot, b, pictures);
    Document.DesignChanged();
  }
  if (leftOut > 0) {
    services_.dialogs.Message("Warning",
                              "В проекте больше кнопок, чем может быть (" + std::to_string(MaxButtons) +
                                  ").\rНе созданы кнопки: " + std::to_string(leftOut) + ".",
                              platform::MessageIcon::Warning, platform::MessageButtons::Ok);
  }
  if (reading.error) throw Error(*reading.error);

  AddFiles(reading.bank);
  leLabel.SetText(reading.label);
  Document.OpenCompleted(everythingShown, BankHoldsExactly(reading.bank));
  RememberRecent(file);
  return true;
}

void TMainForm::file_recentClick(int index) {
  if (index < 0 || index >= static_cast<int>(recent_.Paths().size())) return;
  const std::string file = recent_.Paths()[index];
  if (!services_.files.FileExists(file)) {
    recent_.Remove(file);
    RefreshCommands();
    services_.dialogs.Message("Error", "Файл " + file + " не найден.\rОн убран из списка последних проектов.",
                              platform::MessageIcon::Error, platform::MessageButtons::Ok);
    return;
  }
  InitOpenDialog(1);
  OpenProjectFile(file);
}

void TMainForm::RememberRecent(const std::string& file) {
  recent_.Add(file);
  RefreshCommands();
}

bool TMainForm::BankHoldsExactly(const std::vector<std::string>& listed) const {
  // The bank drops repeated paths, keeping the first; as it compares them.
  std::unordered_set<std::string> seen;
  int row = 0;
  for (const std::string& path : listed) {
    if (!seen.insert(platform::FoldPathCase(path)).second) continue;
    if (row >= BankCount() || !platform::SamePath(BankPath(row), path)) return false;
    ++row;
  }
  return row == BankCount();
}

std::string TMainForm::CurrentBackgroundLine() const {
  return Document.Background().SaveLine(tshEdit.Height(), tshEdit.Width());
}

ProjectData TMainForm::CurrentProject() const {
  ProjectData project;
  project.background = CurrentBackgroundLine();
  std::vector<const TImg*> used;
  for (int i = 0; i < MaxButtons; ++i) {
    if (buttonTable[i].InUse()) used.push_back(&buttonTable[i]);
  }
  // The back-most (highest rank) first.
  std::sort(used.begin(), used.end(), [](const TImg* a, const TImg* b) { return a->Rank > b->Rank; });
  for (const TImg* slot : used) {
    project.buttons.push_back({slot->ActiveImage->Left(), slot->ActiveImage->Top(), slot->ActivePicture,
                               slot->InactivePicture, slot->ExecFile, slot->ExecWith, slot->ExecWithFile});
  }
  for (int i = 0; i < BankCount(); ++i) project.bank.push_back(BankPath(i));
  project.label = leLabel.Text();
  keptPages_.PutInto(project);
  return project;
}

void TMainForm::pmBG_saveClick(ui::Control&) {
  bool nameChosen = false;
  if (Document.NeedsNameOnSave(OnUntitledFile())) {
    auto chosen = services_.dialogs.SaveFile(SaveDialog);
    if (!chosen) return;
    SetWorkFile(*chosen);
    Document.NameChosen();
    nameChosen = true;
  }
  SaveProject(nameChosen);
}

void TMainForm::pmBG_saveasClick(ui::Control&) {
  auto chosen = services_.dialogs.SaveFile(SaveDialog);
  if (!chosen) return;
  SetWorkFile(*chosen);
  Document.NameChosen();
  SaveProject(true);
}

void TMainForm::SaveProject(bool nameChosen) {
  bool hasExit = false;
  for (int i = 0; i < MaxButtons && !hasExit; ++i) hasExit = buttonTable[i].InUse() && buttonTable[i].ExecFile == kExitCommand;
  if (!hasExit &&
      services_.dialogs.Message("Warning", "Ни одной кнопке не назначена функция выхода, все равно сохранить проект?",
                                platform::MessageIcon::Warning,
                                platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes) {
    // The new name stays, but nothing is written under it yet.
    if (nameChosen) Document.NothingWrittenUnderNewName();
    return;
  }
  try {
    services_.files.WriteAll(WorkFile, WriteProject(CurrentProject()));
  } catch (...) {
    if (nameChosen) Document.NothingWrittenUnderNewName();
    throw;
  }
  Document.Saved();
  RememberRecent(WorkFile);
}

}  // namespace orvella::editor
