#!/usr/bin/env bash
# How the editor's windows keep up with real sizes, through the real windows
# under Wine on a private display: a project of 71 buttons over a 1920x1080
# background whose bank holds 10, 1,000 and 10,000 files. For each size,
# five runs each, the median and its ratio to the 10-file case:
#   open     the editor started with the project on its command line, to
#            its window showing the project's name
#   add      Редактировать > Добавить кнопку..., from the key to the button
#            dialog on the screen (its boxes hold the whole bank); one
#            button is deleted first, since 71 is the most there may be
#   props    Свойства from a button's popup menu, to the dialog
#   chooser  Редактировать > Выбрать фон..., to the picture chooser (every
#            bank entry is a picture)
# and the editor's memory (resident set) with each bank. Then, on an empty
# project:
#   files    10 and 2,000 files chosen at once in the real open dialog of
#            "Добавить" (their names typed into its name box in quotes, as
#            a multiple selection puts them there), from its Return to the
#            bank's total line counting them all (read through list_windows,
#            every ~0.3 s). Selecting them in the dialog's list (Home,
#            Shift+End) is not used: Wine's dialog rebuilds the name box for
#            every item the selection grows by, and 2,000 did not end within
#            two minutes. Short names keep 2,000 of them, quoted, at 24,000
#            characters; Wine's name box takes a key in time growing with the
#            folder, so they take minutes to type (not timed).
# and on the 71-button design over its 1920x1080 background:
#   drag     a button dragged by the pointer: each move from the X event to
#            the screen showing the button at its new place (drag_probe.py)
# Targets: a 1,000 case within 2x its 10 case and under 1 s; a 10,000 case
# under 3 s; a drag step under 16 ms.
#
#   bench/sizes_wine.sh [--smoke] [BUILD-FOLDER]    (default build/win, built)
#
# --smoke runs the 10-file case once, for the test run.
set -euo pipefail

if [ "${ORVELLA_BENCH_INNER:-}" != 1 ]; then
  smoke=0
  if [ "${1:-}" = --smoke ]; then smoke=1; shift; fi
  root=$(cd "$(dirname "$0")/.." && pwd)
  build=$(cd "${1:-$root/build/win}" && pwd)
  out=$build/bench/sizes$([ $smoke = 1 ] && echo -smoke || true)
  rm -rf "$out"
  mkdir -p "$out"
  export LC_ALL=C.UTF-8 ORVELLA_BENCH_INNER=1 ORVELLA_SCREEN=2560x1440x24
  cd "$out"
  exec "$root/tests/win/run-under-wine" --shell "$(printf '%q ' bash "$root/bench/sizes_wine.sh" "$build" $smoke)"
fi

build=$1
smoke=$2
out=$PWD
bin=$build/bin
e2e=$(cd "$(dirname "$0")/../tests/e2e" && pwd)
lister=$bin/list_windows.exe
source "$e2e/lib.sh"

# ORVELLA_BENCH_SIZES="10 10000" measures those banks only (the first is
# the small case of the ratios); ORVELLA_BENCH_RUNS sets the runs of each.
read -r -a sizes <<<"${ORVELLA_BENCH_SIZES:-10 1000 10000}"
runs=${ORVELLA_BENCH_RUNS:-5}
if [ "$smoke" = 1 ]; then sizes=(10); runs=1; fi

work=$out/design
mkdir -p "$work"
convert -size 1920x1080 gradient:'rgb(30,60,130)-rgb(110,40,70)' -quality 90 "$work/bg.jpg"
for state in 0 1; do
  convert -size 200x80 xc:"$([ $state = 0 ] && echo 'rgb(0,150,0)' || echo 'rgb(250,210,0)')" \
    -fill black -draw 'rectangle 20,30 179,49' "PNG32:$work/b_$state.png"
done
# Windows paths made once: winepath itself may fail to start on a loaded
# machine, and its message would become a path.
w() { winpath "$work/$1"; }
records=()
active=$(w b_1.png) inactive=$(w b_0.png) background=$(w bg.jpg) work_win=$(winpath "$work")
[[ "$background" == *bg.jpg ]] || { echo "winepath gave '$background' for bg.jpg" >&2; exit 1; }
for i in $(seq 0 70); do
  records+=($(( (i % 9) * 210 )) $(( (i / 9) * 100 )) "$active" "$inactive" '[exit]' False '')
done
# A bank of N small picture files (every file a picture, so the chooser
# lists them all) in a folder of its own, and the project that holds it.
make_project() {
  local n=$1 folder=$work/bank$1
  python3 - "$folder" "$n" "$work_win\\bank$n" >"$work/bank$n.txt" <<'PY'
import os, sys
folder, n, win = sys.argv[1], int(sys.argv[2]), sys.argv[3]
os.makedirs(folder, exist_ok=True)
for i in range(n):
    name = f"снимок {i:05d}.jpg"
    with open(os.path.join(folder, name), "wb") as f:
        f.write(b"\xff\xd8" + bytes(i % 200))
    print(win + "\\" + name)
PY
  mapfile -t bank <"$work/bank$n.txt"
  write_menu "$work/menu$n.orvprj" "$background" '' '' "${records[@]}" '[Filebank]' "${bank[@]}" 'Bench'
}

now_ms() { echo $(( ${EPOCHREALTIME//[.,]/} / 1000 )); }
find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
# wait_window PATTERN T0: waits for a window whose title matches and prints
# the milliseconds since T0.
wait_window() {
  local deadline=$(( $2 + 120000 ))
  until [ -n "$(find_window "$1")" ]; do
    if [ "$(now_ms)" -gt "$deadline" ]; then
      import -window root "$out/no-window.png"
      echo "no window '$1' within 120 s (see $out/no-window.png)" >&2
      exit 1
    fi
    sleep 0.02
  done
  echo $(( $(now_ms) - $2 ))
}
wait_gone() {
  local deadline=$(( $(now_ms) + 60000 ))
  while [ -n "$(find_window "$1")" ]; do
    if [ "$(now_ms)" -gt "$deadline" ]; then
      import -window root "$out/still-there.png"
      echo "window '$1' still there after 60 s (see $out/still-there.png)" >&2
      exit 1
    fi
    sleep 0.05
  done
}
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
editor_title='^Orvella\. Редактор'
close_editor() {
  local win
  win=$(find_window "$editor_title")
  [ -n "$win" ] && kill "$(xdotool getwindowpid "$win")" 2>/dev/null || true
  wait_gone "$editor_title"
  sleep 0.5
}
# Without a window manager only a click gives a window the keyboard.
focus_editor() {
  list_windows "$out/windows.txt"
  read -r tl tt _ _ <<<"$(window_rows "$out/windows.txt" child '^SysTabControl32$' '' | head -n1 | cut -f6-9 | tr '\t' ' ')"
  click_at $((tl + ${1:-20})) $((tt + 10))
  sleep 0.3
}
# popup_at X Y: the button's popup menu, waited for (a loaded machine may
# take seconds) so that the keys after it reach the menu.
menu_shown() {
  list_windows "$out/windows.txt"
  [ -n "$(window_rows "$out/windows.txt" top '^#32768$' '')" ]
}
popup_at() {
  point_at "$1" "$2"
  sleep 0.2
  xdotool click 3
  if ! wait_for 60 menu_shown; then
    import -window root "$out/no-menu.png"
    echo "no popup menu at $1,$2 within 60 s (see $out/no-menu.png)" >&2
    exit 1
  fi
  sleep 0.2
}
# close_dialog TITLE: Alt+F4 to the dialog, as a person would.
close_dialog() {
  xdotool windowfocus --sync "$(find_window "$1")" 2>/dev/null || true
  sleep 0.2
  xdotool key alt+F4
  wait_gone "$1"
  sleep 0.3
}

declare -A result rss
ratio() { python3 -c "print(f'{$1 / max($2, 1):.2f}')"; }
# report WHAT LABEL N UNIT: one case's runs, median and ratio to the small case,
# printed as soon as it is measured, so a later failure loses no figure.
report() {
  local what=$1 label=$2 n=$3 unit=$4 m small
  m=$(median ${result[$what,$n]})
  small=$(median ${result[$what,$5]})
  printf '%-8s %-5s %5s: median %6s ms  ratio %5s  runs %-30s %s\n' "$what" "$unit" "$n" "$m" \
    "$(ratio "$m" "$small")" "${result[$what,$n]}" "$label"
}
for n in "${sizes[@]}"; do
  make_project "$n"
  project=$(winpath "$work/menu$n.orvprj")
  # --- open, from the command line ---
  times=()
  for run in $(seq "$runs"); do
    t0=$(now_ms)
    wine "$bin/OrvellaStudio.exe" "$project" >"$out/studio$n.log" 2>&1 &
    times+=("$(wait_window "menu$n\\.orvprj" "$t0")")
    [ "$run" = "$runs" ] || close_editor
  done
  result[open,$n]="${times[*]}"
  report open 'command line to the window' "$n" bank "${sizes[0]}"
  sleep 2
  editor=$(find_window "$editor_title")
  rss[$n]=$(awk '/VmRSS/ { print int($2 / 1024) }' "/proc/$(xdotool getwindowpid "$editor")/status")

  # --- Свойства of the second button, from its popup menu ---
  times=()
  focus_editor 150
  list_windows "$out/windows.txt"
  read -r ox oy <<<"$(window_rows "$out/windows.txt" child '^OrvellaSurface$' '' |
    awk -F'\t' '{ print ($8 - $6) * ($9 - $7), $6, $7 }' | sort -rn | head -n1 | cut -d' ' -f2-)"
  for run in $(seq "$runs"); do
    popup_at $((ox + 310)) $((oy + 40))
    xdotool key Down Down
    sleep 0.2
    t0=$(now_ms)
    xdotool key Return
    times+=("$(wait_window '^Свойства кнопки\.\.\.$' "$t0")")
    close_dialog '^Свойства кнопки\.\.\.$'
  done
  result[props,$n]="${times[*]}"
  report props 'Свойства to the dialog' "$n" bank "${sizes[0]}"

  # Room for one more: the last button goes through its popup menu.
  popup_at $((ox + 1470 + 100)) $((oy + 700 + 40))
  xdotool key Up Return
  sleep 0.5

  # --- Добавить кнопку ---
  times=()
  for run in $(seq "$runs"); do
    focus_editor
    xdotool key F10 Right Down Down
    sleep 0.3
    t0=$(now_ms)
    xdotool key Return
    times+=("$(wait_window '^Свойства кнопки\.\.\.$' "$t0")")
    close_dialog '^Свойства кнопки\.\.\.$'
  done
  result[add,$n]="${times[*]}"
  report add 'Добавить кнопку to the dialog' "$n" bank "${sizes[0]}"

  # --- the picture chooser ---
  times=()
  for run in $(seq "$runs"); do
    focus_editor
    xdotool key F10 Right Down
    sleep 0.3
    t0=$(now_ms)
    xdotool key Return
    times+=("$(wait_window '^Выбор картинки\.\.\.$' "$t0")")
    close_dialog '^Выбор картинки\.\.\.$'
  done
  result[chooser,$n]="${times[*]}"
  report chooser 'Выбрать фон to the chooser' "$n" bank "${sizes[0]}"
  printf 'memory   bank  %5s: %s MB resident\n' "$n" "${rss[$n]}"
  close_editor
done

# --- files chosen at once in the open dialog ---
# ORVELLA_BENCH_FILES="10" leaves out the 2,000 files, whose typed names
# alone keep Wine busy for minutes a run.
read -r -a add_sizes <<<"${ORVELLA_BENCH_FILES:-10 2000}"
[ "$smoke" = 1 ] && add_sizes=(10)
# wait_idle PID: until the process has used at most 6 ticks of processor
# time in each of three half seconds (with the dialog open it never rests
# quite: about 3 ticks), at most 300 s.
wait_idle() {
  local last=-1000 now quiet=0 deadline=$(( $(now_ms) + 300000 ))
  while [ "$quiet" -lt 3 ] && [ "$(now_ms)" -lt "$deadline" ]; do
    now=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    if [ $((now - last)) -le 6 ]; then quiet=$((quiet + 1)); else quiet=0; fi
    last=$now
    sleep 0.5
  done
}
total_line() {
  list_windows "$out/windows.txt"
  window_rows "$out/windows.txt" child '^Static$' '^Всего: ' | head -n1 | cut -f5
}
for n in "${add_sizes[@]}"; do
  folder=$work/add$n
  mkdir -p "$folder"
  python3 -c "
import os, sys
for i in range($n):
    open(os.path.join('$folder', f'f{i:04d}.jpg'), 'wb').write(bytes(1000))"
  names=$(python3 -c "print(' '.join(f'\"f{i:04d}.jpg\"' for i in range($n)))")
  want=$(python3 -c "print(f'{$n * 1000:,}'.replace(',', '[ ,.\xa0]'))")
  times=()
  for run in $(seq "$runs"); do
    (cd "$work" && exec wine "$bin/OrvellaStudio.exe") >"$out/studio-add.log" 2>&1 &
    wait_window "$editor_title" "$(now_ms)" >/dev/null
    sleep 1.5
    focus_editor
    list_windows "$out/windows.txt"
    read -r l t r b <<<"$(window_rows "$out/windows.txt" child '^Button$' '^Добавить$' | head -n1 | cut -f6-9 | tr '\t' ' ')"
    click_at $(((l + r) / 2)) $(((t + b) / 2))
    wait_window '^Добавить файлы\.\.\.$' "$(now_ms)" >/dev/null
    sleep 2
    xdotool windowfocus --sync "$(find_window '^Добавить файлы\.\.\.$')" 2>/dev/null || true
    xdotool type --delay 30 "$(winpath "$folder")"
    xdotool key Return
    sleep 2
    xdotool type --delay 0 "$names"
    # The typed keys are all taken in before the clock starts.
    wait_idle "$(xdotool getwindowpid "$(find_window "$editor_title")")"
    t0=$(now_ms)
    xdotool key Return
    until [[ "$(total_line)" =~ ^Всего:\ $want\  ]]; do
      if [ $(( $(now_ms) - t0 )) -gt 120000 ]; then
        import -window root "$out/no-total.png"
        echo "the bank shows no total of $n files within 120 s (see $out/no-total.png)" >&2
        exit 1
      fi
      sleep 0.3
    done
    times+=($(( $(now_ms) - t0 )))
    close_editor
  done
  result[files,$n]="${times[*]}"
  report files 'open dialog Return to the total' "$n" files "${add_sizes[0]}"
done

# --- a drag across the 71-button design ---
wine "$bin/OrvellaStudio.exe" "$(winpath "$work/menu${sizes[0]}.orvprj")" >"$out/studio-drag.log" 2>&1 &
wait_window "$editor_title" "$(now_ms)" >/dev/null
sleep 2
focus_editor 150
sleep 1
list_windows "$out/windows.txt"
read -r ox oy <<<"$(window_rows "$out/windows.txt" child '^OrvellaSurface$' '' |
  awk -F'\t' '{ print ($8 - $6) * ($9 - $7), $6, $7 }' | sort -rn | head -n1 | cut -d' ' -f2-)"
import -window root "$out/design.png"
# The button of row 8, column 1 (at 0,700, 200x80), down into the free band
# under the grid; each move shows its bottom-left corner at the new place.
steps=$([ "$smoke" = 1 ] && echo 5 || echo 25)
# Each move's time is printed as it comes, and kept for the summary.
# The probe reads two rows above the button's bottom edge: the edge itself
# carries the current button's dotted frame.
python3 "$(dirname "$0")/drag_probe.py" $((ox + 100)) $((oy + 740)) 0 6 "$steps" -90 37 250 210 0 |
  tee "$out/drag.txt" | sed 's/^/drag     move: /'
mapfile -t drag <"$out/drag.txt"
import -window root "$out/dragged.png"
close_editor

if printf '%s\n' "${drag[@]}" | grep -q timeout; then
  echo "drag     some moves never showed the button: ${drag[*]} (see $out/dragged.png)"
  [ "$smoke" = 1 ] && exit 1
else
  sorted=($(printf '%s\n' "${drag[@]}" | sort -n))
  echo "drag     X move to repainted screen, ${#drag[@]} moves: median ${sorted[$(( ${#sorted[@]} / 2 ))]} ms," \
    "slowest ${sorted[-1]} ms (${drag[*]})"
fi
