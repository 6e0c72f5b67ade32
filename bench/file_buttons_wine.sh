#!/usr/bin/env bash
# How long "Создать кнопки для файлов..." takes to make 70 buttons in one
# step (69 films and the way out): from the click on Ок to the design showing
# the last of them, under Wine on a private display (target: under 3 s).
# Three runs, each on a fresh copy of the project; the median reported. The
# design is read back from screenshots taken one after another, each with its
# time; the last button's place comes from the project saved afterwards.
#
#   bench/file_buttons_wine.sh [BUILD-FOLDER]     (default build/win, built)
set -euo pipefail

if [ "${ORVELLA_BENCH_INNER:-}" != 1 ]; then
  root=$(cd "$(dirname "$0")/.." && pwd)
  build=$(cd "${1:-$root/build/win}" && pwd)
  out=$build/bench/file-buttons
  rm -rf "$out"
  mkdir -p "$out"
  export LC_ALL=C.UTF-8 ORVELLA_BENCH_INNER=1 ORVELLA_SCREEN=1600x1200x24
  cd "$out"
  exec "$root/tests/win/run-under-wine" --shell "$(printf '%q ' bash "$root/bench/file_buttons_wine.sh" "$build")"
fi

build=$1
out=$PWD
bin=$build/bin
e2e=$(cd "$(dirname "$0")/../tests/e2e" && pwd)
lister=$bin/list_windows.exe
source "$e2e/lib.sh"

now_ms() { echo $(( ${EPOCHREALTIME//[.,]/} / 1000 )); }
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
editor_window() { xdotool search --onlyvisible --name '^Orvella\. Редактор' 2>/dev/null | head -n1; }
editor_up() { [ -n "$(editor_window)" ]; }
editor_gone() { [ -z "$(editor_window)" ]; }
dialog_up() { xdotool search --onlyvisible --name '^Кнопки для файлов$' >/dev/null 2>&1; }

times=()
for run in 1 2 3; do
  work=$out/run$run
  mkdir -p "$work"
  convert -size 1280x960 gradient:'rgb(30,60,130)-rgb(110,40,70)' "bmp3:$work/bg.bmp"
  bank=("$(winpath "$work/bg.bmp")")
  for i in $(seq -w 1 69); do
    printf 'film\r\n' >"$work/Фильм_$i.avi"
    bank+=("$(winpath "$work/Фильм_$i.avi")")
  done
  project=$work/menu.orvprj
  write_menu "$project" "$(winpath "$work/bg.bmp")" '' '' '[Filebank]' "${bank[@]}" 'Bench'
  wine "$bin/OrvellaStudio.exe" "$(winpath "$project")" >"$work/studio.log" 2>&1 &
  wait_for 60 editor_up || { import -window root "$work/no-editor.png"; echo "no editor window within 60 s" >&2; exit 1; }
  window=$(editor_window)
  sleep 2
  # Without a window manager only a click gives the editor the keyboard:
  # one on its bank tab's header, which changes nothing.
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
  read -r bl bt br bb <<<"$(window_rows "$work/windows.txt" child '^Button$' '^Ок$' | head -n1 | cut -f6-9 | tr '\t' ' ')"
  point_at $(((bl + br) / 2)) $(((bt + bb) / 2))
  sleep 0.3
  : >"$work/shots.txt"
  t0=$(now_ms)
  xdotool click 1
  # Screenshots one after another for 8 s, each with the time it was taken.
  for n in $(seq 1 200); do
    import -window root "$work/shot-$n.png"
    echo "$n $(( $(now_ms) - t0 ))" >>"$work/shots.txt"
    [ $(( $(now_ms) - t0 )) -gt 8000 ] && break
  done
  # Where the last button lies: saved, then read from the project.
  list_windows "$work/windows.txt"
  read -r ox oy <<<"$(window_rows "$work/windows.txt" child '^OrvellaSurface$' '' |
    awk -F'\t' '{ print ($8 - $6) * ($9 - $7), $6, $7 }' | sort -rn | head -n1 | cut -d' ' -f2-)"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  before=$(md5sum <"$project")
  xdotool key ctrl+s
  wait_for 10 bash -c "[ \"\$(md5sum <'$project')\" != '$before' ]" || { echo "the project was not saved" >&2; exit 1; }
  ms=$(python3 - "$project" "$work" "$ox" "$oy" "$e2e" <<'PY'
import subprocess, sys
project, work, ox, oy, e2e = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
sys.path.insert(0, e2e)
from screen import Picture
lines = open(project, "rb").read().decode("cp1251").split("\r\n")
buttons, i = [], 3
while lines[i] != "[Filebank]":
    buttons.append(lines[i:i + 7])
    i += 7
if len(buttons) != 70:
    sys.exit(f"{len(buttons)} buttons, not 70")
# The front-most button was made last; its lit fill (blue) in the left padding.
x, y = int(buttons[-1][0]), int(buttons[-1][1])
path = buttons[-1][2]
h = int(subprocess.run(["identify", "-format", "%h", "-"], input=open(
    subprocess.run(["winepath", "-u", path], capture_output=True, text=True).stdout.strip(), "rb").read(),
    capture_output=True, check=True).stdout)
px, py = ox + x + 3, oy + y + h // 2
for line in open(work + "/shots.txt"):
    n, ms = line.split()
    r, g, b = Picture(f"{work}/shot-{n}.png").at(px, py)
    if abs(r - 30) < 20 and abs(g - 80) < 20 and abs(b - 200) < 20:
        print(ms)
        break
else:
    sys.exit("the last button never showed")
PY
) || { echo "run $run: $ms" >&2; exit 1; }
  echo "run $run: Ок to the 70th button on the design: $ms ms"
  times+=("$ms")
  rm -f "$work"/shot-*.png
  xdotool key alt+F4
  wait_for 20 editor_gone || { wineserver -k 2>/dev/null || true; }
  sleep 1
done
echo "Ок to 70 buttons on the design: ${times[*]} ms, median $(median "${times[@]}") ms (target: under 3000 ms)"
