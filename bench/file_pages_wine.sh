#!/usr/bin/env bash
# How long "Создать кнопки для файлов..." takes to spread 100 films over
# pages in one step (target: 9 pages in under 5 s), under Wine on a private
# display: from the click on Ок to the window's title naming the pages (the
# step is made and the design shown). A 480x260 background holds eight of
# the default buttons a page over the row for the way between pages: 13
# pages, more than the target's 9.
#
#   bench/file_pages_wine.sh [BUILD-FOLDER]     (default build/win, built)
#   ORVELLA_BENCH_RUNS  runs (default 3); the median is printed
set -euo pipefail

if [ "${ORVELLA_BENCH_INNER:-}" != 1 ]; then
  root=$(cd "$(dirname "$0")/.." && pwd)
  build=$(cd "${1:-$root/build/win}" && pwd)
  out=$build/bench/file-pages
  rm -rf "$out"
  mkdir -p "$out"
  export LC_ALL=C.UTF-8 ORVELLA_BENCH_INNER=1 ORVELLA_SCREEN=1600x1200x24
  cd "$out"
  exec "$root/tests/win/run-under-wine" --shell "$(printf '%q ' bash "$root/bench/file_pages_wine.sh" "$build")"
fi

build=$1
out=$PWD
bin=$build/bin
e2e=$(cd "$(dirname "$0")/../tests/e2e" && pwd)
lister=$bin/list_windows.exe
source "$e2e/lib.sh"
runs=${ORVELLA_BENCH_RUNS:-3}

now_ms() { echo $(( ${EPOCHREALTIME//[.,]/} / 1000 )); }
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
editor_window() { xdotool search --onlyvisible --name '^Orvella\. Редактор' 2>/dev/null | head -n1; }
editor_up() { [ -n "$(editor_window)" ]; }
dialog_up() { xdotool search --onlyvisible --name '^Кнопки для файлов$' >/dev/null 2>&1; }
titled_pages() { xdotool getwindowname "$(editor_window)" 2>/dev/null | grep -q ' из [0-9]'; }

times=()
for run in $(seq 1 "$runs"); do
  work=$out/run$run
  mkdir -p "$work"
  convert -size 480x260 gradient:'rgb(30,60,130)-rgb(110,40,70)' "bmp3:$work/bg.bmp"
  bank=("$(winpath "$work/bg.bmp")")
  for i in $(seq -w 1 100); do
    printf 'film\r\n' >"$work/Фильм_$i.avi"
    bank+=("$(winpath "$work/Фильм_$i.avi")")
  done
  project=$work/menu.orvprj
  write_menu "$project" "$(winpath "$work/bg.bmp")" '' '' '[Filebank]' "${bank[@]}" 'Bench'
  wine "$bin/OrvellaStudio.exe" "$(winpath "$project")" >"$work/studio.log" 2>&1 &
  studio=$!
  wait_for 60 editor_up || { import -window root "$work/no-editor.png"; echo "no editor window within 60 s" >&2; exit 1; }
  sleep 2
  list_windows "$work/windows.txt"
  read -r tl tt _ _ <<<"$(window_rows "$work/windows.txt" child '^SysTabControl32$' '' | head -n1 | cut -f6-9 | tr '\t' ' ')"
  click_at $((tl + 20)) $((tt + 10))
  sleep 0.3
  xdotool key F10
  sleep 0.3
  xdotool key Right Down
  sleep 0.5
  xdotool key Cyrillic_shorti
  wait_for 20 dialog_up || { import -window root "$work/no-dialog.png"; echo "no dialog" >&2; exit 1; }
  sleep 3
  list_windows "$work/windows.txt"
  status=$(window_rows "$work/windows.txt" child '^Static$' '^Кнопок: ' | head -n1 | cut -f5)
  read -r bl bt br bb <<<"$(window_rows "$work/windows.txt" child '^Button$' '^Ок$' | head -n1 | cut -f6-9 | tr '\t' ' ')"
  point_at $(((bl + br) / 2)) $(((bt + bb) / 2))
  sleep 0.3
  t0=$(now_ms)
  xdotool click 1
  wait_for 30 titled_pages || { import -window root "$work/no-pages.png"; echo "no pages within 30 s" >&2; exit 1; }
  ms=$(( $(now_ms) - t0 ))
  import -window root "$work/design.png"
  echo "run $run: $ms ms; $(xdotool getwindowname "$(editor_window)"); the dialog said: $status"
  times+=("$ms")
  kill "$studio" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  sleep 1
done
echo "100 films to pages in one step: $(median "${times[@]}") ms (median of $runs, with the polling)"
