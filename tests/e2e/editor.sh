#!/usr/bin/env bash
# End-to-end scenario of the editor: the real OrvellaStudio.exe under Wine on
# a private X display, driven as a person would and read back from the
# screen, the window list and the registry. Screenshots of every step land
# in OUTDIR.
#
#   editor.sh RUNNER ORVELLASTUDIO.EXE LIST_WINDOWS.EXE OUTDIR
#
# Started without an argument it shows the bank tab under the untitled
# project's caption and writes the project association; two files added
# through the real open dialog show with their sizes and the total line; one
# removed leaves the other's total; the main menu opens from the keyboard;
# closing with a changed bank asks first.
set -euo pipefail

if [ "${ORVELLA_E2E_INNER:-}" != 1 ]; then
  [ $# -eq 4 ] || { sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
  out=$4
  rm -rf "$out"
  mkdir -p "$out"
  cd "$out"
  export LC_ALL=C.UTF-8
  export ORVELLA_E2E_INNER=1
  exec bash "$1" --shell "$(printf '%q ' bash "$(realpath "$0")" "$@")"
fi

studio_exe=$2
lister=$3
out=$4
source "$(dirname "$0")/lib.sh"

caption='Orvella. Редактор - [Untitled.orvprj]'
main_window() { xdotool search --onlyvisible --name '^Orvella\. Редактор' 2>/dev/null | head -n1; }
main_up() { [ -n "$(main_window)" ]; }
main_gone() { [ -z "$(main_window)" ]; }
dialog_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
dialog_up() { [ -n "$(dialog_window "$1")" ]; }

# control CLASS TEXT: "left top right bottom" of the first visible control.
control() {
  list_windows "$out/windows.txt"
  local row
  read_row row < <(window_rows "$out/windows.txt" child "$1" "$2" | head -n1)
  [ -n "${row[0]:-}" ] || return 1
  echo "${row[5]} ${row[6]} ${row[7]} ${row[8]}"
}
# The total line's text, as the window list shows the static text.
total_line() {
  list_windows "$out/windows.txt"
  window_rows "$out/windows.txt" child '^Static$' '^Всего: ' | head -n1 | cut -f5
}
total_is() { [[ "$(total_line)" =~ $1 ]]; }
key() {
  xdotool key "$@"
  sleep 0.3
}
press() {
  local l t r b
  read -r l t r b <<<"$(control '^Button$' "^$1\$")" || abort "no button '$1'"
  click_at $(((l + r) / 2)) $(((t + b) / 2))
}

# Two files of known sizes, in a folder with a Cyrillic name.
files_dir=$out/Фильмы
mkdir -p "$files_dir"
head -c 1500000 /dev/zero >"$files_dir/фильм.avi"
head -c 2048 /dev/zero >"$files_dir/фон.jpg"

(cd "$out" && exec wine "$studio_exe") >"$out/studio.log" 2>&1 &
wait_for 20 main_up || abort "no editor window within 20 s"
window=$(main_window)
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5
shoot start
[ "$(xdotool getwindowname "$window")" = "$caption" ] && ok "the caption is '$caption'" ||
  fail "the caption is '$(xdotool getwindowname "$window")'"
read -r x y w h <<<"$(x_geometry "$window")"
[ "$w $h" = "588 486" ] && ok "the window is 588x486" || fail "the window is ${w}x$h, not 588x486"
read -r sw sh <<<"$(xdotool getdisplaygeometry)"
dx=$((2 * x + w - sw)) dy=$((2 * y + h - sh))
(( dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2 )) && ok "centred on the ${sw}x$sh screen at ($x,$y)" ||
  fail "the window at ($x,$y) is not centred on the ${sw}x$sh screen"
control '^SysListView32$' '' >/dev/null && control '^Button$' '^Добавить$' >/dev/null &&
  ok "the file bank tab is shown" || fail "the bank's list or its Add button is not on the screen"

# --- the association, in the per-user classes --------------------------------------
reg_value() {
  wine reg query "HKCU\\Software\\Classes\\$1" /ve 2>/dev/null | tr -d '\r' | grep -E 'REG_(EXPAND_)?SZ' |
    sed -E 's/^ *\([^)]*\) *//'
}
exe_win=$(winpath "$studio_exe")
check_reg() {
  local got
  got=$(reg_value "$1")
  [ "$got" = "$2" ] && ok "registry $1: $2" || fail "registry $1 holds '$got', expected '$2'"
}
check_reg '.orvprj' 'REG_SZ    orvellaproj'
check_reg 'orvellaproj\DefaultIcon' "REG_SZ    $exe_win, 1"
check_reg 'orvellaproj\shell\open\command' "REG_EXPAND_SZ    \"$exe_win\" \"%1\""

# --- adding two files through the real open dialog ---------------------------------
press 'Добавить'
wait_for 10 dialog_up 'Добавить файлы...' || abort "no dialog 'Добавить файлы...' after 'Добавить'"
sleep 1
shoot open-dialog
xdotool type --delay 40 "$(winpath "$files_dir")"
key Return
sleep 0.8
xdotool type --delay 40 '"фильм.avi" "фон.jpg"'
key Return
wait_for 5 bash -c "! xdotool search --onlyvisible --name '^Добавить файлы\\.\\.\\.\$' >/dev/null 2>&1" ||
  fail "the open dialog is still open"
sleep 0.5
shoot added
sep='[ ,.\xC2\xA0]'
if wait_for 5 total_is "^Всего: 1${sep}502${sep}048 байт \\(1${sep}432 Мб\\) \\(0${sep}001Гб\\)\$"; then
  ok "two files added: $(total_line)"
else
  fail "after adding two files the total line reads '$(total_line)'"
fi

# --- removing the first --------------------------------------------------------------
read -r l t r b <<<"$(control '^SysListView32$' '')"
click_at $((l + 60)) $((t + 24 + 7))
press 'Удалить'
if wait_for 5 total_is "^Всего: 2${sep}048 байт \\(0${sep}002 Мб\\) \\(0${sep}000Гб\\)\$"; then
  ok "the first removed, the total is the second's: $(total_line)"
else
  fail "after removing the first file the total line reads '$(total_line)'"
fi
shoot removed

# --- the main menu from the keyboard ----------------------------------------------
xdotool windowfocus --sync "$window" 2>/dev/null || true
key F10 Down
shoot menu
list_windows "$out/windows.txt"
grep -qP '^top\t.*\t#32768\t' "$out/windows.txt" && ok "F10 and Down open the 'Файл' menu" ||
  fail "no menu window after F10 and Down"
key Escape Escape

# --- closing asks, since the bank changed -----------------------------------------------
key alt+F4
if wait_for 5 dialog_up 'Warning'; then
  ok "closing with a changed bank asks first"
  shoot close-question
  key Return
  wait_for 5 main_gone && ok "Yes closes the editor" || fail "the editor is still open after Yes"
else
  fail "closing with a changed bank did not ask"
fi
finish
