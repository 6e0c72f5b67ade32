#!/usr/bin/env bash
# How fast one still of a film is made, against the ffmpeg program on the
# same file in the same run, and how much memory a still of an 8K film takes.
# The films are made once into the build folder (bench/films):
#   1080p.mp4   10 minutes of 1920x1080 H.264, a key frame every 2 s
#   8k.mp4      4 seconds of 7680x4320 H.264, a key frame every 2 s
# Each run starts from cold caches (the film's pages dropped with fadvise).
# The still: orvella_film_still_bench (320x180 at the default moment, 60 s
# in); ffmpeg: `ffmpeg -ss 60 -i film -frames:v 1` to a PPM file.
# ORVELLA_BENCH_RUNS runs of each (default 3); the medians are printed.
#
# With the Windows build (build/win, its film_still_driver built), the same
# still is also made under Wine, from cold caches too.
#
#   bench/film_still.sh [BUILD-FOLDER]    (default build/native, built)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/native}" && pwd)
runs=${ORVELLA_BENCH_RUNS:-3}
films=$build/bench/films
mkdir -p "$films"
ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }
if [ ! -f "$films/1080p.mp4" ]; then
  echo "film_still.sh: making a 10-minute 1080p film (once)"
  ff -f lavfi -i testsrc2=size=1920x1080:rate=25:duration=600 -c:v libx264 -preset ultrafast -g 50 \
    -b:v 2M -pix_fmt yuv420p "$films/1080p.part.mp4"
  mv "$films/1080p.part.mp4" "$films/1080p.mp4"
fi
if [ ! -f "$films/8k.mp4" ]; then
  echo "film_still.sh: making a 4-second 8K film (once)"
  ff -f lavfi -i testsrc2=size=7680x4320:rate=5:duration=4 -c:v libx264 -preset ultrafast -g 10 \
    -pix_fmt yuv420p "$films/8k.part.mp4"
  mv "$films/8k.part.mp4" "$films/8k.mp4"
fi
cold() { python3 -c 'import os,sys; fd=os.open(sys.argv[1], os.O_RDONLY); os.posix_fadvise(fd,0,0,os.POSIX_FADV_DONTNEED)' "$1"; }
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
now() { date +%s.%N; }

bench=$build/bin/orvella_film_still_bench
still_run() {  # prints seconds, moment, MB above idle
  cold "$1"
  local json
  json=$(ORVELLA_BENCH_FILM=$1 "$bench" --benchmark_format=json 2>/dev/null)
  python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b["real_time"]/1000, b["moment_s"], b["peak_MB_above_idle"])' <<<"$json"
}
ffmpeg_run() {  # prints seconds
  cold "$1"
  local t0 t1
  t0=$(now)
  ff -ss "$2" -i "$1" -frames:v 1 "$films/ffmpeg.ppm"
  t1=$(now)
  awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }'
}

film=$films/1080p.mp4
ours=() theirs=() moment=
for _ in $(seq 1 "$runs"); do
  read -r seconds moment mb < <(still_run "$film")
  ours+=("$seconds")
  theirs+=("$(ffmpeg_run "$film" "$moment")")
done
o=$(printf '%s\n' "${ours[@]}" | median)
t=$(printf '%s\n' "${theirs[@]}" | median)
printf '1080p H.264, 10 min: still at %.2f s in %.3f s; ffmpeg -ss %.2f: %.3f s; ratio %.2f (target at most 2)\n' \
  "$moment" "$o" "$moment" "$t" "$(awk -v a="$o" -v b="$t" 'BEGIN { print a / b }')"

read -r seconds moment mb < <(still_run "$films/8k.mp4")
printf '8K H.264: still at %.2f s in %.3f s, peak memory %.0f MB above idle (target under 200)\n' "$moment" "$seconds" "$mb"

driver=$root/build/win/bin/film_still_driver.exe
if [ -f "$driver" ]; then
  winefilm=Z:$(printf '%s' "$film" | tr / '\\')
  export ORVELLA_WINE_ROOT=$root/build/win/wine
  wine_times=()
  for _ in $(seq 1 "$runs"); do
    cold "$film"
    line=$("$root/tests/win/run-under-wine" "$driver" "$winefilm" | tr -d '\r')
    wine_times+=("${line%% *}")
  done
  w=$(printf '%s\n' "${wine_times[@]}" | median)
  printf 'Under Wine: still in %.3f s; ratio to ffmpeg %.2f (target at most 2)\n' "$w" "$(awk -v a="$w" -v b="$t" 'BEGIN { print a / b }')"
fi
