// One still of a film under Wine, for bench/film_still.sh: the editor's
// reader with the cross-built FFmpeg. Prints the seconds it took, the moment
// shown and the reason when it failed.
//
//   film_still_driver.exe FILM
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "video/still.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  // The film's path as the programs hold it: Windows-1251.
  char path[MAX_PATH * 2] = {};
  WideCharToMultiByte(1251, 0, argv[1], -1, path, sizeof path, nullptr, nullptr);
  const auto start = std::chrono::steady_clock::now();
  const orvella::video::Still still = orvella::video::FilmStill(std::string(path));
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("%.4f %.2f %s\n", took.count(), still.moment, still.reason.c_str());
  return still.Ok() ? 0 : 1;
}
