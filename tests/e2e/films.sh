#!/usr/bin/env bash
# End to end, a folder of films to a working menu in one step on the real
# programs under Wine: a project of a background and twelve films opens in
# the editor, "Редактировать > Создать кнопки для файлов..." and its Ок make
# thirteen buttons (one per film and one to leave the menu) laid out on the
# background, Ctrl+S saves them; the burn folder derived from the saved
# project (burn_driver answers the folder chooser) gives a player whose
# buttons each open their own film (films open through an association with
# record_args.exe, as a film player would) and whose last button ends it.
#
#   films.sh RUNNER ORVELLASTUDIO.EXE RECORD_ARGS.EXE LIST_WINDOWS.EXE BURN_DRIVER.EXE OUTDIR
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_enter 1 6 "$@"

studio_exe=$2
recorder=$3
lister=$4
driver=$5
out=$6

source "$(dirname "$0")/editor_windows.sh"

# --- a background and twelve films on drive D: ------------------------------------
mkdir -p "$out/drive"
ln -sfn "$out/drive" "$WINEPREFIX/dosdevices/d:"
work=$out/drive/Отпуск
mkdir -p "$work"
convert -size 640x480 gradient:'rgb(30,60,130)-rgb(110,40,70)' "bmp3:$work/фон.bmp"
films=()
for i in $(seq -w 1 12); do
  films+=("День_$i.avi")
  printf 'film %s\r\n' "$i" >"$work/День_$i.avi"
done
project=$work/отпуск.orvprj
bank_lines=('D:\Отпуск\фон.bmp')
for f in "${films[@]}"; do bank_lines+=("D:\\Отпуск\\$f"); done
write_menu "$project" 'D:\Отпуск\фон.bmp' '' '' '[Filebank]' "${bank_lines[@]}" 'Отпуск'

(cd "$out" && exec wine "$studio_exe" 'D:\Отпуск\отпуск.orvprj') >"$out/studio.log" 2>&1 &
studio_pid=$!
wait_for 30 main_up || abort "no editor window within 30 s"
window=$(main_window)
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 1

# --- Редактировать, then the item's access key "й" ---------------------------------
open_dialog() {
  xdotool key F10
  sleep 0.3
  xdotool key Right Down
  sleep 0.5
  xdotool key Cyrillic_shorti
  wait_for 10 dialog_up 'Кнопки для файлов'
}
if ! open_dialog; then
  # A key can come before the menu is up on a busy machine: once more.
  xdotool key Escape Escape
  sleep 0.5
  open_dialog || { shoot no-dialog; abort "no dialog 'Кнопки для файлов'"; }
fi
sleep 2
dialog=$(dialog_window 'Кнопки для файлов')
import -window "$dialog" "$out/file-buttons-dialog.png"
shoot dialog
list_windows "$out/windows.txt"
status=$(window_rows "$out/windows.txt" child '^Static$' '^Кнопок: ' | head -n1 | cut -f5)
# The window list writes a backslash twice.
status=${status//\\\\/\\}
[[ "$status" == 'Кнопок: 13 (свободных мест: 71). Картинки кнопок будут записаны в папку D:\Отпуск\Кнопки\' ]] &&
  ok "the dialog counts 13 buttons and names the folder: $status" || fail "the dialog's status line is '$status'"
# The preview: the background's blue top left corner, scaled into the frame.
read_row frame < <(window_rows "$out/windows.txt" child '^OrvellaSurface$' '' |
  awk -F'\t' '$8 - $6 == 390 && $9 - $7 == 352')
[ -n "${frame[0]:-}" ] || abort "no preview frame in the dialog"
pixel_is "$out/dialog.png" $((frame[5] + 2)) $((frame[6] + 2)) 30 60 130 16 &&
  ok "the preview shows the real background" || fail "the preview's corner is not the background's blue"

started=${EPOCHREALTIME//[.,]/}
press 'Ок'
wait_for 20 dialog_gone 'Кнопки для файлов' || abort "the dialog is still open after Ок"
sleep 1
shoot design
note "Ок to the design: $(( (${EPOCHREALTIME//[.,]/} - started) / 1000 )) ms (with the polling)"

# --- Ctrl+S, and what the project holds -----------------------------------------------
before=$(md5sum <"$project")
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key ctrl+s
wait_for 10 bash -c "[ \"\$(md5sum <'$project')\" != '$before' ]" || abort "Ctrl+S did not write the project"
iconv -f cp1251 -t utf-8 "$project" | tr -d '\r' >"$out/project.txt"
python3 - "$out/project.txt" "${films[@]}" <<'PY' && ok "the project holds a button for each film and one to leave, apart, on the background" ||
import sys
lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
films = sys.argv[2:]
buttons, i = [], 3
while lines[i] != "[Filebank]":
    buttons.append(lines[i:i + 7])
    i += 7
execs = sorted(b[4] for b in buttons)
want = sorted(["[exit]"] + ["D:\\Отпуск\\" + f for f in films])
if execs != want:
    sys.exit(f"the buttons open {execs}")
if any(b[5] != "False" or not b[2].startswith("D:\\Отпуск\\Кнопки\\") for b in buttons):
    sys.exit("a button runs with a program or its picture is not in Кнопки")
bank = lines[i + 1:-2]
if any(b[2] not in bank or b[3] not in bank for b in buttons):
    sys.exit("a button's picture is not in the bank")
PY
  fail "the saved project is not thirteen buttons for the films (see project.txt)"
xdotool key alt+F4
wait_for 10 main_gone && ok "the editor closes without a question once saved" ||
  { shoot close; fail "the editor is still open after Alt+F4"; }
kill "$studio_pid" 2>/dev/null || true

# --- the burn folder and its player ----------------------------------------------------
disc=$out/Диск
mkdir -p "$disc"
set +e
wine "$driver" "$(winpath "$project")" "$(winpath "$disc")" "$(winpath "$studio_exe")" >"$out/driver.log" 2>&1
driver_rc=$?
set -e
[ "$driver_rc" = 0 ] && ok "the burn folder was prepared without a message" ||
  fail "preparing the burn folder gave $driver_rc message(s): $(iconv -f cp1251 -t utf-8 "$out/driver.log" | tr -d '\r')"
wineserver -k 2>/dev/null || true
sleep 1
# Films open as a film player would open them: here, record_args.exe.
cp "$recorder" "$out/record_args.exe"
log=$out/record.log
# The wine server was just stopped: the first reg may meet it starting up.
reg_add() {
  local try
  for try in 1 2 3; do
    wine reg add "$@" /f >/dev/null 2>&1 && return 0
    sleep 1
  done
  abort "wine reg add $1 failed three times"
}
reg_add 'HKLM\Software\Classes\.avi' /ve /d orvellatestfilm
reg_add 'HKLM\Software\Classes\orvellatestfilm\shell\open\command' /ve \
  /d "\"$(winpath "$out/record_args.exe")\" \"%1\""
export ORVELLA_RECORD_LOG=$(winpath "$log")
# Each button's middle, from the derived menu and its pictures' sizes.
iconv -f cp1251 -t utf-8 "$disc/Orvella.ini" | tr -d '\r' >"$out/menu.txt"
mapfile -t targets < <(python3 - "$out/menu.txt" "$disc" <<'PY'
import subprocess, sys
lines, disc = open(sys.argv[1], encoding="utf-8").read().split("\n"), sys.argv[2]
i = 3
while i + 7 <= len(lines) and lines[i] != "":
    x, y, active, _, run = int(lines[i]), int(lines[i + 1]), lines[i + 2], lines[i + 3], lines[i + 4]
    w, h = subprocess.run(["identify", "-format", "%w %h", disc + "/" + active.replace("\\", "/")],
                          check=True, capture_output=True, text=True).stdout.split()
    print(f"{x + int(w) // 2} {y + int(h) // 2} {run}")
    i += 7
PY
)
[ "${#targets[@]}" = 13 ] || abort "the derived menu has ${#targets[@]} buttons, not 13 (see menu.txt)"
start_player "$disc/Orvella.exe"
has_player_window() { [ -n "$(player_x_windows)" ]; }
wait_for 30 has_player_window || abort "no window of Orvella.exe from the burn folder within 30 s"
menu_window=$(player_x_windows | head -n1)
sleep 1
read -r wx wy ww wh <<<"$(x_geometry "$menu_window")"
shoot player
opened=0 exit_at=
entries() { cat "$log" 2>/dev/null | grep -cx end || true; }
for t in "${targets[@]}"; do
  read -r x y run <<<"$t"
  if [ "$run" = '[exit]' ]; then exit_at="$x $y"; continue; fi
  want="$(winpath "$disc")\\$run"
  n=$(entries)
  click_at $((wx + x)) $((wy + y))
  if wait_for 15 bash -c "[ \"\$(cat '$log' 2>/dev/null | grep -cx end)\" -gt $n ]"; then
    got=$(awk -F'\t' '$1 == "argv" { print substr($0, 6) }' "$log" | tail -n1)
    [ "$got" = "$want" ] && opened=$((opened + 1)) || fail "the button at ($x,$y) opened '$got', not '$want'"
  else
    fail "the button at ($x,$y) for $run opened nothing within 15 s"
  fi
done
[ "$opened" = 12 ] && ok "each of the 12 film buttons opens its own film from the burn folder"
[ -n "$exit_at" ] || abort "no exit button in the derived menu"
read -r x y <<<"$exit_at"
click_at $((wx + x)) $((wy + y))
wait_for 10 player_gone && ok "the 'Выход' button ends the player" || fail "the player still runs after 'Выход'"
finish
