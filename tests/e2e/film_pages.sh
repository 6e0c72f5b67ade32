#!/usr/bin/env bash
# End to end, forty films to a menu of several pages in one step on the real
# programs under Wine: a small background leaves room for a dozen or so
# buttons a page, so "Создать кнопки для файлов..." and its Ок spread the
# films over pages with "Далее ›", "‹ Назад" and "Главное меню"; Ctrl+S saves
# them; in the player of the burn folder a click goes to page 2 and a film
# there opens, another click goes to page 3, Backspace comes back to page 2
# (the same place opens the same film) and Home to the main menu.
#
#   film_pages.sh RUNNER ORVELLASTUDIO.EXE RECORD_ARGS.EXE LIST_WINDOWS.EXE BURN_DRIVER.EXE OUTDIR
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_enter 1 6 "$@"

studio_exe=$2
recorder=$3
lister=$4
driver=$5
out=$6

source "$(dirname "$0")/editor_windows.sh"

# --- a small background and forty films on drive D: ---------------------------------
mkdir -p "$out/drive"
ln -sfn "$out/drive" "$WINEPREFIX/dosdevices/d:"
work=$out/drive/Архив
mkdir -p "$work"
convert -size 480x320 gradient:'rgb(30,60,130)-rgb(110,40,70)' "bmp3:$work/фон.bmp"
films=()
for i in $(seq -w 1 40); do
  films+=("Урок_$i.avi")
  printf 'film %s\r\n' "$i" >"$work/Урок_$i.avi"
done
project=$work/уроки.orvprj
bank_lines=('D:\Архив\фон.bmp')
for f in "${films[@]}"; do bank_lines+=("D:\\Архив\\$f"); done
write_menu "$project" 'D:\Архив\фон.bmp' '' '' '[Filebank]' "${bank_lines[@]}" 'Уроки'

(cd "$out" && exec wine "$studio_exe" 'D:\Архив\уроки.orvprj') >"$out/studio.log" 2>&1 &
studio_pid=$!
wait_for 30 main_up || abort "no editor window within 30 s"
window=$(main_window)
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 1

open_dialog() {
  xdotool key F10
  sleep 0.3
  xdotool key Right Down
  sleep 0.5
  xdotool key Cyrillic_shorti
  wait_for 10 dialog_up 'Кнопки для файлов'
}
if ! open_dialog; then
  xdotool key Escape Escape
  sleep 0.5
  open_dialog || { shoot no-dialog; abort "no dialog 'Кнопки для файлов'"; }
fi
sleep 2
shoot dialog
list_windows "$out/windows.txt"
status=$(window_rows "$out/windows.txt" child '^Static$' '^Кнопок: ' | head -n1 | cut -f5)
[[ "$status" =~ Страниц:\ ([0-9]+) ]] && pages=${BASH_REMATCH[1]} || pages=1
[ "$pages" -ge 3 ] && ok "the dialog spreads 40 films over $pages pages: $status" ||
  abort "the dialog's status line is '$status', not three pages or more"
press 'Ок'
wait_for 20 dialog_gone 'Кнопки для файлов' || abort "the dialog is still open after Ок"
sleep 1
shoot design
before=$(md5sum <"$project")
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key ctrl+s
wait_for 10 bash -c "[ \"\$(md5sum <'$project')\" != '$before' ]" || abort "Ctrl+S did not write the project"
saved=$(iconv -f cp1251 -t utf-8 "$project" | tr -d '\r' | grep -cx '\[Page\]' || true)
[ "$saved" = $((pages - 1)) ] && ok "the project holds $pages pages" || fail "the project holds $saved further pages, not $((pages - 1))"
xdotool key alt+F4
wait_for 10 main_gone || { shoot close; fail "the editor is still open after Alt+F4"; }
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
[ -f "$disc/Orvella2.ini" ] && [ -f "$disc/Orvella3.ini" ] && ok "the disc has the pages' menus Orvella2.ini and Orvella3.ini" ||
  abort "the disc lacks Orvella2.ini or Orvella3.ini"
wineserver -k 2>/dev/null || true
sleep 1
cp "$recorder" "$out/record_args.exe"
log=$out/record.log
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
# where PAGE-FILE RUN: the middle of the page's first button that runs RUN
# ("film" for the first film).
where() {
  iconv -f cp1251 -t utf-8 "$disc/$1" | tr -d '\r' | python3 -c '
import subprocess, sys
lines, disc, want = sys.stdin.read().split("\n"), sys.argv[1], sys.argv[2]
i = 3
while i + 7 <= len(lines) and lines[i] != "":
    x, y, active, run = int(lines[i]), int(lines[i + 1]), lines[i + 2], lines[i + 4]
    if run == want or (want == "film" and run.endswith(".avi")):
        w, h = subprocess.run(["identify", "-format", "%w %h", disc + "/" + active.replace("\\", "/")],
                              check=True, capture_output=True, text=True).stdout.split()
        print(x + int(w) // 2, y + int(h) // 2, run)
        break
    i += 7
' "$disc" "$2"
}
start_player "$disc/Orvella.exe"
has_player_window() { [ -n "$(player_x_windows)" ]; }
wait_for 30 has_player_window || abort "no window of Orvella.exe from the burn folder within 30 s"
menu_window=$(player_x_windows | head -n1)
sleep 1
read -r wx wy ww wh <<<"$(x_geometry "$menu_window")"
entries() { cat "$log" 2>/dev/null | grep -cx end || true; }
# opens X Y WANT: a click there opens WANT.
opens() {
  local n got
  n=$(entries)
  click_at $((wx + $1)) $((wy + $2))
  wait_for 15 bash -c "[ \"\$(cat '$log' 2>/dev/null | grep -cx end)\" -gt $n ]" || return 1
  got=$(awk -F'\t' '$1 == "argv" { print substr($0, 6) }' "$log" | tail -n1)
  [ "$got" = "$(winpath "$disc")\\$3" ]
}
shoot player-1
read -r nx ny _ <<<"$(where Orvella.ini '[page:2]')"
[ -n "$nx" ] || abort "page 1 has no button to page 2"
click_at $((wx + nx)) $((wy + ny))
sleep 0.7
shoot player-2
read -r fx fy film2 <<<"$(where Orvella2.ini film)"
opens "$fx" "$fy" "$film2" && ok "'Далее ›' shows page 2, whose first film opens: $film2" ||
  fail "after 'Далее ›' the place of page 2's first film did not open $film2"
read -r nx ny _ <<<"$(where Orvella2.ini '[page:3]')"
click_at $((wx + nx)) $((wy + ny))
sleep 0.7
shoot player-3
read -r tx ty film3 <<<"$(where Orvella3.ini film)"
xdotool key BackSpace
sleep 0.7
shoot player-back
opens "$fx" "$fy" "$film2" && ok "Backspace from page 3 shows page 2 again: $film2 opens" ||
  fail "after Backspace the place of page 2's first film did not open $film2"
xdotool key Home
sleep 0.7
read -r hx hy film1 <<<"$(where Orvella.ini film)"
opens "$hx" "$hy" "$film1" && ok "Home shows the main menu: $film1 opens" ||
  fail "after Home the place of the first film did not open $film1"
read -r x y _ <<<"$(where Orvella.ini '[exit]')"
click_at $((wx + x)) $((wy + y))
wait_for 10 player_gone && ok "the 'Выход' button ends the player" || fail "the player still runs after 'Выход'"
finish
