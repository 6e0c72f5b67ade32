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
#   photo   a 3000x2000 photo chosen as the background, the fitted copy
#           accepted: the copy is written beside it and shown, the window is
#           whole on the screen, Ctrl+S saves the copy as the background
#           and in the bank, where it took the photo's place
#   other   an empty bank: "Выбрать фон..." names "Другая картинка...", which
#           takes a picture from a folder through the real open dialog: the
#           design area shows it and the bank holds it; Ctrl+N then asks
#   text    "Редактировать > Создать кнопку из текста...": the dialog previews
#           the two pictures over the background; its OK writes them into the
#           user's "Документы\Orvella\Кнопки" (the untitled project's place,
#           never the editor's folder) as 32-bit PNG files, and the
#           properties dialog that follows puts the button on the design,
#           its corners see-through
#   keys    Alt+Ф opens "Файл", Delete removes a bank row, Ctrl+S saves;
#           the disc label keeps the caret where "Наш отпуск: море/горы" is
#           typed and a balloon says why ":" and "/" became "_"; F9 shows
#           the preview's player and Esc closes it
#   undo    a button dragged, then Ctrl+Z puts it back and Ctrl+Y moves it
#           again (pixels); arrows and Shift+arrows move the current
#           button, Ctrl+S saves its place; the bank shows a long path by
#           its name with the whole path as the row's tooltip; the next
#           start opens the project again through Файл > 1
#   document  the pointer crossing a button of a just-opened project leaves
#           Alt+F4 silent; Tab, Enter, a new X and OK in the properties
#           dialog make Alt+F4 ask; a new disc label makes Файл > 1 ask,
#           and No keeps the label; a project whose button pictures lie on
#           an absent drive is kept by Ctrl+S byte for byte
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_enter 2 5 "$@"

scenario=$1
studio_exe=$3
lister=$4
out=$5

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
  key F10 Down Down Down Return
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

# --- a project on a drive of its own, opened from the command line --------------------
# open_project PROJECT-UNDER-D: starts the editor with D:\PROJECT (D: is
# $out/drive) and waits for its window.
open_project() {
  (cd "$out" && exec wine "$studio_exe" "D:\\$1") >"$out/studio.log" 2>&1 &
  wait_for 30 main_up || abort "no editor window within 30 s"
  window=$(main_window)
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 0.5
}
use_drive_d() {
  mkdir -p "$out/drive"
  ln -sfn "$out/drive" "$WINEPREFIX/dosdevices/d:"
}
# The project file as UTF-8 lines without CR.
project_lines() { iconv -f cp1251 -t utf-8 "$1" | tr -d '\r'; }
# tab TEXT: clicks the main window's tab whose caption is TEXT (the tabs'
# captions are not in the window list: they are counted from the left).
tab_at() {
  local l t r b
  read -r l t r b <<<"$(control '^SysTabControl32$' '')" || abort "no tabs"
  click_at $((l + $1)) $((t + 10))
  sleep 0.5
}
# A visible menu window (#32768) whose left edge is within the X range.
menu_popup_between() {
  list_windows "$out/windows.txt"
  awk -F'\t' -v lo="$1" -v hi="$2" '$1 == "top" && $4 == "#32768" && $6 >= lo && $6 <= hi { f = 1 } END { exit !f }' \
    "$out/windows.txt"
}
no_menu_popup() {
  list_windows "$out/windows.txt"
  ! grep -qP '^top\t.*\t#32768\t' "$out/windows.txt"
}
message_box() { window_rows "$out/windows.txt" top '^#32770$' '' | head -n1; }
message_up() { list_windows "$out/windows.txt" && [ -n "$(message_box)" ]; }

# pixels_near SHOT TOL "X Y R G B"...: every point of the screenshot is that
# colour within TOL levels (the picture is read once).
pixels_near() {
  python3 - "$e2e_dir" "$@" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from screen import Picture
shot, tol = Picture(sys.argv[2]), int(sys.argv[3])
bad = []
for point in sys.argv[4:]:
    x, y, *want = (int(v) for v in point.split())
    got = shot.at(x, y)
    if max(abs(a - b) for a, b in zip(got, want)) > tol:
        bad.append(f"({x},{y}) is {got}, not {tuple(want)}")
if bad:
    print("; ".join(bad), file=sys.stderr)
sys.exit(1 if bad else 0)
PY
}

# ctrl_s FILE: Ctrl+S, Yes to the question about the missing exit button
# (these projects have no buttons), and waits for FILE to be written.
ctrl_s() {
  local before
  before=$(stat -c %Y.%N.%s "$1"; md5sum <"$1")
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  key ctrl+s
  written() { [ "$(stat -c %Y.%N.%s "$1"; md5sum <"$1")" != "$before" ]; }
  if wait_for 5 message_up; then
    if grep -q 'функция выхода' "$out/windows.txt"; then
      press '&(Yes|Да)'
    else
      shoot ctrl-s-dialog
      fail "Ctrl+S brought a dialog: $(window_rows "$out/windows.txt" child '^Static$' '.' | head -n1 | cut -f5)"
      key Escape
      return 1
    fi
  fi
  wait_for 5 written "$1"
}

# --- a camera photo as the background ------------------------------------------------
scenario_photo() {
  use_drive_d
  photos=$out/drive/Фото
  mkdir -p "$photos"
  # Blue with a red block at the top left: scaled down, the block is at the
  # copy's top left, a quarter of its width and height.
  convert -size 3000x2000 xc:'#3060A0' -fill '#C02020' -draw 'rectangle 0,0 749,499' -quality 92 "$photos/фото.jpg"
  write_menu "$photos/альбом.orvprj" '412 572' '' '' '[Filebank]' 'D:\Фото\фото.jpg' 'Orvella'
  open_project 'Фото\альбом.orvprj'
  read -r sw sh <<<"$(xdotool getdisplaygeometry)"
  read -r wx wy ww wh <<<"$(x_geometry "$window")"
  shoot start
  # The caption's colour, a few pixels into the title bar, while the window
  # is surely whole on the screen.
  caption_rgb=$(python3 "$e2e_dir/screen.py" pixel "$out/start.png" $((wx + 60)) $((wy + 10)))
  desktop_rgb=$(python3 "$e2e_dir/screen.py" pixel "$out/start.png" 2 2)
  [ "$caption_rgb" != "$desktop_rgb" ] || abort "the caption ($caption_rgb) cannot be told from the desktop"

  # Редактировать > Выбрать фон..., the photo, and Yes to the question.
  key F10 Right Down Return
  choose_in_chooser 1
  wait_for 10 message_up || abort "no question after choosing a 3000x2000 background on a ${sw}x$sh screen"
  sleep 0.5
  shoot question
  cp "$out/windows.txt" "$out/question.txt"
  grep -q '3000x2000' "$out/windows.txt" && ok "the question names the picture's size 3000x2000" ||
    fail "the question does not name 3000x2000: $(message_box)"
  # The copy offered; that it is the largest box the room beside the
  # window's frame holds is checked once the window shows it.
  read -r cw ch <<<"$(grep -o 'копию [0-9]*x[0-9]*' "$out/windows.txt" | head -n1 | sed 's/копию //; s/x/ /')"
  [ -n "$cw" ] || abort "the question offers no size of the copy: $(message_box)"
  copy=$photos/"фото ${cw}x$ch.jpg"
  old_geometry=$(xdotool getwindowgeometry "$window")
  press '&(Yes|Да)'
  wait_for 10 bash -c "[ -f '$copy' ]" && ok "Yes wrote the copy 'фото ${cw}x$ch.jpg' beside the photo" ||
    abort "no 'фото ${cw}x$ch.jpg' beside the photo after Yes; the folder holds: $(find "$photos" -mindepth 1 -maxdepth 1 -printf '%f ')"
  got=$(identify -format '%m %wx%h %Q' "$copy" 2>/dev/null || true)
  [ "$got" = "JPEG ${cw}x$ch 90" ] && ok "the copy is a JPEG of ${cw}x$ch at quality 90" ||
    fail "the copy is '$got', not 'JPEG ${cw}x$ch 90'"

  # The whole window on the screen, the title bar at its top.
  wait_for 15 bash -c "[ \"\$(xdotool getwindowgeometry $window)\" != '$old_geometry' ]" ||
    fail "the window kept its size ${ww}x$wh after the background"
  sleep 0.5
  read -r wx wy ww wh <<<"$(x_geometry "$window")"
  shoot fitted
  (( wx >= 0 && wy >= 0 && wx + ww <= sw && wy + wh <= sh )) &&
    ok "the ${ww}x$wh window at ($wx,$wy) is whole on the ${sw}x$sh screen" ||
    fail "the ${ww}x$wh window at ($wx,$wy) runs off the ${sw}x$sh screen"
  # The largest box that fits the screen less the window's frame, the
  # picture's proportions kept: the frame is what the window holds besides
  # the design area, which shows the copy at its own size.
  want=$(python3 - "$sw" "$sh" "$((ww - cw))" "$((wh - ch))" <<'PY'
import sys
sw, sh, fw, fh = map(int, sys.argv[1:])
rw, rh = sw - fw, sh - fh
bw, bh = next(((w, h) for w, h in ((1920, 1080), (1280, 720), (1024, 768), (800, 600)) if w <= rw and h <= rh), (rw, rh))
w, h = 3000, 2000
print(*((bw, (h * bw * 2 + w) // (2 * w)) if w * bh > h * bw else ((w * bh * 2 + h) // (2 * h), bh)))
PY
)
  [ "$want" = "$cw $ch" ] && ok "the copy ${cw}x$ch is the largest box the room beside the window's frame holds" ||
    fail "the copy is ${cw}x$ch, the room beside the ${ww}x$wh window's frame holds $want"
  pixels_near "$out/fitted.png" 4 "$((wx + 60)) $((wy + 10)) $caption_rgb" \
    "$((wx + ww / 2)) $((wy + 10)) $caption_rgb" "$((wx + ww - 120)) $((wy + 10)) $caption_rgb" &&
    ok "the screenshot shows the title bar's colour along the window's top" ||
    fail "the title bar's colour ($caption_rgb) is not along the top of the window in fitted.png"
  tab_at 150
  read -r ox oy <<<"$(design_origin)"
  shoot design
  # Red block's inside and the blue beyond it, the last pixel included.
  pixels_near "$out/design.png" 12 "$((ox + 10)) $((oy + 10)) 192 32 32" \
    "$((ox + cw / 4 - 10)) $((oy + ch / 4 - 10)) 192 32 32" "$((ox + cw / 4 + 10)) $((oy + ch / 4 + 10)) 48 96 160" \
    "$((ox + cw - 1)) $((oy + ch - 1)) 48 96 160" && ok "the design area shows the copy at ${cw}x$ch" ||
    fail "the design area does not show the copy at ${cw}x$ch (see design.png)"

  # Ctrl+S writes the copy as the background and into the bank.
  ctrl_s "$photos/альбом.orvprj" || fail "Ctrl+S did not write the project"
  project_lines "$photos/альбом.orvprj" >"$out/saved.txt"
  want="D:\\Фото\\фото ${cw}x$ch.jpg"
  [ "$(head -n1 "$out/saved.txt")" = "$want" ] && ok "Ctrl+S saved the copy as the background" ||
    fail "the saved background line is '$(head -n1 "$out/saved.txt")', not '$want'"
  grep -qxF "$want" <(sed -n '/^\[Filebank\]$/,$p' "$out/saved.txt") && ok "the copy is in the bank" ||
    fail "the bank does not hold the copy: $(sed -n '/^\[Filebank\]$/,$p' "$out/saved.txt" | tr '\n' '|')"
  # Nothing but the background used the photo: the copy replaced it, and
  # the question said so.
  grep -q 'Копия заменит картинку в банке файлов' "$out/question.txt" && ok "the question says the copy replaces the photo" ||
    fail "the question does not say that the copy replaces the photo"
  ! grep -qxF 'D:\Фото\фото.jpg' "$out/saved.txt" && ok "the photo left the bank" ||
    fail "the photo stays in the bank beside its copy"
  tab_at 40
  shoot bank
}

# --- a background from outside the bank ---------------------------------------------
scenario_other() {
  pics=$out/Картинки
  mkdir -p "$pics"
  # A BMP: its colours come back exact.
  convert -size 400x300 xc:'rgb(192,128,32)' "bmp3:$pics/фон.bmp"
  start_editor
  # Редактировать > Выбрать фон... with nothing in the bank.
  key F10 Right Down Return
  wait_for 10 message_up || abort "no message after 'Выбрать фон...' with an empty bank"
  shoot empty-bank
  grep -q 'Другая картинка' "$out/windows.txt" && ok "the message names 'Другая картинка...'" ||
    fail "the message does not name 'Другая картинка...': $(message_box)"
  key Return
  wait_for 10 dialog_up 'Выбор картинки...' || abort "no picture chooser after the message"
  sleep 1.5
  shoot chooser
  press 'Другая картинка\.\.\.'
  wait_for 10 dialog_up 'Другая картинка...' || abort "no open dialog after 'Другая картинка...'"
  sleep 2
  xdotool windowfocus --sync "$(dialog_window 'Другая картинка...')" 2>/dev/null || true
  sleep 0.5
  shoot open-dialog
  xdotool type --delay 60 "$(winpath "$pics/фон.bmp")"
  key Return
  wait_for 10 bash -c "! xdotool search --onlyvisible --name '^Выбор картинки\\.\\.\\.\$' >/dev/null 2>&1" ||
    fail "the chooser is still open after the open dialog"
  sleep 1
  tab_at 150
  read -r ox oy <<<"$(design_origin)"
  shoot design
  pixels_near "$out/design.png" 2 "$((ox + 10)) $((oy + 10)) 192 128 32" "$((ox + 399)) $((oy + 299)) 192 128 32" &&
    ok "the design area shows the picture as the background" || fail "the design area does not show the picture (see design.png)"
  tab_at 40
  sep='[ ,.\xC2\xA0]'
  # 400 x 300 at 24 bits and its 54 bytes of headers.
  if wait_for 5 total_is "^Всего: 360${sep}054 байт"; then
    ok "the bank holds the picture: $(total_line)"
  else
    fail "the bank's total line reads '$(total_line)'"
  fi
  shoot bank
  # Ctrl+N asks, since the bank and the design changed; No keeps them.
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  key ctrl+n
  if wait_for 5 dialog_up 'Warning'; then
    list_windows "$out/windows.txt"
    grep -q 'Открыть другой проект без сохранения' "$out/windows.txt" && ok "Ctrl+N asks before the new project" ||
      fail "Ctrl+N asked something else: $(message_box)"
    shoot new-question
    press '&(No|Нет)'
    wait_for 5 total_is "^Всего: 360${sep}054 байт" && ok "No keeps the bank" || fail "No emptied the bank"
  else
    fail "Ctrl+N did not ask"
  fi
}

# --- a button made of text -------------------------------------------------------------
scenario_text() {
  # A copy of the editor of its own: nothing may be written beside it.
  local studio_dir=$out/Студия
  mkdir -p "$studio_dir"
  cp "$studio_exe" "$studio_dir/OrvellaStudio.exe"
  studio_exe=$studio_dir/OrvellaStudio.exe
  pics=$out/Картинки
  mkdir -p "$pics"
  convert -size 400x300 xc:'#203040' "bmp3:$pics/фон.bmp"
  start_editor
  add_files "$pics" фон.bmp
  key F10 Right Down Return
  choose_in_chooser 1
  sleep 0.5
  read -r l t r b <<<"$(control '^SysTabControl32$' '')"
  click_at $((l + 150)) $((t + 10))
  sleep 0.5
  read -r ox oy <<<"$(design_origin)"

  # Редактировать, then the item's access key "т".
  key F10 Right Down Cyrillic_te
  wait_for 10 dialog_up 'Кнопка из текста' || abort "no text button dialog"
  sleep 1.5
  read -r l t r b <<<"$(control '^Edit$' '' 1)" || abort "no text edit"
  click_at $((r - 4)) $(((t + b) / 2))
  key End shift+Home
  xdotool type --delay 60 'Смотреть'
  sleep 1
  # The preview: the lit picture at (12,12) of its frame, blue around the
  # text, the corner see-through to the background behind it.
  list_windows "$out/windows.txt"
  read_row frame < <(window_rows "$out/windows.txt" child '^OrvellaSurface$' '' |
    awk -F'\t' '$8 - $6 == 488 && $9 - $7 == 124')
  [ -n "${frame[0]:-}" ] || abort "no preview frame in the dialog"
  dialog=$(dialog_window 'Кнопка из текста')
  import -window "$dialog" "$out/text-dialog.png"
  shoot text-preview
  px=$((frame[5] + 12)) py=$((frame[6] + 12))
  pixel_is "$out/text-preview.png" $((px + 3)) $((py + 16)) 30 80 200 4 &&
    pixel_is "$out/text-preview.png" $px $py 32 48 64 4 &&
    ok "the dialog previews the lit picture over the background: blue, its corner see-through" ||
    fail "the preview does not show a blue rounded button over the background at the frame's (12,12)"
  press 'Ок'
  wait_for 10 dialog_up 'Свойства кнопки...' || abort "no properties dialog after the text button's Ок"
  sleep 1.5
  shoot text-properties
  edit_text 1 100
  edit_text 2 80
  press 'Ок'
  wait_for 5 bash -c "! xdotool search --onlyvisible --name '^Свойства кнопки\\.\\.\\.\$' >/dev/null 2>&1" ||
    abort "the properties dialog is still open after Ок"
  sleep 0.5

  local documents
  # The user's own, not Public's.
  documents=$(ls -d "$WINEPREFIX"/drive_c/users/*/Documents | grep -v '/users/Public/' | head -n1)
  local lit=$documents/Orvella/Кнопки/Смотреть.png unlit="$documents/Orvella/Кнопки/Смотреть (неактивная).png"
  if [ -f "$lit" ] && [ -f "$unlit" ]; then
    ok "both pictures are written into the user's Документы\Orvella\Кнопки"
  else
    fail "no Смотреть.png and 'Смотреть (неактивная).png' in $documents/Orvella/Кнопки: $(ls "$documents"/Orvella/Кнопки 2>&1)"
  fi
  [ ! -e "$studio_dir/Кнопки" ] && ok "nothing is written beside the editor" || fail "a folder Кнопки beside the editor"
  [ "$(identify -format '%[channels] %[pixel:p{0,0}]' "$lit" 2>/dev/null)" = "srgba srgba(0,0,0,0)" ] &&
    ok "a 32-bit PNG, transparent outside the rounded shape" ||
    fail "the lit picture is not RGBA with a see-through corner: $(identify -format '%[channels] %[pixel:p{0,0}]' "$lit" 2>&1)"
  read -r bw bh <<<"$(identify -format '%w %h' "$lit")"
  shoot text-design
  # The corner shows the background (inside the current button's dotted
  # frame); the left padding the lit fill; the middle row holds yellow text.
  pixel_is "$out/text-design.png" $((ox + 101)) $((oy + 81)) 32 48 64 4 &&
    pixel_is "$out/text-design.png" $((ox + 103)) $((oy + 80 + bh / 2)) 30 80 200 4 &&
    python3 - "$out/text-design.png" $((ox + 100)) $((oy + 80)) "$bw" "$bh" <<'PY' &&
import subprocess, sys
shot, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:])
row = subprocess.run(["convert", shot, "-crop", f"{w}x1+{x}+{y + h // 2}", "-depth", "8", "rgb:-"],
                     check=True, capture_output=True).stdout
# Yellow text: red and green high, blue low.
sys.exit(0 if any(row[i] > 200 and row[i + 1] > 180 and row[i + 2] < 100 for i in range(0, len(row), 3)) else 1)
PY
    ok "the text button shows on the design at (100,80), ${bw}x$bh" ||
    fail "no text button with see-through corners at the design's (100,80)"
}

# --- the keyboard, the disc label, the preview ---------------------------------------
scenario_keys() {
  use_drive_d
  films=$out/drive/Фильмы
  mkdir -p "$films"
  head -c 3000 /dev/zero >"$films/лишний.avi"
  head -c 2048 /dev/zero >"$films/фильм.avi"
  # One button, so that the preview has a menu to show (the bottom-left
  # pixel is the see-through key).
  convert -size 80x40 xc:'#E02020' -fill white -draw 'point 0,39' "bmp3:$films/кнопка.bmp"
  project=$films/отпуск.orvprj
  write_menu "$project" '412 572' '' '' 20 20 'D:\Фильмы\кнопка.bmp' 'D:\Фильмы\кнопка.bmp' 'D:\Фильмы\фильм.avi' False '' \
    '[Filebank]' 'D:\Фильмы\лишний.avi' 'D:\Фильмы\фильм.avi' 'Orvella'
  open_project 'Фильмы\отпуск.orvprj'
  read -r wx wy ww wh <<<"$(x_geometry "$window")"

  # Alt+Ф opens "Файл": a menu drops under the first item of the menu bar.
  key alt+Cyrillic_ef
  if wait_for 3 menu_popup_between "$wx" $((wx + 46)); then
    ok "Alt+Ф opens the 'Файл' menu"
  else
    fail "no menu under 'Файл' after Alt+Ф"
  fi
  shoot alt-ef
  key Escape Escape
  wait_for 3 no_menu_popup || fail "Esc did not close the menu"

  # Delete removes the selected bank row (sorted: лишний.avi first).
  sep='[ ,.\xC2\xA0]'
  total_is "^Всего: 5${sep}048 байт" || abort "the bank does not hold the two films: $(total_line)"
  read -r l t r b <<<"$(control '^SysListView32$' '')"
  click_at $((l + 60)) $((t + 24 + 7))
  key Delete
  if wait_for 5 total_is "^Всего: 2${sep}048 байт"; then
    ok "Delete removed the selected row: $(total_line)"
  else
    fail "after Delete the total line reads '$(total_line)'"
  fi
  shoot deleted

  # Ctrl+S writes the project without it, and asks nothing.
  if ctrl_s "$project" && ! project_lines "$project" | grep -q 'лишний'; then
    ok "Ctrl+S saved the project without the deleted file"
  else
    fail "after Ctrl+S the project reads: $(project_lines "$project" | tr '\n' '|')"
  fi

  # The disc label: the nine characters become "_" where they were typed.
  tab_at 300
  # Edits' texts as they hold them (the window list alone gives their
  # creation captions).
  edit_rows() { wine "$lister" --edit-text 2>/dev/null | awk -F'\t' '$1 == "child" && $4 == "Edit"'; }
  label_box=$(edit_rows | awk -F'\t' '$5 == "Orvella" { print $6, $7, $8, $9; exit }')
  [ -n "$label_box" ] || abort "no disc label edit holding 'Orvella'"
  read -r l t r b <<<"$label_box"
  click_at $(((l + r) / 2)) $(((t + b) / 2))
  key End shift+Home BackSpace
  # Away from the edit, so that a tip is not the pointer's hover hint.
  point_at $((l + 10)) $((b + 200))
  tip_shown() {
    list_windows "$out/windows.txt"
    read_row tip < <(window_rows "$out/windows.txt" top '^tooltips_class32$' '' | head -n1)
    [ -n "${tip[0]:-}" ]
  }
  no_tip() { ! tip_shown; }
  wait_for 3 no_tip || fail "a tip was up before anything was typed"
  xdotool type --delay 120 'Наш отпуск: море/горы'
  key Home
  label_text() { edit_rows | awk -F'\t' -v box="$label_box" '($6 " " $7 " " $8 " " $9) == box { print $5 }'; }
  label_is() { [ "$(label_text)" = "$1" ]; }
  shoot label
  wait_for 3 label_is 'Наш отпуск_ море_горы' && ok "typed 'Наш отпуск: море/горы', the label reads 'Наш отпуск_ море_горы'" ||
    fail "typed 'Наш отпуск: море/горы', the label reads '$(label_text)'"
  # The balloon's text is not in the window list: label.png shows it.
  if tip_shown && (( tip[5] < r && tip[7] > l && tip[6] < b + 60 && tip[8] > t - 120 )); then
    ok "a tip shows beside the edit at (${tip[5]},${tip[6]})-(${tip[7]},${tip[8]}), see label.png"
  else
    fail "no tip beside the label edit after a character became '_'"
  fi
  # At the start and at the end the caret stays where the user types too.
  xdotool type --delay 80 '?1'
  wait_for 3 label_is '_1Наш отпуск_ море_горы' && ok "typed '?1' at the start: '_1Наш отпуск_ море_горы'" ||
    fail "typed '?1' at the start, the label reads '$(label_text)'"
  key End
  xdotool type --delay 80 '*2'
  wait_for 3 label_is '_1Наш отпуск_ море_горы_2' && ok "typed '*2' at the end: '_1Наш отпуск_ море_горы_2'" ||
    fail "typed '*2' at the end, the label reads '$(label_text)'"

  # F9 starts the preview's player (a window of another process); Esc
  # closes it, the editor stays.
  list_windows "$out/windows.txt"
  editor_pid=$(window_rows "$out/windows.txt" top '^OrvellaForm$' '^Orvella\. Редактор' | head -n1 | cut -f3)
  preview_row() {
    list_windows "$out/windows.txt"
    awk -F'\t' -v pid="$editor_pid" '$1 == "top" && $4 == "OrvellaForm" && $3 != pid' "$out/windows.txt" | head -n1
  }
  preview_up() { [ -n "$(preview_row)" ]; }
  preview_gone() { [ -z "$(preview_row)" ]; }
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  key F9
  if wait_for 20 preview_up; then
    read_row player < <(preview_row)
    ok "F9 shows the preview's player at (${player[5]},${player[6]})-(${player[7]},${player[8]})"
    red_button() {
      shoot preview
      pixel_is "$out/preview.png" $((player[9] + 60)) $((player[10] + 40)) 224 32 32
    }
    wait_for 5 red_button && ok "it shows the project's button at (20,20)" ||
      fail "the preview does not show the red button at (20,20) (see preview.png)"
    # The player's window is borderless: a click on its top-left corner
    # gives it the keyboard without hitting a button.
    click_at $((player[5] + 2)) $((player[6] + 2))
    key Escape
    wait_for 5 preview_gone && ok "Esc closes the preview's player" || fail "the preview's player is still open after Esc"
    main_up && ok "the editor stays open" || fail "the editor went away with the preview"
  else
    shoot preview-missing
    fail "no preview window after F9 (see preview-missing.png)"
  fi
}

# Cyrillic in the key map: a key xdotool has to map for a moment can reach
# Wine after the map changed back, and is lost (on a busy machine, often).
setxkbmap -layout us,ru
# --- undo, the current button and the keyboard, recent projects, the bank's paths ------
scenario_undo() {
  use_drive_d
  local menu=$out/drive/Меню deep="$out/drive/Архив/Семейные фильмы/Отпуск на море и в горах/Август 2026/Вторая неделя"
  mkdir -p "$menu" "$deep"
  convert -size 400x300 xc:'#203040' "bmp3:$menu/фон.bmp"
  convert -size 80x40 xc:'#E02020' -fill white -draw 'point 0,39' "bmp3:$menu/активная.bmp"
  convert -size 80x40 xc:'#2040E0' -fill white -draw 'point 0,39' "bmp3:$menu/неактивная.bmp"
  head -c 2048 /dev/zero >"$deep/фильм на берегу.avi"
  project=$menu/меню.orvprj
  local deep_win='D:\Архив\Семейные фильмы\Отпуск на море и в горах\Август 2026\Вторая неделя\фильм на берегу.avi'
  write_menu "$project" 'D:\Меню\фон.bmp' '' '' 20 20 'D:\Меню\активная.bmp' 'D:\Меню\неактивная.bmp' '[exit]' False '' \
    '[Filebank]' "$deep_win" 'D:\Меню\фон.bmp' 'Orvella'
  open_project 'Меню\меню.orvprj'

  # The bank: the long path by its name, the whole path under the pointer.
  local l t r b
  read -r l t r b <<<"$(control '^SysListView32$' '')" || abort "no bank list"
  shoot bank-paths
  point_at $((l + 120)) $((t + 24 + 7))
  sleep 0.3
  point_at $((l + 122)) $((t + 24 + 7))
  tooltip_shown() {
    list_windows "$out/windows.txt"
    window_rows "$out/windows.txt" top '^tooltips_class32$' '' | grep -q .
  }
  if wait_for 5 tooltip_shown; then
    ok "the long path's row has a tooltip"
  else
    fail "no tooltip over the long path's row"
  fi
  shoot bank-tooltip

  # The design: the button at (20,20), 80x40 over a 400x300 background.
  read -r l t r b <<<"$(control '^SysTabControl32$' '')"
  click_at $((l + 150)) $((t + 10))
  sleep 0.5
  read -r ox oy <<<"$(design_origin)"
  local ground='32 48 64'
  # placed X Y: the button covers (X+5..X+75, Y+5..Y+35) and not the
  # ground just left of and above it.
  placed() {
    shoot probe
    pixels_near "$out/probe.png" 24 "$((ox + $1 + 70)) $((oy + $2 + 30)) 224 32 32" \
      "$((ox + $1 + 8)) $((oy + $2 + 8)) 224 32 32" "$((ox + $1 - 4)) $((oy + $2 - 4)) $ground" \
      2>/dev/null || pixels_near "$out/probe.png" 24 "$((ox + $1 + 70)) $((oy + $2 + 30)) 32 64 224" \
      "$((ox + $1 + 8)) $((oy + $2 + 8)) 32 64 224" "$((ox + $1 - 4)) $((oy + $2 - 4)) $ground"
  }
  placed 20 20 && ok "the button shows at (20,20)" || fail "the button is not at (20,20)"

  point_at $((ox + 50)) $((oy + 30))
  xdotool mousedown 1
  for step in 1 2 3 4 5 6; do xdotool mousemove --sync $((ox + 50 + step * 10)) $((oy + 30 + step * 5)); sleep 0.05; done
  xdotool mouseup 1
  sleep 0.5
  # The pointer leaves the design, so that the pictures are the unlit ones.
  xdotool mousemove --sync $((ox + 390)) $((oy + 290))
  sleep 0.3
  # The first move starts the drag and the five after it move: by (50,25).
  placed 70 45 && ok "dragged to (70,45)" || fail "after the drag the button is not at (70,45)"
  shoot undo-dragged
  key ctrl+z
  sleep 0.3
  placed 20 20 && ok "Ctrl+Z puts it back at (20,20)" || fail "after Ctrl+Z the button is not at (20,20)"
  shoot undo-undone
  key ctrl+y
  sleep 0.3
  placed 70 45 && ok "Ctrl+Y moves it to (70,45) again" || fail "after Ctrl+Y the button is not at (70,45)"

  # The current one moves by the keys: 3 right, 10 down.
  key Right Right Right shift+Down
  sleep 0.3
  shoot undo-keys
  placed 73 55 && ok "Right x3 and Shift+Down moved it to (73,55)" || fail "after the keys the button is not at (73,55)"
  if ctrl_s "$project" && project_lines "$project" | sed -n '4,5p' | tr '\n' ' ' | grep -qx '73 55 '; then
    ok "Ctrl+S saved it at (73,55)"
  else
    fail "the saved project reads: $(project_lines "$project" | head -n 6 | tr '\n' '|')"
  fi

  # The next start: Файл > 1 is this project.
  key alt+F4
  wait_for 10 main_gone || abort "the editor did not close"
  start_editor
  key alt+Cyrillic_ef
  sleep 0.5
  shoot recent-menu
  key 1
  local caption
  caption_has() { caption=$(xdotool getwindowname "$(main_window)" 2>/dev/null); [[ "$caption" == *'меню.orvprj'* ]]; }
  if wait_for 10 caption_has; then
    ok "Файл > 1 opened the last project: '$caption'"
  else
    fail "after Файл > 1 the caption is '$caption'"
  fi
}

scenario_pages() {
  use_drive_d
  local menu=$out/drive/Меню
  mkdir -p "$menu"
  convert -size 400x300 xc:'#203040' "bmp3:$menu/фон.bmp"
  convert -size 400x300 xc:'#306020' "bmp3:$menu/фильмы.bmp"
  convert -size 80x40 xc:'#E02020' -fill white -draw 'point 0,39' "bmp3:$menu/активная.bmp"
  convert -size 80x40 xc:'#2040E0' -fill white -draw 'point 0,39' "bmp3:$menu/неактивная.bmp"
  project=$menu/меню.orvprj
  local a='D:\Меню\активная.bmp' i='D:\Меню\неактивная.bmp'
  # Three pages: the main menu leads to pages 2 and 3; they lead back.
  write_menu "$project" 'D:\Меню\фон.bmp' '' '' 20 20 "$a" "$i" '[page:2]' False '' 20 80 "$a" "$i" '[page:3]' False '' \
    200 20 "$a" "$i" '[exit]' False '' \
    '[Pages]' 'Главное' '[Page]' 'Фильмы' 'D:\Меню\фильмы.bmp' '' '' 20 20 "$a" "$i" '[back]' False '' \
    '[Page]' '' '300 400' '' '' 20 20 "$a" "$i" '[main]' False '' \
    '[Filebank]' 'D:\Меню\фон.bmp' 'D:\Меню\фильмы.bmp' "$a" "$i" 'Orvella'
  open_project 'Меню\меню.orvprj'
  tab_at 150
  local ox oy
  read -r ox oy <<<"$(design_origin)"
  xdotool mousemove --sync $((ox + 390)) $((oy + 290))
  sleep 0.3
  ground_is() {
    shoot pages-probe
    pixels_near "$out/pages-probe.png" 16 "$((ox + 300)) $((oy + 200)) $1"
  }
  ground_is '32 48 64' && ok "the design opens on the main menu" || fail "the main menu's background is not shown"
  key alt+Next
  sleep 0.5
  ground_is '48 96 32' && ok "Alt+PgDn shows the page «Фильмы» on its own background" ||
    fail "after Alt+PgDn the background is not the page «Фильмы»'s"
  shoot pages-films
  # Страницы > Добавить страницу: a new page after «Фильмы», with its background.
  key alt+Cyrillic_es
  sleep 0.5
  shoot pages-menu
  key Cyrillic_de
  sleep 0.5
  ground_is '48 96 32' && ok "the new page has the background of the page it follows" ||
    fail "the new page's background is not the page «Фильмы»'s"
  shoot pages-added
  if ctrl_s "$project"; then
    # The link to the old third page follows it to the fourth; the new page
    # is the third, empty, with «Фильмы»'s background.
    local got
    got=$(project_lines "$project" | awk '/^\[Page\]$/ { n++; print "page" n; getline; print "name=" $0; getline; print "bg=" $0; next }
      /^\[page:[0-9]+\]$|^\[back\]$|^\[main\]$/ { print }' | tr '\n' ' ')
    local want='[page:2] [page:4] page1 name=Фильмы bg=D:\Меню\фильмы.bmp [back] page2 name= bg=D:\Меню\фильмы.bmp page3 name= bg=300 400 [main] '
    [ "$got" = "$want" ] && ok "Ctrl+S saved four pages, the link to the last page renumbered" ||
      fail "the saved pages read '$got', not '$want'"
  else
    fail "Ctrl+S did not write the project"
  fi
  # Ctrl+Z takes the page away again and shows «Фильмы».
  key ctrl+z
  sleep 0.5
  if ctrl_s "$project"; then
    [ "$(project_lines "$project" | grep -c '^\[Page\]$')" = 2 ] && ok "Ctrl+Z removed the added page" ||
      fail "after Ctrl+Z the project has $(project_lines "$project" | grep -c '^\[Page\]$') further pages, not 2"
  else
    fail "Ctrl+S after Ctrl+Z did not write the project"
  fi
}

scenario_document() {
  use_drive_d
  local menu=$out/drive/Меню
  mkdir -p "$menu"
  convert -size 400x300 xc:'#203040' "bmp3:$menu/фон.bmp"
  convert -size 80x40 xc:'#E02020' -fill white -draw 'point 0,39' "bmp3:$menu/активная.bmp"
  convert -size 80x40 xc:'#2040E0' -fill white -draw 'point 0,39' "bmp3:$menu/неактивная.bmp"
  project=$menu/меню.orvprj
  write_menu "$project" 'D:\Меню\фон.bmp' '' '' 20 20 'D:\Меню\активная.bmp' 'D:\Меню\неактивная.bmp' '[exit]' False '' \
    '[Filebank]' 'D:\Меню\фон.bmp' 'D:\Меню\активная.bmp' 'D:\Меню\неактивная.bmp' 'Orvella'
  local l t r b ox oy

  # Just opened, the pointer across the button and away: nothing to ask.
  open_project 'Меню\меню.orvprj'
  tab_at 150
  read -r ox oy <<<"$(design_origin)"
  for x in 0 20 40 60 80 100 120 140; do xdotool mousemove --sync $((ox + x)) $((oy + 40)); sleep 0.05; done
  xdotool mousemove --sync $((ox + 300)) $((oy + 250))
  sleep 0.3
  shoot document-hover
  key alt+F4
  if wait_for 5 main_gone; then
    ok "the pointer crossing a button leaves Alt+F4 silent"
  else
    fail "Alt+F4 after the pointer crossed a button did not close the editor"
    shoot document-hover-close
    message_up && press '&(Yes|Да)'
    wait_for 5 main_gone || abort "the editor did not close"
  fi

  # Tab, Enter, a new X, OK: a change from the keyboard alone.
  open_project 'Меню\меню.orvprj'
  tab_at 150
  read -r ox oy <<<"$(design_origin)"
  xdotool mousemove --sync $((ox + 300)) $((oy + 250))
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  key Tab Return
  wait_for 10 dialog_up 'Свойства кнопки...' || abort "no properties dialog after Tab and Enter"
  sleep 1
  edit_text 1 '120'
  shoot document-new-x
  key Return
  wait_for 5 bash -c "! xdotool search --onlyvisible --name '^Свойства кнопки\\.\\.\\.\$' >/dev/null 2>&1" ||
    fail "the properties dialog is still open after Enter"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  key alt+F4
  if wait_for 5 message_up && grep -q 'Выйти без сохранения' "$out/windows.txt"; then
    ok "after a new X from the keyboard Alt+F4 asks"
    shoot document-close-question
    press '&(No|Нет)'
  else
    fail "after a new X from the keyboard Alt+F4 did not ask"
    abort "the editor closed"
  fi
  sleep 0.5
  main_up && ok "No keeps the editor open" || abort "No closed the editor"

  key alt+F4
  wait_for 5 message_up && press '&(Yes|Да)'
  wait_for 10 main_gone || abort "the editor did not close after Yes"

  # A new disc label, then Файл > 1 (this same project, from the recent
  # list): it asks, and No keeps the label.
  open_project 'Меню\меню.orvprj'
  tab_at 300
  edit_rows() { wine "$lister" --edit-text 2>/dev/null | awk -F'\t' '$1 == "child" && $4 == "Edit"'; }
  local label_box
  label_box=$(edit_rows | awk -F'\t' '$5 == "Orvella" { print $6, $7, $8, $9; exit }')
  [ -n "$label_box" ] || abort "no disc label edit holding 'Orvella'"
  read -r l t r b <<<"$label_box"
  click_at $(((l + r) / 2)) $(((t + b) / 2))
  key End
  xdotool type --delay 80 'X2'
  label_text() { edit_rows | awk -F'\t' -v box="$label_box" '($6 " " $7 " " $8 " " $9) == box { print $5 }'; }
  label_is() { [ "$(label_text)" = "$1" ]; }
  wait_for 3 label_is 'OrvellaX2' || abort "typed 'X2' after 'Orvella', the label reads '$(label_text)'"
  key alt+Cyrillic_ef
  sleep 0.5
  shoot document-recent-menu
  key 1
  if wait_for 5 message_up && grep -q 'Открыть другой проект без сохранения' "$out/windows.txt"; then
    ok "after a label change Файл > 1 asks"
    shoot document-open-question
    press '&(No|Нет)'
    sleep 0.5
    wait_for 3 label_is 'OrvellaX2' && ok "No keeps the label 'OrvellaX2'" ||
      fail "after No the label reads '$(label_text)'"
  else
    shoot document-open-no-question
    fail "after a label change Файл > 1 did not ask; the label reads '$(label_text)'"
  fi
  key alt+F4
  wait_for 5 message_up && press '&(Yes|Да)'
  wait_for 10 main_gone || abort "the editor did not close after Yes"

  # Pictures on a drive that is not there: each said, the records kept.
  local away=$out/drive/away.orvprj
  write_menu "$away" 'D:\Меню\фон.bmp' '' '' 20 20 'E:\Флешка\день 1.bmp' 'E:\Флешка\день 1 (нет).bmp' '[exit]' False '' \
    40 90 'D:\Меню\активная.bmp' 'D:\Меню\неактивная.bmp' 'E:\Флешка\фильм.avi' True 'E:\Флешка\player.exe' \
    '[Filebank]' 'D:\Меню\фон.bmp' 'D:\Меню\активная.bmp' 'D:\Меню\неактивная.bmp' 'Orvella'
  cp "$away" "$out/away.before"
  rm -f "$WINEPREFIX/dosdevices/e:"
  # The Open runs as the window first shows: its message comes first.
  (cd "$out" && exec wine "$studio_exe" 'D:\away.orvprj') >"$out/studio.log" 2>&1 &
  local said=0
  while wait_for 20 message_up; do
    grep -q 'не найден' "$out/windows.txt" && said=$((said + 1))
    shoot "document-away-$said"
    press '(OK|ОК)'
    sleep 0.5
    (( said < 5 )) || break
    main_up && break
  done
  (( said == 1 )) && ok "the missing picture is said once" || fail "'не найден' was said $said times"
  wait_for 10 main_up || abort "no editor window after the message"
  window=$(main_window)
  tab_at 150
  shoot document-away
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  key ctrl+s
  sleep 1
  if message_up; then
    fail "Ctrl+S brought a dialog"
    shoot document-away-save
  elif cmp -s "$away" "$out/away.before"; then
    ok "Ctrl+S kept the project byte for byte"
  else
    fail "Ctrl+S changed the project: $(project_lines "$away" | tr '\n' '|')"
  fi
}

"scenario_$scenario"
finish
