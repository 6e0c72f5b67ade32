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
#include "editor/logic/text_button.h"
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
  bank_.InitOpenDialog(1);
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

void TMainForm::file_newClick(ui::Control&) {
  if (!MayReplaceProject()) return;
  design_.Clear();
  editor_.Reset();
  lvFileBank.Items().Clear();
  bank_.ReBuildList();
  leLabel.SetText("Orvella");
  Document.KeepBackgroundLine(std::nullopt);
  // The start's design area, with no picture.
  design_.LoadBackground(BackgroundLine("", 412, 572));
  SetWorkFile(UntitledFile());
  Document.Clear();
  pcMain.SetActivePage(&tshFileBank);
  RefreshCommands();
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
  design_.Clear();
  editor_.Reset();
  RefreshCommands();
  SetWorkFile(file);
  Document.KeepBackgroundLine(std::nullopt);
  Document.OpenStarted();

  ProjectReading reading = ReadProject(bytes, file);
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
    int slot = -1;
    const std::string missing = design_.AddOpened(b, slot);
    if (slot < 0) {
      ++leftOut;
      continue;
    }
    if (!missing.empty()) {
      services_.dialogs.Message("Error",
                                services_.files.FileExists(missing)
                                    ? "Ошибка при создании кнопки.\rФайл " + missing +
                                          " не читается как картинка. Кнопка показана рамкой и сохранится как была."
                                    : MissingButtonPictureMessage(missing) +
                                          "\rКнопка показана рамкой и сохранится как была.",
                                platform::MessageIcon::Error, platform::MessageButtons::Ok);
    }
  }
  // The further pages are shown later: what no page can hold is said now,
  // as for the first.
  for (ProjectPage& page : reading.pages) {
    if (page.buttons.size() <= static_cast<std::size_t>(MaxButtons)) continue;
    leftOut += static_cast<int>(page.buttons.size()) - MaxButtons;
    page.buttons.resize(MaxButtons);
  }
  if (leftOut > 0) {
    services_.dialogs.Message("Warning",
                              "В проекте больше кнопок, чем может быть (" + std::to_string(MaxButtons) +
                                  ").\rНе созданы кнопки: " + std::to_string(leftOut) + ".",
                              platform::MessageIcon::Warning, platform::MessageButtons::Ok);
  }
  // Every page it got to, also of a file that stopped part-way (Save then
  // asks for a new name, as for its buttons).
  design_.SetOtherPages(std::move(reading.firstPageName), std::move(reading.pages));
  RefreshCommands();
  if (reading.error) throw Error(*reading.error);

  bank_.AddFiles(reading.bank);
  leLabel.SetText(reading.label);
  Document.OpenCompleted(everythingShown, bank_.HoldsExactly(reading.bank));
  RememberRecent(file);
  burn_.ProjectOpened();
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
  bank_.InitOpenDialog(1);
  OpenProjectFile(file);
}

void TMainForm::RememberRecent(const std::string& file) {
  recent_.Add(file);
  RefreshCommands();
}

ProjectData TMainForm::CurrentProject() const {
  PagesState pages = design_.CurrentPages();
  ProjectData project;
  project.background = std::move(pages.pages[0].background);
  project.buttons = std::move(pages.pages[0].buttons);
  project.firstPageName = std::move(pages.pages[0].name);
  project.bank = bank_.Paths();
  project.label = leLabel.Text();
  project.pages.assign(std::make_move_iterator(pages.pages.begin() + 1), std::make_move_iterator(pages.pages.end()));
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
  // A way out on any page will do.
  const ProjectData project = CurrentProject();
  auto leaves = [](const ProjectButton& b) { return b.execFile == kExitCommand; };
  bool hasExit = std::any_of(project.buttons.begin(), project.buttons.end(), leaves);
  for (const ProjectPage& page : project.pages)
    hasExit = hasExit || std::any_of(page.buttons.begin(), page.buttons.end(), leaves);
  if (!hasExit &&
      services_.dialogs.Message("Warning", "Ни одной кнопке не назначена функция выхода, все равно сохранить проект?",
                                platform::MessageIcon::Warning,
                                platform::MessageButtons::YesNo) != platform::MessageAnswer::Yes) {
    // The new name stays, but nothing is written under it yet.
    if (nameChosen) Document.NothingWrittenUnderNewName();
    return;
  }
  try {
    services_.files.WriteAll(WorkFile, WriteProject(project));
  } catch (...) {
    if (nameChosen) Document.NothingWrittenUnderNewName();
    throw;
  }
  Document.Saved();
  RememberRecent(WorkFile);
}

std::string TMainForm::TextButtonsFolder() {
  // Never the editor's own folder: under Program Files it cannot be written.
  if (Untitled()) return services_.files.DocumentsFolder() + "Orvella\\" + kTextButtonFolder + "\\";
  return TextButtonFolder(WorkFile);
}

void TMainForm::FormDropFiles(ui::Control&, const std::vector<std::string>& paths) {
  auto isProject = [this](const std::string& path) {
    constexpr std::string_view kExt = ".orvprj";
    return path.size() > kExt.size() &&
           SameTextIgnoringCase(std::string_view(path).substr(path.size() - kExt.size()), kExt) &&
           services_.files.FileExists(path);
  };
  std::vector<std::string> rest, projects;
  for (const std::string& path : paths) (isProject(path) ? projects : rest).push_back(path);
  // Which one was meant cannot be told: the drop changes nothing.
  if (projects.size() > 1) {
    std::string names;
    for (const std::string& p : projects) names += "\r" + p;
    services_.dialogs.Message("Warning",
                              "Перетащено несколько файлов проекта, а открыть можно только один. Ничего не открыто "
                              "и не добавлено:" + names,
                              platform::MessageIcon::Warning, platform::MessageButtons::Ok);
    return;
  }
  if (!projects.empty()) {
    bank_.InitOpenDialog(1);
    // No to the question keeps everything, the rest of the drop included.
    if (!OpenProjectFile(projects.front())) return;
  }
  if (!rest.empty()) bank_.AddDropped(rest);
}

}  // namespace orvella::editor
