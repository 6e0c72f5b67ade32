#!/usr/bin/env bash
# How fast the player switches pages through its real window under Wine:
# four pages of a 1920x1080 JPEG background and 20 buttons of their own
# 200x80 PNG pictures, each page's first button leading to the next. Times
# from the click to the page painted, first visits and later ones, against
# the first start's paint (page_driver.exe, bench/win). Targets: a page
# visited before under 50 ms; a first visit at most 1.2 times the first start.
#
#   bench/page_wine.sh [BUILD-FOLDER]     (default build/win, built)
set -euo pipefail

if [ "${ORVELLA_BENCH_INNER:-}" != 1 ]; then
  root=$(cd "$(dirname "$0")/.." && pwd)
  build=$(cd "${1:-$root/build/win}" && pwd)
  out=$build/bench/pages
  rm -rf "$out"
  mkdir -p "$out"
  export LC_ALL=C.UTF-8 ORVELLA_BENCH_INNER=1 ORVELLA_SCREEN=2560x1440x24
  cd "$out"
  exec "$root/tests/win/run-under-wine" --shell "$(printf '%q ' bash "$root/bench/page_wine.sh" "$build")"
fi

build=$1
out=$PWD
e2e=$(cd "$(dirname "$0")/../tests/e2e" && pwd)
source "$e2e/lib.sh"

pages=4
disc=$out/disc
mkdir -p "$disc/Data"
cp "$build/bin/page_driver.exe" "$disc/"
for page in $(seq 1 $pages); do
  convert -size 1920x1080 gradient:"rgb($((page * 40)),60,130)-rgb(110,40,70)" +noise Gaussian -quality 90 \
    "$disc/Data/bg$page.jpg"
  lines=("Data\\bg$page.jpg" '' '')
  for b in $(seq 0 19); do
    for state in a i; do
      convert -size 200x80 xc:"$([ $state = i ] && echo 'rgb(0,150,0)' || echo 'rgb(250,210,0)')" \
        -fill black -draw "rectangle 20,30 $((40 + b * 6)),49" "PNG32:$disc/Data/p${page}b${b}$state.png"
    done
    case $b in
      0) exec_file="[page:$((page % pages + 1))]" ;;
      1) exec_file='[back]' ;;
      *) exec_file="Data\\film$b.avi" ;;
    esac
    lines+=($((40 + (b % 5) * 360)) $((60 + (b / 5) * 240)) "Data\\p${page}b${b}a.png" "Data\\p${page}b${b}i.png" \
      "$exec_file" False '')
  done
  menu=$disc/Orvella.ini
  [ "$page" -gt 1 ] && menu=$disc/Orvella$page.ini
  write_menu "$menu" "${lines[@]}"
done

(cd "$disc" && wine "$disc/page_driver.exe" $pages 4) >"$out/times.txt" 2>"$out/driver.log" ||
  { echo "page_driver failed:"; cat "$out/driver.log" "$out/times.txt"; exit 1; }
cat "$out/times.txt"
python3 - "$out/times.txt" <<'PY'
import statistics, sys
start, first, later = None, [], []
for line in open(sys.argv[1]):
    words = line.split()
    if line.startswith("first start"):
        start = float(words[-1])
    elif line.startswith("first visit"):
        first.append(float(words[-1]))
    elif line.startswith("visit"):
        later.append(float(words[-1]))
print(f"first start: {start:.1f} ms")
print(f"first visits: median {statistics.median(first):.1f} ms, worst {max(first):.1f} ms; "
      f"worst / first start {max(first) / start:.2f} (target: at most 1.20)")
print(f"later visits: median {statistics.median(later):.1f} ms, worst {max(later):.1f} ms (target: under 50)")
PY
