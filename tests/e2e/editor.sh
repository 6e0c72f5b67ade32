#!/usr/bin/env bash
# End-to-end scenario of the editor: the real OrvellaStudio.exe under Wine on
# a private X display, driven as a person would and read back from the
# screen, the window list and the registry. Screenshots of every step land
# in OUTDIR.
#
#   editor.sh SCENARIO RUNNER ORVELLASTUDIO.EXE LIST_WINDOWS.EXE OUTDIR
#
# Scenarios:
#   bank    started without an argument it shows the bank tab under the
#           untitled project's caption and writes the project association;
#           two files added through the real open dialog show with their
#           sizes and the total line; one removed leaves the other's total;
#           the main menu opens from the keyboard; closing with a changed
#           bank asks first
#   design  pictures added to the bank; the background chosen through the
#           chooser fits the window, which then keeps its size; a button
#           added through the properties dialog and its chooser shows on the
#           design tab, moves by the pointer's travel when dragged, flips on a
#           click and goes through its popup menu; the logo opens the About box
#   check   a project with a file outside the bank, a network path, a long
#           name and a long label: "Проверить" on the burn tab lists them
#   folder  the editor copied into "C:\users\José\Программы" (no é in
#           Windows-1251) and started there with a project in a folder named
#           "Әлия": no error box, the project opens from the command line,
#           and "Сохранить" writes it back
set -euo pipefail

if [ "${ORVELLA_E2E_INNER:-}" != 1 ]; then
  [ $# -eq 5 ] || { sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
  out=$5
  rm -rf "$out"
  mkdir -p "$out"
  cd "$out"
  export LC_ALL=C.UTF-8
  export ORVELLA_E2E_INNER=1
  exec bash "$2" --shell "$(printf '%q ' bash "$(realpath "$0")" "$@")"
fi

scenario=$1
studio_exe=$3
lister=$4
out=$5
source "$(dirname "$0")/lib.sh"

caption='Orvella. Редактор - [Untitled.orvprj]'
main_window() { xdotool search --onlyvisible --name '^Orvella\. Редактор' 2>/dev/null | head -n1; }
main_up() { [ -n "$(main_window)" ]; }
main_gone() { [ -z "$(main_window)" ]; }
dialog_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
dialog_up() { [ -n "$(dialog_window "$1")" ]; }

# control CLASS TEXT [N]: "left top right bottom" of the Nth (1st) visible
# control of that class and text.
control() {
  list_windows "$out/windows.txt"
  local row
  read_row row < <(window_rows "$out/windows.txt" child "$1" "$2" | sed -n "${3:-1}p")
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

start_editor() {
  (cd "$out" && exec wine "$studio_exe") >"$out/studio.log" 2>&1 &
  wait_for 20 main_up || abort "no editor window within 20 s"
  window=$(main_window)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 0.5
}

# add_files FOLDER NAME...: through "Добавить" and the real open dialog.
add_files() {
  local folder=$1 names=
  shift
  for n in "$@"; do names+="\"$n\" "; done
  press 'Добавить'
  wait_for 10 dialog_up 'Добавить файлы...' || abort "no dialog 'Добавить файлы...' after 'Добавить'"
  # The dialog takes its time to settle on a busy machine: let it, and give
  # it the keyboard, before typing.
  sleep 2
  xdotool windowfocus --sync "$(dialog_window 'Добавить файлы...')" 2>/dev/null || true
  sleep 0.5
  shoot open-dialog
  xdotool type --delay 60 "$(winpath "$folder")"
  key Return
  sleep 2
  xdotool type --delay 60 "$names"
  key Return
  wait_for 10 bash -c "! xdotool search --onlyvisible --name '^Добавить файлы\\.\\.\\.\$' >/dev/null 2>&1" ||
    fail "the open dialog is still open"
  sleep 0.5
}

scenario_bank() {
# Two files of known sizes, in a folder with a Cyrillic name.
files_dir=$out/Фильмы
mkdir -p "$files_dir"
head -c 1500000 /dev/zero >"$files_dir/фильм.avi"
head -c 2048 /dev/zero >"$files_dir/фон.jpg"

start_editor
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
add_files "$files_dir" фильм.avi фон.jpg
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
}

# --- the design tab ----------------------------------------------------------------
# design_origin: "left top" of the design area on the screen (the largest
# picture surface).
design_origin() {
  list_windows "$out/windows.txt"
  window_rows "$out/windows.txt" child '^OrvellaSurface$' '' |
    awk -F'\t' '{ print ($8 - $6) * ($9 - $7), $6, $7 }' | sort -rn | head -n1 | cut -d' ' -f2-
}
# at X Y R G B: the design area's pixel, on a fresh screenshot.
at() {
  shoot probe
  pixel_is "$out/probe.png" $((ox + $1)) $((oy + $2)) "$3" "$4" "$5"
}
# choose_in_chooser ROW: picks the ROWth entry (from 1) and presses Ok.
choose_in_chooser() {
  wait_for 10 dialog_up 'Выбор картинки...' || abort "no picture chooser"
  sleep 1.5
  local l t r b
  read -r l t r b <<<"$(control '^ListBox$' '')" || abort "no list in the chooser"
  click_at $((l + 40)) $((t + 3 + ($1 - 1) * 13 + 6))
  sleep 0.3
  shoot "chooser-$1"
  press 'Ok'
  wait_for 5 bash -c "! xdotool search --onlyvisible --name '^Выбор картинки\\.\\.\\.\$' >/dev/null 2>&1" ||
    fail "the chooser is still open after Ok"
}
edit_text() {
  local l t r b
  read -r l t r b <<<"$(control '^Edit$' '' "$1")" || abort "no edit number $1"
  click_at $((r - 4)) $(((t + b) / 2))
  key End BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 60 "$2"
}

scenario_design() {
  pics=$out/Картинки
  mkdir -p "$pics"
  convert -size 400x300 xc:'#203040' "bmp3:$pics/фон.bmp"
  # Button pictures: the bottom-left pixel is the see-through key.
  convert -size 80x40 xc:'#E02020' -fill white -draw 'point 0,39' "bmp3:$pics/активная.bmp"
  convert -size 80x40 xc:'#2040E0' -fill white -draw 'point 0,39' "bmp3:$pics/неактивная.bmp"
  start_editor
  add_files "$pics" фон.bmp активная.bmp неактивная.bmp

  # The background through Редактировать > Выбрать фон...
  key F10 Right Down Return
  choose_in_chooser 3  # sorted: активная, неактивная, фон
  sleep 0.5
  read -r l t r b <<<"$(control '^SysTabControl32$' '')"
  click_at $((l + 150)) $((t + 10))
  sleep 0.5
  read -r ox oy <<<"$(design_origin)"
  shoot background
  read -r ww wh <<<"$(x_geometry "$window" | cut -d' ' -f3-)"
  at 399 299 32 48 64 && ok "the background shows at its size in the design area" ||
    fail "no background colour at the design area's (399,299)"
  read -r wx wy _ _ <<<"$(x_geometry "$window")"
  xdotool mousemove --sync $((wx + ww - 2)) $((wy + wh - 2)) mousedown 1 mousemove --sync $((wx + ww + 80)) $((wy + wh + 60)) mouseup 1
  sleep 0.5
  [ "$(x_geometry "$window" | cut -d' ' -f3-)" = "$ww $wh" ] && ok "the window keeps the background's size (${ww}x$wh)" ||
    fail "the window was resized to $(x_geometry "$window" | cut -d' ' -f3-) despite the background"

  # A button through Редактировать > Добавить кнопку... and the chooser.
  key F10 Right Down Down Return
  wait_for 10 dialog_up 'Свойства кнопки...' || abort "no button dialog"
  sleep 1.5
  shoot button-dialog
  press 'Изменить'
  choose_in_chooser 1
  read -r l t r b <<<"$(control '^Button$' '^Изменить$' 2)" || abort "no second 'Изменить'"
  click_at $(((l + r) / 2)) $(((t + b) / 2))
  choose_in_chooser 2
  edit_text 1 100
  edit_text 2 80
  shoot button-dialog-filled
  press 'Ок'
  wait_for 5 bash -c "! xdotool search --onlyvisible --name '^Свойства кнопки\\.\\.\\.\$' >/dev/null 2>&1" ||
    abort "the button dialog is still open after Ок"
  sleep 0.5
  shoot button
  at 140 100 224 32 32 && ok "the new button shows its active picture at (100,80)" ||
    fail "no active (red) picture at the design area's (140,100)"

  # Dragging moves it by the pointer's travel.
  point_at $((ox + 140)) $((oy + 100))
  xdotool mousedown 1
  for step in 1 2 3 4 5 6; do xdotool mousemove --sync $((ox + 140 + step * 10)) $((oy + 100 + step * 5)); sleep 0.05; done
  xdotool mouseup 1
  sleep 0.5
  shoot dragged
  at 200 130 224 32 32 && at 110 85 32 48 64 && ok "dragged by (60,30): the button followed the pointer" ||
    fail "after a drag by (60,30) the button is not at (160,110)"
  # A move without the button ends the drag; a click then flips it.
  xdotool mousemove --sync $((ox + 205)) $((oy + 135))
  sleep 0.2
  xdotool click 1
  sleep 0.5
  at 200 130 32 64 224 && ok "a click flips it to its inactive picture" || fail "a click did not flip the button"
  # Its popup menu: delete.
  xdotool click 3
  sleep 0.6
  shoot button-popup
  key Up Return
  sleep 0.5
  at 200 130 32 48 64 && ok "'Удалить' in its popup menu removes it" || fail "the button is still there after 'Удалить'"

  # The logo opens the About box.
  click_at $((ox + 400 - 15)) $((oy + 12))
  if wait_for 5 dialog_up 'О программе...'; then
    ok "the logo opens the About box"
    shoot about
    press 'Ok'
    wait_for 5 bash -c "! xdotool search --onlyvisible --name '^О программе\\.\\.\\.\$' >/dev/null 2>&1" &&
      ok "its Ok closes it" || fail "the About box is still open after Ok"
  else
    fail "no About box after a click on the logo"
  fi
}

# --- the check before the burn ---------------------------------------------------------
scenario_check() {
  # On a drive of its own, so the list shows D:\ paths, not this machine's.
  mkdir -p "$out/drive"
  ln -sfn "$out/drive" "$WINEPREFIX/dosdevices/d:"
  work=$out/drive/Проект
  mkdir -p "$work"
  convert -size 400x300 xc:'#203040' "bmp3:$work/фон.bmp"
  convert -size 80x40 xc:'#E02020' "bmp3:$work/кнопка.bmp"
  long_name="Наш летний отпуск на море, день первый, прогулка по набережной вечером.avi"
  printf 'film' >"$work/$long_name"
  printf 'film' >"$work/фильм.avi"
  w() { echo "D:\\Проект\\$1"; }
  project=$work/check.orvprj
  write_menu "$project" "$(w фон.bmp)" '' ''     20 20 "$(w кнопка.bmp)" "$(w кнопка.bmp)" "$(w фильм.avi)" False ''     20 80 "$(w кнопка.bmp)" "$(w кнопка.bmp)" '\\server\films\отпуск.avi' False ''     20 140 "$(w кнопка.bmp)" "$(w кнопка.bmp)" '[exit]' False ''     '[Filebank]' "$(w фон.bmp)" "$(w кнопка.bmp)" "$(w "$long_name")" 'Летний отпуск 2026 года, море и горы'
  (cd "$out" && exec wine "$studio_exe" "$(w check.orvprj)") >"$out/studio.log" 2>&1 &
  wait_for 30 main_up || abort "no editor window within 30 s"
  window=$(main_window)
  sleep 1
  read -r l t r b <<<"$(control '^SysTabControl32$' '')"
  click_at $((l + 300)) $((t + 10))
  sleep 1
  press 'Проверить'
  if wait_for 10 dialog_up 'Проверка перед записью'; then
    ok "'Проверить' on the burn tab shows the check list"
    sleep 1
    shoot check-list
    list_windows "$out/windows.txt"
    window_rows "$out/windows.txt" child '^Button$' '^Продолжить$' | grep -q . &&
      fail "asked for on demand, the list offers to go on" || ok "on demand it only offers 'Закрыть'"
    press 'Закрыть'
    wait_for 5 bash -c "! xdotool search --onlyvisible --name '^Проверка перед записью\$' >/dev/null 2>&1" &&
      ok "'Закрыть' closes it" || fail "the check list is still open after 'Закрыть'"
  else
    shoot check-missing
    fail "no check list after 'Проверить' (see check-missing.png)"
  fi
}

# --- a program folder whose name Windows-1251 cannot hold ------------------------------
scenario_folder() {
  local home="$WINEPREFIX/drive_c/users/José"
  local programs="$home/Программы" work="$home/Әлия"
  mkdir -p "$programs" "$work"
  cp "$studio_exe" "$programs/OrvellaStudio.exe"
  convert -size 200x150 xc:'#203040' "bmp3:$WINEPREFIX/drive_c/фон.bmp"
  convert -size 80x40 xc:'#E02020' "bmp3:$WINEPREFIX/drive_c/кнопка.bmp"
  local project=$work/проект.orvprj
  write_menu "$project" 'C:\фон.bmp' '' '' 20 20 'C:\кнопка.bmp' 'C:\кнопка.bmp' '[exit]' False '' '[Filebank]'
  touch -d '2020-01-01' "$project"
  (cd "$programs" && exec wine "$programs/OrvellaStudio.exe" 'C:\users\José\Әлия\проект.orvprj') \
    >"$out/studio.log" 2>&1 &
  wait_for 30 main_up || abort "no editor window within 30 s"
  window=$(main_window)
  sleep 2
  shoot folder-start
  list_windows "$out/windows.txt"
  if window_rows "$out/windows.txt" top '^#32770$' '' | grep -q .; then
    fail "a box shows at start: $(window_rows "$out/windows.txt" child '^Static$' '.' | cut -f5 | tr '\n' ' ')"
  else
    ok "no box at start"
  fi
  local caption
  caption=$(xdotool getwindowname "$window")
  [[ "$caption" == *'проект.orvprj]' ]] && ok "the project opened from the command line: '$caption'" ||
    fail "the caption is '$caption'"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 0.5
  key F10 Down Down Return
  sleep 2
  shoot folder-saved
  list_windows "$out/windows.txt"
  window_rows "$out/windows.txt" top '^#32770$' '' | grep -q . &&
    fail "a box after 'Сохранить': $(window_rows "$out/windows.txt" child '^Static$' '.' | cut -f5 | tr '\n' ' ')" ||
    ok "no box after 'Сохранить'"
  [ "$(stat -c %Y "$project")" -gt "$(date -d '2021-01-01' +%s)" ] && ok "'Сохранить' wrote the project" ||
    fail "the project was not written"
  local first
  first=$(head -n1 "$project" | tr -d '\r' | iconv -f cp1251 -t utf-8)
  [ "$first" = 'C:\фон.bmp' ] && ok "it starts with its background line" || fail "it starts with '$first'"
}

"scenario_$scenario"
finish
