#!/usr/bin/env bash
# How fast the editor makes a disc image, against the tools a Linux user
# would take, in one run on one machine: a burn folder of ten films of
# 100 MB (ORVELLA_BENCH_FILMS films of ORVELLA_BENCH_FILM_MB MB) is prepared
# by the editor's own code under Wine (image_driver.exe, the main window with
# the real files, shell copy, progress window and writer), then made into an
# image three times, each from cold caches (the folder's pages dropped with
# fadvise, no root needed):
#   editor       from OK in the save dialog to the final message, with the
#                editor's phases (plan and checks, the copy of the data, the
#                image itself)
#   genisoimage  genisoimage -J -R -iso-level 3, natively
#   xorriso      xorriso -as mkisofs -J -R -iso-level 3, natively
# ORVELLA_BENCH_RUNS runs of each (default 1); the medians and the editor's
# ratio to each tool are printed. Target: at most 1.5x genisoimage.
#
#   bench/image_wine.sh [BUILD-FOLDER]    (default build/win, built)
set -euo pipefail

if [ "${ORVELLA_BENCH_INNER:-}" != 1 ]; then
  root=$(cd "$(dirname "$0")/.." && pwd)
  build=$(cd "${1:-$root/build/win}" && pwd)
  out=$build/bench/image
  rm -rf "$out"
  mkdir -p "$out"
  export LC_ALL=C.UTF-8 ORVELLA_BENCH_INNER=1
  cd "$out"
  exec "$root/tests/win/run-under-wine" --shell "$(printf '%q ' bash "$root/bench/image_wine.sh" "$build")"
fi

build=$1
out=$PWD
bin=$build/bin
e2e=$(cd "$(dirname "$0")/../tests/e2e" && pwd)
source "$e2e/lib.sh"
for tool in genisoimage xorriso; do
  command -v $tool >/dev/null || { echo "image_wine.sh: $tool is missing (tools/setup installs it)" >&2; exit 1; }
done
films=${ORVELLA_BENCH_FILMS:-10}
film_mb=${ORVELLA_BENCH_FILM_MB:-100}
runs=${ORVELLA_BENCH_RUNS:-1}
label='Отпуск 2026'

work=$out/Проект disc=$out/Диск images=$out/Образы
mkdir -p "$work/films" "$disc" "$images"
convert -size 320x240 xc:'rgb(30,60,130)' -quality 90 "$work/bg.jpg"
bank=("$(winpath "$work/bg.jpg")")
for i in $(seq -w 1 "$films"); do
  head -c $((film_mb << 20)) /dev/urandom >"$work/films/Фильм $i.avi"
  bank+=("$(winpath "$work/films/Фильм $i.avi")")
done
project=$work/bench.orvprj
write_menu "$project" "${bank[0]}" '' '' '[Filebank]' "${bank[@]}" "$label"

driver() { wine "$bin/image_driver.exe" "$(winpath "$project")" "$(winpath "$disc")" "$(winpath "$bin/OrvellaStudio.exe")" "$@"; }
driver >"$out/prepare.log" 2>&1 || { echo "preparing the burn folder failed:" >&2; cat "$out/prepare.log" >&2; exit 1; }
size=$(du -sb "$disc" | cut -f1)
echo "burn folder: $films films of $film_mb MB, $size bytes in all"

# The folder's pages out of the cache; written pages first go to the disk.
cold() {
  python3 - "$disc" <<'PY'
import os, sys
for folder, _, names in os.walk(sys.argv[1]):
    for name in names:
        fd = os.open(os.path.join(folder, name), os.O_RDONLY)
        os.fsync(fd)
        os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
        os.close(fd)
PY
  rm -f "$images"/*.iso
  sync -f "$images"
}
now_ms() { echo $(( ${EPOCHREALTIME//[.,]/} / 1000 )); }
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
declare -a editor genisoimage xorriso
for run in $(seq 1 "$runs"); do
  cold
  driver "$(winpath "$images/editor.iso")" >"$out/image-$run.log" 2>&1 || true
  tr -d '\r' <"$out/image-$run.log" | iconv -f cp1251 -t utf-8 >"$out/image-$run.utf8.log"
  grep -q '^time	message' "$out/image-$run.utf8.log" ||
    { echo "the editor made no image:" >&2; cat "$out/image-$run.utf8.log" >&2; exit 1; }
  echo "run $run, editor: $(awk -F'\t' '$1 == "time" { printf "%s %s ms  ", $2, $3 } $1 == "progress told" { printf "(progress told %s times, in %s)", $2, $3 }' "$out/image-$run.utf8.log")"
  editor+=("$(awk -F'\t' '$1 == "time" && $2 == "message" { print $3 }' "$out/image-$run.utf8.log")")
  [ -s "$images/editor.iso" ] || { echo "no editor.iso" >&2; exit 1; }
  echo "        image of $(stat -c %s "$images/editor.iso") bytes"

  cold
  t0=$(now_ms)
  genisoimage -quiet -J -R -iso-level 3 -V "$label" -o "$images/genisoimage.iso" "$disc" 2>"$out/genisoimage.log"
  genisoimage+=($(( $(now_ms) - t0 )))
  cold
  t0=$(now_ms)
  xorriso -as mkisofs -quiet -J -R -iso-level 3 -V "$label" -o "$images/xorriso.iso" "$disc" >"$out/xorriso.log" 2>&1
  xorriso+=($(( $(now_ms) - t0 )))
  echo "run $run: editor ${editor[-1]} ms, genisoimage ${genisoimage[-1]} ms, xorriso ${xorriso[-1]} ms"
done
e=$(median "${editor[@]}") g=$(median "${genisoimage[@]}") x=$(median "${xorriso[@]}")
ratio() { python3 -c "print(f'{$1 / max($2, 1):.2f}')"; }
echo "median of $runs: editor $e ms, genisoimage $g ms, xorriso $x ms"
echo "editor / genisoimage: $(ratio "$e" "$g")x (target 1.5x)"
echo "editor / xorriso:     $(ratio "$e" "$x")x"
rm -rf "$images" "$work/films"
