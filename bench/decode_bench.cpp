// Decoding speed of the picture sizes the programs meet most: a full-HD
// JPEG background and a button-sized PNG. The inputs are encoded here at
// start, so the repository carries no large files.
// Not included: the window system; nothing is drawn or shown.

#include <benchmark/benchmark.h>

#include "bench/bench_pictures.h"
#include "imaging/picture.h"

namespace {

using orvella::bench::Bytes;
using orvella::bench::EncodeJpeg;
using orvella::bench::EncodePng;

void DecodeJpeg1080p(benchmark::State& state) {
  static const Bytes jpeg = EncodeJpeg(1920, 1080);
  for (auto _ : state) benchmark::DoNotOptimize(orvella::imaging::DecodeJpeg("bench.jpg", jpeg));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1920 * 1080 * 4);
}
BENCHMARK(DecodeJpeg1080p)->Unit(benchmark::kMillisecond);

void DecodePng200x80(benchmark::State& state) {
  static const Bytes png = EncodePng(200, 80);
  for (auto _ : state) benchmark::DoNotOptimize(orvella::imaging::DecodePng("bench.png", png));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 200 * 80 * 4);
}
BENCHMARK(DecodePng200x80)->Unit(benchmark::kMicrosecond);

// The background shrunk to a preview, as the picture chooser shows it.
void ScaleDown1080pToPreview(benchmark::State& state) {
  static const orvella::imaging::Picture picture = orvella::imaging::DecodeJpeg("bench.jpg", EncodeJpeg(1920, 1080));
  for (auto _ : state) benchmark::DoNotOptimize(orvella::imaging::ScaleDown(picture, 320, 240));
}
BENCHMARK(ScaleDown1080pToPreview)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
