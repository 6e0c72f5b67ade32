// One still of a film, as the editor makes it for a button (320x180, the
// default moment). The film is ORVELLA_BENCH_FILM, by default a test film
// (the smoke run); bench/film_still.sh hands it a 10-minute 1080p film and
// an 8K one and compares with the ffmpeg program on the same file.
// Counters: the moment shown, and the peak resident memory above what the
// program held before its first still (MB).

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "video/still.h"

namespace {

double ResidentMb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double PeakMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

void OneStill(benchmark::State& state) {
  const char* film = std::getenv("ORVELLA_BENCH_FILM");
  const std::string path = film ? film : ORVELLA_TEST_FILMS "/mp4_h264.mp4";
  const double idle = ResidentMb();
  orvella::video::Still still;
  for (auto _ : state) {
    still = orvella::video::FilmStill(path);
    if (!still.Ok()) state.SkipWithError(still.reason.c_str());
  }
  state.counters["moment_s"] = still.moment;
  state.counters["peak_MB_above_idle"] = PeakMb() - idle;
}
BENCHMARK(OneStill)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
