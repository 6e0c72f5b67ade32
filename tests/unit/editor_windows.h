#pragma once
// The editor's dialogs in the program's order of windows, on fakes, for the
// tests of the button dialog and the picture chooser. Modal showings run the
// scripts below; a window without one ends with Cancel.

#include <functional>
#include <string>
#include <vector>

#include "editor/dialogs/button_dialog.h"
#include "editor/dialogs/picture_chooser.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "test_pictures.h"
#include "ui/application.h"

namespace orvella::editor::fixture {

using Paths = std::vector<std::string>;

// What a headless modal showing returns when nothing closed the window.
inline constexpr int kStillOpen = 99;

inline const char* const kA = "C:\\Pics\\a.bmp";
inline const char* const kB = "C:\\Pics\\b.bmp";
inline const char* const kBroken = "C:\\Pics\\broken.bmp";

struct EditorWindows {
  EditorWindows() {
    app.SetTitle("Orvella");
    app.CreateForm(mainForm);
    app.CreateForm(buttonForm);
    app.CreateForm(chooser);
    app.onModal = [this](ui::Form& form) -> int {
      if (&form == &chooser) {
        ++chooserShown;
        return onChooser ? onChooser() : ui::mrCancel;
      }
      return onButtonForm ? onButtonForm() : ui::mrCancel;
    };
    files.AddFile(kA, orvella::test::SolidBmp(40, 30, 0xFF0000));
    files.AddFile(kB, orvella::test::SolidBmp(20, 50, 0x00FF00));
    files.AddFile(kBroken, "not a picture");
  }

  platform::MemoryFiles files;
  platform::RecordingShell shell;
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  Paths bank;
  ui::Form mainForm{app, "MainForm"};
  TButtonForm buttonForm{app, files, shell, [this] { return bank; }};
  TPicSelectForm chooser{app, buttonForm, files};
  std::function<int()> onButtonForm;
  std::function<int()> onChooser;
  int chooserShown = 0;
};

}  // namespace orvella::editor::fixture
