// Switching the player's pages: pages of a 1920x1080 JPEG background and
// 20 buttons of their own 200x80 PNG pictures. Timed from the click (the
// pointer pressed and released on the link) to the new page composed for
// the window, against the first start's paint (menu loaded, window shown,
// picture composed). Targets: a page visited before under 50 ms; a first
// visit at most 1.2 times the first start.
// Not included: the window system's blit of the composed picture, the same
// for a start and a switch.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_pictures.h"
#include "common/disc_folder_files.h"
#include "common/page_links.h"
#include "common/text.h"
#include "platform/fakes/memory_files.h"
#include "platform/fakes/recording_shell.h"
#include "platform/fakes/scripted_dialogs.h"
#include "player/player_window.h"
#include "ui/application.h"
#include "ui/surface.h"

namespace {

using namespace orvella;
using Clock = std::chrono::steady_clock;

constexpr int kPages = 4;
constexpr int kButtons = 20;

// Page p (from 1): Orvella.ini or OrvellaP.ini; its first button leads to
// the next page (the last page's to the first), its second goes back.
struct Disc {
  platform::MemoryFiles files;

  Disc() {
    files.SetProgramPath("E:\\Orvella.exe");
    for (int page = 1; page <= kPages; ++page) {
      const std::string p = std::to_string(page);
      // Each page has files of its own: nothing decoded for one serves another.
      auto jpeg = bench::EncodeJpeg(1920, 1080);
      files.AddFile("E:\\Data\\bg" + p + ".jpg", std::string(jpeg.begin(), jpeg.end()));
      std::vector<std::string> lines = {"Data\\bg" + p + ".jpg", "", ""};
      for (int b = 0; b < kButtons; ++b) {
        const std::string name = "Data\\p" + p + "b" + std::to_string(b);
        auto png = bench::EncodePng(200, 80);
        files.AddFile("E:\\" + name + "a.png", std::string(png.begin(), png.end()));
        files.AddFile("E:\\" + name + "i.png", std::string(png.begin(), png.end()));
        const std::string exec = b == 0   ? PageLink(page % kPages + 1)
                                 : b == 1 ? std::string(kBackCommand)
                                          : "Data\\film" + std::to_string(b) + ".avi";
        lines.insert(lines.end(), {std::to_string(40 + (b % 5) * 360), std::to_string(60 + (b / 5) * 240),
                                   name + "a.png", name + "i.png", exec, "False", ""});
      }
      files.AddFile("E:\\" + DiscMenuFileName(page), JoinLines(lines));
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

  explicit Player(platform::Files& files) : form(app, files, shell, dialogs) {
    ui::Metrics metrics;
    metrics.screenWidth = 1920;
    metrics.screenHeight = 1080;
    app.SetMetrics(metrics);
    app.CreateForm(form);
    form.Show();
    benchmark::DoNotOptimize(form.PictureSurface().ComposeShown());
    if (!dialogs.messages.empty()) throw std::runtime_error(dialogs.messages[0].text);
  }

  // Clicks the page's link and paints the page it leads to.
  void ClickLink() {
    const int page = form.Pages.Current();
    ui::Surface& surface = form.PictureSurface();
    const ui::Point on{45, 65};
    surface.PointerDown(ui::MouseButton::Left, ui::ssLeft, on);
    surface.PointerUp(ui::MouseButton::Left, 0, on);
    benchmark::DoNotOptimize(surface.ComposeShown());
    if (form.Pages.Current() == page) throw std::runtime_error("the link did not switch the page");
  }
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A new player each round: its start, then the first visit of page 2, then
// round the pages once to visit them all, then round again, each timed.
void PageSwitch(benchmark::State& state) {
  Disc& disc = TheDisc();
  Clock::duration start{}, first{}, again{};
  int againCount = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    Player player(disc.files);
    auto t1 = Clock::now();
    player.ClickLink();
    auto t2 = Clock::now();
    start += t1 - t0;
    first += t2 - t1;
    // Round the other pages once, unmeasured, so all have been visited.
    for (int i = 0; i < kPages - 1; ++i) player.ClickLink();
    for (int i = 0; i < kPages; ++i) {
      auto t3 = Clock::now();
      player.ClickLink();
      again += Clock::now() - t3;
      ++againCount;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["first_start_ms"] = Ms(start) / n;
  state.counters["first_visit_ms"] = Ms(first) / n;
  state.counters["later_visit_ms"] = Ms(again) / againCount;
  state.counters["first_visit_to_start"] = Ms(first) / Ms(start);
}
BENCHMARK(PageSwitch)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
