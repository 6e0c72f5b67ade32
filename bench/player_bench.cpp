// The player's start on a full menu: a 1920x1080 JPEG background and 71
// buttons over 142 PNG pictures of 200x80, some shared between buttons,
// against decoding the same files alone. Loading may cost at most 1.25 times
// the decoding; LoadToDecodeRatio reports the ratio. A hover must recompose
// only the lit button: HoverRecompose against FullRecompose.
// StartScaledToOneToOne: the start (menu loaded, window shown, first
// picture composed and, when scaled, stretched) of the 1920x1080 menu shrunk
// into a 1280x720 work area, against the same menu at 1:1.
// Not included: the window system: making the window and blitting the
// buffer; bench/preview_wine.sh times the player's window under Wine.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_pictures.h"
#include "common/text.h"
#include "imaging/picture.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "player/player_window.h"
#include "ui/application.h"
#include "ui/surface.h"

namespace {

using namespace orvella;

constexpr int kDistinctButtonPictures = 50;  // pairs: 71 buttons share 50 pairs of files

struct Disc {
  platform::MemoryFiles files;
  std::vector<std::string> pictures;  // every distinct picture file, background first

  Disc() {
    files.SetProgramPath("E:\\Orvella.exe");
    auto add = [&](const std::string& name, const bench::Bytes& bytes) {
      files.AddFile("E:\\" + name, std::string(bytes.begin(), bytes.end()));
      pictures.push_back(name);
    };
    add("Data\\bg.jpg", bench::EncodeJpeg(1920, 1080));
    for (int i = 0; i < kDistinctButtonPictures; ++i) {
      add("Data\\b" + std::to_string(i) + "a.png", bench::EncodePng(200, 80));
      add("Data\\b" + std::to_string(i) + "i.png", bench::EncodePng(200, 80));
    }
    std::vector<std::string> lines = {"Data\\bg.jpg", "", ""};
    for (int b = 0; b < MaxButtons; ++b) {
      int pair = b % kDistinctButtonPictures;
      lines.insert(lines.end(), {std::to_string(20 + (b % 8) * 230), std::to_string(20 + (b / 8) * 115),
                                 "Data\\b" + std::to_string(pair) + "a.png", "Data\\b" + std::to_string(pair) + "i.png",
                                 "Data\\film" + std::to_string(b) + ".avi", "False", ""});
    }
    files.AddFile("E:\\Orvella.ini", JoinLines(lines));
  }

  void DecodeAll() {
    for (const std::string& name : pictures) {
      std::string bytes = files.ReadAll("E:\\" + name);
      auto data = reinterpret_cast<const std::uint8_t*>(bytes.data());
      benchmark::DoNotOptimize(imaging::DecodePicture(name, {data, bytes.size()}));
    }
  }
};

Disc& TheDisc() {
  static Disc disc;
  return disc;
}

struct Player {
  platform::RecordingShell shell;
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  TMainForm form;

  explicit Player(platform::Files& files, int screenWidth = 1920, int screenHeight = 1080)
      : form(app, files, shell, dialogs) {
    ui::Metrics metrics;
    metrics.screenWidth = screenWidth;
    metrics.screenHeight = screenHeight;
    app.SetMetrics(metrics);
    app.CreateForm(form);
    if (!dialogs.messages.empty()) throw std::runtime_error(dialogs.messages[0].text);
  }
};

void LoadMenu(benchmark::State& state) {
  Disc& disc = TheDisc();
  for (auto _ : state) {
    Player player(disc.files);
    benchmark::DoNotOptimize(player.form.buttonTable[MaxButtons - 1].Rank);
  }
}
BENCHMARK(LoadMenu)->Unit(benchmark::kMillisecond);

void DecodeMenuFiles(benchmark::State& state) {
  Disc& disc = TheDisc();
  for (auto _ : state) disc.DecodeAll();
}
BENCHMARK(DecodeMenuFiles)->Unit(benchmark::kMillisecond);

// Both in turn, so that the ratio sees the same machine state.
void LoadToDecodeRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Disc& disc = TheDisc();
  Clock::duration load{}, decode{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    { Player player(disc.files); }
    auto t1 = Clock::now();
    disc.DecodeAll();
    auto t2 = Clock::now();
    load += t1 - t0;
    decode += t2 - t1;
  }
  state.counters["load_ms"] = std::chrono::duration<double, std::milli>(load).count() / state.iterations();
  state.counters["decode_ms"] = std::chrono::duration<double, std::milli>(decode).count() / state.iterations();
  state.counters["ratio"] = std::chrono::duration<double>(load) / std::chrono::duration<double>(decode);
}
BENCHMARK(LoadToDecodeRatio)->Unit(benchmark::kMillisecond);

void HoverRecompose(benchmark::State& state) {
  Player player(TheDisc().files);
  ui::Surface& surface = player.form.PictureSurface();
  surface.Compose();
  const TImg& button = player.form.buttonTable[10];
  ui::Point on{button.InactiveImage->Left() + 5, button.InactiveImage->Top() + 5};
  for (auto _ : state) {
    surface.PointerMove(0, on);  // lights the button
    benchmark::DoNotOptimize(surface.Compose());
    surface.PointerMove(0, {1900, 1070});  // back over the background
    benchmark::DoNotOptimize(surface.Compose());
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(HoverRecompose)->Unit(benchmark::kMicrosecond);

void FullRecompose(benchmark::State& state) {
  Player player(TheDisc().files);
  ui::Surface& surface = player.form.PictureSurface();
  for (auto _ : state) {
    surface.Invalidate({0, 0, surface.Width(), surface.Height()});
    benchmark::DoNotOptimize(surface.Compose());
  }
}
BENCHMARK(FullRecompose)->Unit(benchmark::kMillisecond);

// Loads, shows and paints once, as the player's start does.
void Start(platform::Files& files, int screenWidth, int screenHeight) {
  Player player(files, screenWidth, screenHeight);
  player.form.Show();
  ui::Surface& surface = player.form.PictureSurface();
  benchmark::DoNotOptimize(surface.ComposeShown());
  if (surface.ShownWidth() != player.form.ClientWidth()) throw std::runtime_error("not shown at the window's size");
}

void StartScaledToOneToOne(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Disc& disc = TheDisc();
  Clock::duration scaled{}, natural{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    Start(disc.files, 1280, 720);
    auto t1 = Clock::now();
    Start(disc.files, 1920, 1080);
    auto t2 = Clock::now();
    scaled += t1 - t0;
    natural += t2 - t1;
  }
  state.counters["scaled_ms"] = std::chrono::duration<double, std::milli>(scaled).count() / state.iterations();
  state.counters["one_to_one_ms"] = std::chrono::duration<double, std::milli>(natural).count() / state.iterations();
  state.counters["ratio"] = std::chrono::duration<double>(scaled) / std::chrono::duration<double>(natural);
}
BENCHMARK(StartScaledToOneToOne)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
