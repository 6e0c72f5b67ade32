// The design tab under load: a 1920x1080 background with 71 buttons of
// 200x80. Dragging one button must recompose only what the move touched:
// DragMove against FullRecompose (target: a tenth of it at most). And the
// properties dialog opened over a bank of 1,000 pictures, the first time and
// again (the picture cache makes the second opening cheap).
// Not included: the window system. No window is made, blitted or
// repainted, and the dialog's drop-downs fill no native list; the same
// dialog through the real windows is in bench/sizes_wine.sh.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_pictures.h"
#include "editor/dialogs/button_dialog.h"
#include "editor/main_window.h"
#include "editor/dialogs/picture_chooser.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/memory_registry.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "ui/application.h"
#include "ui/surface.h"

namespace {

using namespace orvella;

struct Design {
  platform::MemoryFiles files;
  platform::RecordingShell shell;
  platform::MemoryRegistry registry;
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  std::unique_ptr<editor::TMainForm> form;
  std::unique_ptr<editor::TButtonForm> buttonForm;
  std::unique_ptr<editor::TPicSelectForm> chooser;

  explicit Design(int bankPictures = 0) {
    files.SetProgramPath("C:\\Tools\\OrvellaStudio.exe");
    auto add = [&](const std::string& path, const bench::Bytes& bytes) {
      files.AddFile(path, std::string(bytes.begin(), bytes.end()));
    };
    add("C:\\Pics\\bg.jpg", bench::EncodeJpeg(1920, 1080));
    add("C:\\Pics\\a.png", bench::EncodePng(200, 80));
    add("C:\\Pics\\i.png", bench::EncodePng(200, 80));
    ui::Metrics m;
    m.screenWidth = 2560;
    m.screenHeight = 1440;
    app.SetMetrics(m);
    form = std::make_unique<editor::TMainForm>(app, editor::Services{files, shell, registry, dialogs, {' ', ','}, {}});
    app.CreateForm(*form);
    buttonForm = std::make_unique<editor::TButtonForm>(app, files, shell, [this] { return form->bank().Paths(); });
    app.CreateForm(*buttonForm);
    chooser = std::make_unique<editor::TPicSelectForm>(app, *buttonForm, files);
    app.CreateForm(*chooser);
    form->ButtonForm = buttonForm.get();
    form->PicSelectForm = chooser.get();
    buttonForm->pictures = &form->Pictures();
    chooser->pictures = &form->Pictures();
    form->Show();
    form->LoadBG("C:\\Pics\\bg.jpg");
    for (int i = 0; i < MaxButtons; ++i) {
      form->AddButton((i % 9) * 210, (i / 9) * 100, "C:\\Pics\\a.png", "C:\\Pics\\i.png", "[exit]", false, "");
    }
    for (int i = 0; i < bankPictures; ++i) form->AddFile("C:\\Pics\\picture " + std::to_string(i) + ".png");
    app.onModal = [](ui::Form&) { return ui::mrCancel; };
    Surface().Compose();
  }
  ui::Surface& Surface() { return form->tshEdit.PictureSurface(); }
};

void DragMove(benchmark::State& state) {
  Design d;
  ui::Surface& s = d.Surface();
  s.PointerDown(ui::MouseButton::Left, ui::ssLeft, {100, 40});
  s.PointerMove(ui::ssLeft, {101, 40});
  int x = 101, step = 1;
  std::int64_t pixels = 0;
  for (auto _ : state) {
    x += step;
    if (x > 1800 || x < 100) step = -step;
    s.PointerMove(ui::ssLeft, {x, 40});
    for (const ui::Rect& r : s.Compose()) pixels += static_cast<std::int64_t>(r.width) * r.height;
  }
  state.counters["pixels/move"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(DragMove)->Unit(benchmark::kMicrosecond);

void FullRecompose(benchmark::State& state) {
  Design d;
  ui::Surface& s = d.Surface();
  for (auto _ : state) {
    s.Invalidate({0, 0, s.Width(), s.Height()});
    benchmark::DoNotOptimize(s.Compose());
  }
}
BENCHMARK(FullRecompose)->Unit(benchmark::kMicrosecond);

// The properties dialog over a bank of 1,000 pictures: the first opening
// decodes the button's two pictures, later ones find them in the cache.
void PropertiesDialog(benchmark::State& state) {
  Design d(1000);
  d.form->PopupSlot = 0;
  for (auto _ : state) d.form->pmImg_PropertiesClick(*d.form);
}
BENCHMARK(PropertiesDialog)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
