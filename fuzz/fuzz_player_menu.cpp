// The player's start on any disc: its menu file and the pictures the menu
// may name lie beside it, and the main window is made, shown and hovered as
// the user would. Input: menu file, then Data\a.png, Data\b.bmp, Data\bg.jpg
// and Data\c.ico, split by fuzz::kSeparator.
#include <memory>

#include "forms/about_box.h"
#include "fuzz/sections.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "player/player_window.h"
#include "ui/application.h"

using namespace orvella;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kFiles[] = {"E:\\Orvella.ini", "E:\\Data\\a.png", "E:\\Data\\b.bmp", "E:\\Data\\bg.jpg",
                                       "E:\\Data\\c.ico"};
  std::vector<std::string_view> parts = fuzz::Sections(data, size, std::size(kFiles));

  platform::MemoryFiles files;
  files.SetProgramPath("E:\\ORVELLA.EXE");
  files.SetCurrentDirectory("E:\\");
  for (std::size_t i = 0; i < parts.size(); ++i) files.AddFile(kFiles[i], parts[i]);
  files.AddFile("E:\\Data\\film.avi", "film");
  platform::RecordingShell shell{&files};
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  ui::Metrics metrics;
  metrics.screenWidth = 1280;
  metrics.screenHeight = 1024;
  app.SetMetrics(metrics);
  app.SetTitleFromProgram(files.ProgramPath());

  TMainForm main(app, files, shell, dialogs);
  main.onCreate = [&main](ui::Control& sender) { fuzz::OnlyOwnErrors([&] { main.FormCreate(sender); }); };
  app.CreateForm(main);

  const std::size_t records = main.MenuLines.size() / 7;
  int buttons = 0;
  for (int i = 0; i < MaxButtons; ++i) {
    if (!main.buttonTable[i].InUse()) continue;
    ++buttons;
    // Each button comes from a record of its own.
    if (main.RecordOfSlot(i) < 0 || static_cast<std::size_t>(main.RecordOfSlot(i)) >= records) std::abort();
  }
  if (static_cast<std::size_t>(buttons) > records) std::abort();

  main.Show();
  for (int i = 0; i < MaxButtons && !app.Terminated(); ++i) {
    const TImg& slot = main.buttonTable[i];
    if (!slot.InUse()) continue;
    ui::Image& image = *slot.InactiveImage;
    fuzz::OnlyOwnErrors([&] { main.iMouseMove(image, {}, image.Width() / 2, image.Height() / 2); });
    if (main.HoveredSlot != i) std::abort();
  }
  fuzz::OnlyOwnErrors([&] { main.iBGMouseMove(main.iBG, {}, 0, 0); });
  if (main.HoveredSlot != -1) std::abort();
  return 0;
}
