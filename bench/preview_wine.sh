#!/usr/bin/env bash
# How long the preview takes to show a 71-button design over a 1920x1080
# background, against the bare player on the same menu from a burn folder
# (target: at most 1.5 times). Both are timed from the key press, or the
# start, to the player's window on the screen, under Wine on a private
# display; five runs each, the median reported.
#
#   bench/preview_wine.sh [BUILD-FOLDER]     (default build/win, built)
set -euo pipefail

if [ "${ORVELLA_BENCH_INNER:-}" != 1 ]; then
  root=$(cd "$(dirname "$0")/.." && pwd)
  build=$(cd "${1:-$root/build/win}" && pwd)
  out=$build/bench/preview
  rm -rf "$out"
  mkdir -p "$out"
  export LC_ALL=C.UTF-8 ORVELLA_BENCH_INNER=1 ORVELLA_SCREEN=2560x1440x24
  cd "$out"
  exec "$root/tests/win/run-under-wine" --shell "$(printf '%q ' bash "$root/bench/preview_wine.sh" "$build")"
fi

build=$1
out=$PWD
bin=$build/bin
e2e=$(cd "$(dirname "$0")/../tests/e2e" && pwd)
lister=$bin/list_windows.exe
source "$e2e/lib.sh"

work=$out/design
mkdir -p "$work"
convert -size 1920x1080 gradient:'rgb(30,60,130)-rgb(110,40,70)' +noise Gaussian -quality 90 "$work/bg.jpg"
for state in 0 1; do
  convert -size 200x80 xc:"$([ $state = 0 ] && echo 'rgb(0,150,0)' || echo 'rgb(250,210,0)')" \
    -fill black -draw 'rectangle 20,30 179,49' "PNG32:$work/b_$state.png"
done
w() { winpath "$work/$1"; }
records=()
for i in $(seq 0 70); do
  exec_file=$([ "$i" = 0 ] && echo '[exit]' || w bg.jpg)
  records+=($(( (i % 9) * 210 )) $(( (i / 9) * 100 )) "$(w b_1.png)" "$(w b_0.png)" "$exec_file" False '')
done
write_menu "$work/menu.orvprj" "$(w bg.jpg)" '' '' "${records[@]}" '[Filebank]' "$(w bg.jpg)" "$(w b_1.png)" \
  "$(w b_0.png)" 'Bench'

now_ms() { echo $(( ${EPOCHREALTIME//[.,]/} / 1000 )); }
player_window() { xdotool search --onlyvisible --name '^Orvella$' 2>/dev/null | head -n1; }
# Waits for the player's window and prints the milliseconds since $1.
time_to_window() {
  local deadline=$(( $1 + 60000 ))
  until [ -n "$(player_window)" ]; do
    if [ "$(now_ms)" -gt "$deadline" ]; then
      import -window root "$out/no-window.png"
      echo "no player window within 60 s (see $out/no-window.png)" >&2
      exit 1
    fi
    sleep 0.02
  done
  echo $(( $(now_ms) - $1 ))
}
close_player() {
  local win
  win=$(player_window)
  [ -n "$win" ] && kill "$(xdotool getwindowpid "$win")" 2>/dev/null || true
  while [ -n "$(player_window)" ]; do sleep 0.05; done
  sleep 0.5
}
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }

# --- the preview, from the editor -----------------------------------------------------
wine "$bin/OrvellaStudio.exe" "$(w menu.orvprj)" >"$out/studio.log" 2>&1 &
editor_up() { xdotool search --onlyvisible --name '^Orvella\. Редактор' >/dev/null 2>&1; }
wait_for 60 editor_up || { import -window root "$out/no-editor.png"; echo "no editor window within 60 s" >&2; exit 1; }
editor=$(xdotool search --onlyvisible --name '^Orvella\. Редактор' | head -n1)
sleep 2
preview=()
for run in 1 2 3 4 5; do
  # Without a window manager only a click gives the editor the keyboard:
  # one on its bank tab's header, which changes nothing.
  list_windows "$out/windows.txt"
  read -r tl tt _ _ <<<"$(window_rows "$out/windows.txt" child '^SysTabControl32$' '' | head -n1 | cut -f6-9 | tr '\t' ' ')"
  click_at $((tl + 20)) $((tt + 10))
  sleep 0.3
  t0=$(now_ms)
  xdotool key F9
  preview+=("$(time_to_window "$t0")")
  close_player
done

# --- the bare player, from a burn folder ----------------------------------------------
disc=$out/disc
mkdir -p "$disc"
wine "$bin/burn_driver.exe" "$(w menu.orvprj)" "$(winpath "$disc")" "$(winpath "$bin/OrvellaStudio.exe")" \
  >"$out/driver.log" 2>&1 || { echo "the burn folder could not be prepared:"; cat "$out/driver.log"; exit 1; }
bare=()
for run in 1 2 3 4 5; do
  t0=$(now_ms)
  (cd "$disc" && exec wine "$disc/Orvella.exe") >/dev/null 2>&1 &
  bare+=("$(time_to_window "$t0")")
  close_player
done

p=$(median "${preview[@]}")
b=$(median "${bare[@]}")
echo "preview (F9 to window):       ${preview[*]} ms, median $p ms"
echo "bare player (start to window): ${bare[*]} ms, median $b ms"
echo "ratio: $(python3 -c "print(f'{$p / $b:.2f}')") (target: at most 1.50)"
