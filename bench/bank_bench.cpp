// The file bank of the editor's main window, headless. Rebuild: removing
// duplicates and totalling a bank of 1,000 / 10,000 / 100,000 entries of
// which half repeat an earlier path. Add: 10,000 chosen files measured and
// appended, then the one rebuild that adding ends with.
// Not included: the window system. The list has no native window here;
// bench/sizes_wine.sh times the bank through the real windows under Wine.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "editor/main_window.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/memory_registry.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "ui/application.h"

namespace {

using namespace orvella;

struct Editor {
  Editor() : form(app, editor::Services{files, shell, registry, dialogs, {' ', ','}, {}}) { app.CreateForm(form); }

  platform::MemoryFiles files;
  platform::RecordingShell shell;
  platform::MemoryRegistry registry;
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  editor::TMainForm form;
};

std::string PathOf(int i) {
  return "C:\\Фильмы\\Сезон " + std::to_string(i / 100) + "\\серия " + std::to_string(i) + ".avi";
}

// Entries 0..n/2-1, each followed at once by a second copy: the duplicates
// lie all through the list, not only at its end.
void FillWithDuplicates(editor::TMainForm& form, int entries) {
  auto& lv = form.lvFileBank;
  lv.BeginUpdate();
  for (int i = 0; i < entries; ++i) {
    int file = i / 2;
    lv.Items().Add(PathOf(file), {form.bank().SizeText(700000000ull + file)});
  }
  lv.EndUpdate();
}

void BM_ReBuildList(benchmark::State& state) {
  int entries = static_cast<int>(state.range(0));
  Editor e;
  for (auto _ : state) {
    state.PauseTiming();
    e.form.lvFileBank.Items().Clear();
    FillWithDuplicates(e.form, entries);
    state.ResumeTiming();
    e.form.ReBuildList();
    benchmark::DoNotOptimize(e.form.stTotal.Caption().data());
  }
  if (e.form.bank().Count() != entries / 2) state.SkipWithError("duplicates left in the bank");
  state.SetItemsProcessed(state.iterations() * entries);
}

void BM_AddFiles(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  Editor e;
  std::vector<std::string> chosen;
  for (int i = 0; i < count; ++i) {
    chosen.push_back(PathOf(i));
    e.files.AddFileWithLength(chosen.back(), 700000000 + i);
  }
  for (auto _ : state) {
    state.PauseTiming();
    e.form.lvFileBank.Items().Clear();
    e.dialogs.openAnswers.push_back(chosen);
    state.ResumeTiming();
    e.form.bAddClick(e.form.bAdd);
    benchmark::DoNotOptimize(e.form.stTotal.Caption().data());
  }
  if (e.form.bank().Count() != count) state.SkipWithError("files missing from the bank");
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_ReBuildList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddFiles)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
