#pragma once
// The editor's main window on fakes, shown, for the tests of the project
// commands and the burn folder. The program is C:\Tools\OrvellaStudio.exe,
// the current directory C:\Work\; the design pictures lie in C:\Pics\.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/dialogs/burn_check_form.h"
#include "editor/main_window.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/memory_registry.h"
#include "platform/fakes/recording_image_writer.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "test_pictures.h"
#include "ui/application.h"

namespace orvella::editor::fixture {

inline constexpr const char* kPlayerBytes = "MZ player image";

struct MainFormFixture {
  MainFormFixture() {
    files.SetProgramPath("C:\\Tools\\OrvellaStudio.exe");
    files.SetCurrentDirectory("C:\\Work\\");
    files.AddFile("C:\\Pics\\bg.bmp", test::SolidBmp(320, 240, 0x203040));
    files.AddFile("C:\\Pics\\a.bmp", test::KeyedBmp(40, 20, 0xFF0000, 0xFFFFFF));
    files.AddFile("C:\\Pics\\i.bmp", test::KeyedBmp(40, 20, 0x0000FF, 0xFFFFFF));
    ui::Metrics m;
    m.screenWidth = 1280;
    m.screenHeight = 1024;
    app.SetMetrics(m);
    app.SetTitle("Orvella");
    app.CreateForm(check);
    app.onModal = [this](ui::Form& shown) -> int {
      if (&shown != &check) return ui::mrCancel;
      checked.push_back(check.Findings());
      return onCheck ? onCheck() : ui::mrCancel;
    };
  }

  TMainForm& Start(std::vector<std::string> arguments = {}) {
    form.reset();
    Services services{files, shell, registry, dialogs, {' ', ','}, std::move(arguments), kPlayerBytes, &images};
    form = std::make_unique<TMainForm>(app, std::move(services));
    app.CreateForm(*form);
    form->BurnCheckForm = &check;
    form->Show();
    return *form;
  }

  int AddButton(TMainForm& f, int left, int top, const std::string& exec = "[exit]", bool with = false,
                const std::string& withFile = "") {
    return f.AddButton(left, top, "C:\\Pics\\a.bmp", "C:\\Pics\\i.bmp", exec, with, withFile);
  }

  platform::MemoryFiles files;
  platform::RecordingShell shell{&files};
  platform::MemoryRegistry registry;
  platform::ScriptedDialogs dialogs;
  platform::RecordingImageWriter images{files};
  ui::Application app{dialogs};
  // The check list before a burn: each showing's lines, and its answer
  // (Cancel, "Остановить", when none is scripted).
  TBurnCheckForm check{app};
  std::vector<std::vector<std::string>> checked;
  std::function<int()> onCheck;
  std::unique_ptr<TMainForm> form;
};

}  // namespace orvella::editor::fixture
