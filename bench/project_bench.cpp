// Projects: opening one of 71 buttons over a 1920x1080 background with a
// bank of 1,000 files (the buttons share ten pairs of pictures), saving it
// again, and decoding the same pictures alone for comparison (target: the
// open costs at most 1.25 times the decode). And the disc menu file derived
// from projects of growing length, which must stay linear.
// Not included: the window system. The editor's windows are not made or
// filled; opening a project to the editor's window is in bench/sizes_wine.sh.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_pictures.h"
#include "common/disc_folder_files.h"
#include "common/project_file.h"
#include "editor/main_window.h"
#include "imaging/picture.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/memory_registry.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "ui/application.h"

namespace {

using namespace orvella;

constexpr int kPicturePairs = 10;
constexpr int kBankFiles = 1000;
constexpr const char* kProject = "C:\\Work\\menu.orvprj";

std::string Bytes(const bench::Bytes& b) { return std::string(b.begin(), b.end()); }

// The pictures' files, encoded once for every run.
struct PictureFiles {
  std::string background = Bytes(bench::EncodeJpeg(1920, 1080));
  std::vector<std::string> buttons;  // active and inactive of each pair
  PictureFiles() {
    for (int i = 0; i < 2 * kPicturePairs; ++i) buttons.push_back(Bytes(bench::EncodePng(200 + i, 80)));
  }
  static std::string ButtonPath(int i) { return "C:\\Pics\\button " + std::to_string(i) + ".png"; }
};

const PictureFiles& Pictures() {
  static const PictureFiles pictures;
  return pictures;
}

ProjectData BigProject() {
  ProjectData p;
  p.background = "C:\\Pics\\bg.jpg";
  for (int i = 0; i < MaxButtons; ++i) {
    int pair = i % kPicturePairs;
    p.buttons.push_back({(i % 9) * 210, (i / 9) * 100, PictureFiles::ButtonPath(2 * pair),
                         PictureFiles::ButtonPath(2 * pair + 1),
                         i == 0 ? std::string(kExitCommand) : "C:\\Films\\film " + std::to_string(i) + ".avi",
                         i % 3 == 0, "C:\\Programs\\player.exe"});
  }
  for (int i = 0; i < kBankFiles; ++i) p.bank.push_back("C:\\Films\\film " + std::to_string(i) + ".avi");
  p.label = "Отпуск";
  return p;
}

// A fresh editor on a file system holding the project and its files.
struct Editor {
  platform::MemoryFiles files;
  platform::RecordingShell shell;
  platform::MemoryRegistry registry;
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  std::unique_ptr<editor::TMainForm> form;

  explicit Editor(const ProjectData& project = BigProject()) {
    files.SetProgramPath("C:\\Tools\\OrvellaStudio.exe");
    files.AddFile("C:\\Pics\\bg.jpg", Pictures().background);
    for (std::size_t i = 0; i < Pictures().buttons.size(); ++i)
      files.AddFile(PictureFiles::ButtonPath(static_cast<int>(i)), Pictures().buttons[i]);
    for (int i = 0; i < kBankFiles; ++i) files.AddFile("C:\\Films\\film " + std::to_string(i) + ".avi", "film");
    files.AddFile(kProject, WriteProject(project));
    ui::Metrics m;
    m.screenWidth = 2560;
    m.screenHeight = 1440;
    app.SetMetrics(m);
    form = std::make_unique<editor::TMainForm>(app, editor::Services{files, shell, registry, dialogs, {' ', ','}, {}});
    app.CreateForm(*form);
    form->Show();
  }

  void Open() {
    dialogs.openAnswers.push_back(std::vector<std::string>{kProject});
    form->pmBG_loadClick(*form);
  }
};

void OpenProject(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto editor = std::make_unique<Editor>();
    state.ResumeTiming();
    editor->Open();
    state.PauseTiming();
    if (editor->form->Modified) state.SkipWithError("the project did not open whole");
    editor.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(OpenProject)->Unit(benchmark::kMillisecond);

// The open's picture work alone: the background and each shared picture
// decoded once.
void DecodeProjectPictures(benchmark::State& state) {
  const PictureFiles& p = Pictures();
  auto span = [](const std::string& s) {
    return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  };
  for (auto _ : state) {
    benchmark::DoNotOptimize(imaging::DecodePicture("bg.jpg", span(p.background)));
    for (const std::string& b : p.buttons) benchmark::DoNotOptimize(imaging::DecodePicture("b.png", span(b)));
  }
}
BENCHMARK(DecodeProjectPictures)->Unit(benchmark::kMillisecond);

// A project of n pages of 30 buttons each over the same background
// (target: 20 pages open in under 2 times one such page).
ProjectData PagesProject(int n) {
  ProjectData big = BigProject();
  std::vector<ProjectButton> thirty(big.buttons.begin(), big.buttons.begin() + 30);
  ProjectData p;
  p.background = big.background;
  p.buttons = thirty;
  for (int i = 2; i <= n; ++i) p.pages.push_back({"", big.background, thirty});
  p.bank = big.bank;
  p.label = big.label;
  return p;
}

void OpenPages(benchmark::State& state) {
  const ProjectData project = PagesProject(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto editor = std::make_unique<Editor>(project);
    state.ResumeTiming();
    editor->Open();
    state.PauseTiming();
    if (editor->form->Modified || editor->form->design().PageCount() != state.range(0))
      state.SkipWithError("the project did not open whole");
    editor.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(OpenPages)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

// The design tab going to the next page of 30 buttons and back.
void ShowPage(benchmark::State& state) {
  Editor editor(PagesProject(2));
  editor.Open();
  for (auto _ : state) {
    editor.form->design().ShowPage(1);
    editor.form->design().ShowPage(0);
  }
}
BENCHMARK(ShowPage)->Unit(benchmark::kMillisecond);

void SaveProject(benchmark::State& state) {
  Editor editor;
  editor.Open();
  editor.form->SetWorkFile("C:\\Work\\again.orvprj");
  editor.form->Document.NameChosen();
  for (auto _ : state) editor.form->pmBG_saveClick(*editor.form);
  state.SetBytesProcessed(state.iterations() * editor.files.FileLength("C:\\Work\\again.orvprj"));
}
BENCHMARK(SaveProject)->Unit(benchmark::kMicrosecond);

// A project of n lines, half of them records (more than the editor writes;
// a file may hold them) and half a bank.
void DeriveDiscMenu(benchmark::State& state) {
  const auto lines = static_cast<std::size_t>(state.range(0));
  ProjectData p;
  p.background = "412 572";
  for (std::size_t i = 0; i < lines / 14; ++i)
    p.buttons.push_back({static_cast<std::int32_t>(i), 5, "C:\\Pics\\a.png", "C:\\Pics\\i.png",
                         "C:\\Films\\film.avi", true, "D:\\play.exe"});
  while (3 + 7 * p.buttons.size() + 2 + p.bank.size() < lines)
    p.bank.push_back("C:\\Films\\folder\\film " + std::to_string(p.bank.size()) + ".avi");
  const std::string bytes = WriteProject(p);
  for (auto _ : state) benchmark::DoNotOptimize(orvella::DeriveDiscMenu(bytes));
  state.SetComplexityN(static_cast<benchmark::IterationCount>(lines));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(DeriveDiscMenu)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
