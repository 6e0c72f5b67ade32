// The file bank's list with 1,000 and with 100,000 rows. Fill: adding the
// rows in one update, per row. ScrollToEnd: the texts of the last visible
// page, read as the native list asks for them when it paints; a virtual list
// must cost the same per visible row whatever the number of rows.
// Not included: the window system. The rows reach no native list; how the
// real list takes them under Wine is in bench/sizes_wine.sh.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "ui/list_view.h"

namespace {

using orvella::ui::ListView;

constexpr int kPageRows = 25;  // rows a 341-pixel list shows
const ListView::Options kOptions{.columns = {{"Файл"}, {"Размер, байт", 150, true}}, .multiSelect = true};

void Fill(ListView& lv, int rows) {
  lv.BeginUpdate();
  for (int i = 0; i < rows; ++i) {
    lv.Items().Add("C:\\Фильмы\\Сезон " + std::to_string(i / 100) + "\\серия " + std::to_string(i) + ".avi",
                   {std::to_string(700000000 + i)});
  }
  lv.EndUpdate();
}

void BM_Fill(benchmark::State& state) {
  int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ListView lv("lvFileBank", kOptions);
    Fill(lv, rows);
    benchmark::DoNotOptimize(lv.Count());
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

void BM_ScrollToEnd(benchmark::State& state) {
  int rows = static_cast<int>(state.range(0));
  ListView lv("lvFileBank", kOptions);
  Fill(lv, rows);
  // The buffer the native list hands over with each request.
  char shown[260];
  for (auto _ : state) {
    for (int row = rows - kPageRows; row < rows; ++row) {
      for (int column = 0; column < 2; ++column) {
        const std::string& text = lv.DisplayText(row, column);
        std::size_t n = std::min(text.size(), sizeof shown - 1);
        std::memcpy(shown, text.data(), n);
        shown[n] = '\0';
        benchmark::DoNotOptimize(shown);
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kPageRows);
}

BENCHMARK(BM_Fill)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollToEnd)->Arg(1000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
