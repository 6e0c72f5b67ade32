// The editor's Open on any project file: the file and the pictures it may
// name are on the disk, the open dialog answers with the file, and the main
// window reads it as the user's click would. Input: project file, then
// C:\Pics\a.png, C:\Pics\b.bmp, C:\Pics\bg.jpg and C:\Pics\c.ico, split by
// fuzz::kSeparator.
#include "common/project_file.h"
#include "editor/dialogs/burn_check_form.h"
#include "editor/main_window.h"
#include "fuzz/sections.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/memory_registry.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "ui/application.h"

using namespace orvella;
using namespace orvella::editor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kFiles[] = {"C:\\Work\\p.orvprj", "C:\\Pics\\a.png", "C:\\Pics\\b.bmp",
                                       "C:\\Pics\\bg.jpg", "C:\\Pics\\c.ico"};
  std::vector<std::string_view> parts = fuzz::Sections(data, size, std::size(kFiles));

  platform::MemoryFiles files;
  files.SetProgramPath("C:\\Tools\\OrvellaStudio.exe");
  files.SetCurrentDirectory("C:\\Work\\");
  for (std::size_t i = 0; i < parts.size(); ++i) files.AddFile(kFiles[i], parts[i]);
  files.AddFile("C:\\Films\\film.avi", "film");
  platform::RecordingShell shell{&files};
  platform::MemoryRegistry registry;
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  ui::Metrics metrics;
  metrics.screenWidth = 1280;
  metrics.screenHeight = 1024;
  app.SetMetrics(metrics);
  app.SetTitle("Orvella");
  TBurnCheckForm check{app};
  app.CreateForm(check);
  app.onModal = [](ui::Form&) { return ui::mrCancel; };

  Services services{files, shell, registry, dialogs, {' ', ','}, {}, "MZ player image"};
  TMainForm form(app, std::move(services));
  app.CreateForm(form);
  form.BurnCheckForm = &check;
  form.Show();

  dialogs.openAnswers.push_back(std::vector<std::string>{kFiles[0]});
  try {
    fuzz::OnlyOwnErrors([&] { form.pmBG_loadClick(form); });
  } catch (const Error&) {
    // Shown to the user; the window stays usable.
  }
  // No button is made up.
  std::size_t buttons = 0;
  for (int i = 0; i < MaxButtons; ++i) buttons += form.buttonTable[i].InUse();
  if (buttons > ReadProject(parts[0], kFiles[0]).buttons.size()) std::abort();
  // What was opened saves without trouble.
  fuzz::OnlyOwnErrors([&] { (void)WriteProject(form.CurrentProject()); });
  // Every page shown in turn, twice: no page or button is lost, and the
  // second round saves what the first did (a page's odd background line may
  // be written as it is shown, once).
  auto visitAll = [&form] {
    for (int i = form.design().PageCount() - 1; i >= 0; --i) fuzz::OnlyOwnErrors([&] { form.design().ShowPage(i); });
  };
  const ProjectData before = form.CurrentProject();
  visitAll();
  const ProjectData once = form.CurrentProject();
  if (once.pages.size() != before.pages.size() || once.buttons.size() != before.buttons.size()) std::abort();
  for (std::size_t i = 0; i < once.pages.size(); ++i)
    if (once.pages[i].buttons.size() != before.pages[i].buttons.size()) std::abort();
  visitAll();
  if (WriteProject(form.CurrentProject()) != WriteProject(once)) std::abort();
  return 0;
}
