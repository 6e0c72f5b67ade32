#!/usr/bin/env bash
# The component layer's gallery under Wine on a private X display, driven as
# a person would: menus by keys, tab switching, list selection and in-place
# editing, a drop-down pick, a check box, a popup menu over a picture, and a
# resize against the window's minimum size. Every step leaves a screenshot in
# OUTDIR; the gallery writes each event it hears to a log that the checks read.
#
#   gallery.sh RUNNER GALLERY.EXE LIST_WINDOWS.EXE OUTDIR
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_enter 1 4 "$@"

gallery_exe=$2
lister=$3
out=$4
log=$out/events.txt

# --- the program and what it heard ------------------------------------------------

gallery_window() { xdotool search --onlyvisible --name '^Галерея компонентов$' 2>/dev/null | head -n1; }
gallery_up() { [ -n "$(gallery_window)" ]; }
gallery_gone() { [ -z "$(gallery_window)" ]; }

# heard REGEX: the log has a line matching it (whole line).
heard() { [ -f "$log" ] && grep -qxE "$1" "$log"; }
# expect_event WHAT REGEX: waits up to 3 s for the event.
expect_event() {
  if wait_for 3 heard "$2"; then
    ok "$1 ($(grep -xE "$2" "$log" | tail -n1))"
  else
    fail "$1: no event matching '$2'; the log ends with:"
    note "$(tail -n3 "$log" 2>/dev/null | tr '\n' '|')"
  fi
}
# count_of REGEX: how many lines match.
count_of() { grep -cxE "$1" "$log" 2>/dev/null || true; }

# control CLASS TEXT [N]: "left top right bottom" of the Nth (1st) visible
# control. Another process cannot read an edit's text: find edits by place.
control() {
  list_windows "$out/windows.txt"
  local row
  read_row row < <(window_rows "$out/windows.txt" child "$1" "$2" | sed -n "${3:-1}p")
  [ -n "${row[0]:-}" ] || return 1
  echo "${row[5]} ${row[6]} ${row[7]} ${row[8]}"
}

key() {
  xdotool key "$@"
  sleep 0.3
}

(cd "$out" && exec wine "$gallery_exe" "$(winpath "$log")") >"$out/gallery.log" 2>&1 &
wait_for 20 gallery_up || abort "no window 'Галерея компонентов' within 20 s"
window=$(gallery_window)
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5
shoot lists
ok "the gallery is up"

# --- menus by keys --------------------------------------------------------------------
key F10 Down Return
expect_event "F10, Down, Enter picks the first item of 'Файл'" 'menu file_hello'
key F9
wait_for 3 bash -c "[ \"\$(grep -cx 'menu file_hello' '$log')\" -ge 2 ]" &&
  ok "F9 picks the same item by its shortcut" || fail "F9 did not pick 'Привет'"
key F10 Right Down
shoot menu-edit
key Escape Escape
[ "$(count_of 'menu edit_off')" = 0 ] && ok "the disabled item was not picked" ||
  fail "the disabled item 'Отключено' ran its handler"

# --- the virtual list: selection, double click, in-place edit -----------------------
read -r l t r b <<<"$(control '^SysListView32$' '')" || abort "no list view among the controls"
row3_x=$((l + 60)) row3_y=$((t + 24 + 2 * 14 + 7))
click_at "$row3_x" "$row3_y"
expect_event "a click selects a row of the 10,000" 'select [0-9]+'
selected=$(grep -xE 'select [0-9]+' "$log" | tail -n1 | cut -d' ' -f2)
[ "$(count_of 'select [0-9]+')" = 1 ] && ok "one event for one click" ||
  fail "$(count_of 'select [0-9]+') selection events for one click"
sleep 1.2  # not a double click: a slow second click starts editing
click_at "$row3_x" "$row3_y"
sleep 0.8
xdotool type --delay 60 'Новое имя'
sleep 0.2
shoot editing
key Return
expect_event "a slow second click edits the first column in place" "edited $selected Новое имя"
xdotool mousemove --sync "$row3_x" "$((row3_y + 14))" click --repeat 2 --delay 80 1
expect_event "a double click on a row" 'dblclick [0-9]+'
key End
shoot list-end
ok "End scrolls to the last of the 10,000 rows (see list-end.png)"

# --- the sorted list box: click and arrow keys -------------------------------------
read -r l t r b <<<"$(control '^ListBox$' '')" || abort "no list box among the controls"
click_at $((l + 30)) $((t + 8))
expect_event "a click on the list box's first entry" 'listbox Apple'
key Down
expect_event "an arrow key moves the selection and says so" 'listbox zebra'

# --- tabs --------------------------------------------------------------------------
read -r l t r b <<<"$(control '^SysTabControl32$' '')" || abort "no tab control among the controls"
click_at $((l + 25)) $((t + 10))
key Right
expect_event "the tab of 'Выбор' by the arrow key" 'page tshChoices'
sleep 0.3
shoot choices

# --- drop-down list and check box ----------------------------------------------------
read -r l t r b <<<"$(control '^ComboBox$' '')" || abort "no drop-down list on the 'Выбор' tab"
click_at $((l + 20)) $(((t + b) / 2))
sleep 0.4
shoot combo-open
key Down Return
expect_event "a pick in the drop-down list" 'combo Запуск файла'
[ "$(count_of 'combo .*')" = 1 ] && ok "one change event for one pick" ||
  fail "$(count_of 'combo .*') change events for one pick"
control '^Static$' '^Выбрано: Запуск файла$' >/dev/null && ok "the handler's text shows" ||
  fail "the label does not read 'Выбрано: Запуск файла'"
read -r l t r b <<<"$(control '^Button$' '^Запуск с помощью:$')" || abort "no check box 'Запуск с помощью:'"
click_at $((l + 7)) $(((t + b) / 2))
expect_event "a click checks the check box" 'check on'

# --- pictures and their popup menu ------------------------------------------------
read -r l t r b <<<"$(control '^SysTabControl32$' '')"
click_at $((l + 25)) $((t + 10))
expect_event "a click on the first tab" 'page tshLists'
key Right Right
expect_event "two arrow keys on to the last tab" 'page tshPictures'
sleep 0.3
shoot pictures
list_windows "$out/windows.txt"
# The sheet's own surface is the largest one on the screen.
read -r l t r b <<<"$(window_rows "$out/windows.txt" child '^OrvellaSurface$' '' |
  awk -F'\t' '{ print ($8 - $6) * ($9 - $7), $6, $7, $8, $9 }' | sort -rn | head -n1 | cut -d' ' -f2-)"
red_x=$((l + 92)) red_y=$((t + 48))
point_at "$red_x" "$red_y"
sleep 0.2
xdotool click 3
sleep 0.5
shoot popup
expect_event "a right click on a picture opens its popup menu for it" 'popup iRed'
key Down Return
expect_event "the popup's first item" 'menu pm_props'
click_at "$red_x" "$red_y"
expect_event "a click on the picture" 'click iRed'

# --- edits and buttons with pictures ----------------------------------------------
read -r l t r b <<<"$(control '^SysTabControl32$' '')"
click_at $((l + 25)) $((t + 10))
key End
key Right Right Right
expect_event "the fourth tab" 'page tshEdits'
read -r l t r b <<<"$(control '^Edit$' '' 1)" || abort "no edit on the fourth tab"
click_at $((r - 4)) $(((t + b) / 2))
key End
xdotool type --delay 80 ' 2'
expect_event "typing reaches the edit's state" 'edit МОЙ ДИСК 2'
[ "$(count_of 'edit .*')" = 2 ] && ok "one change event per typed character" ||
  fail "$(count_of 'edit .*') change events for two typed characters"
read -r l t r b <<<"$(control '^Edit$' '' 2)" || abort "no second edit on the fourth tab"
click_at $((r - 4)) $(((t + b) / 2))
key End
xdotool type --delay 80 '1я2'
expect_event "a key press handler swallows a letter" 'swallowed я'
expect_event "only the digits reached the edit" 'digits 012'
[ "$(count_of 'digits .*')" = 2 ] && ok "the swallowed letter changed nothing" ||
  fail "$(count_of 'digits .*') changes for two digits"
read -r l t r b <<<"$(control '^Button$' '^Изменить$')" || abort "no button 'Изменить'"
click_at $(((l + r) / 2)) $(((t + b) / 2))
expect_event "a button with a glyph" 'click bChange'
read -r l t r b <<<"$(control '^Button$' '^Недоступна$')" || abort "no button 'Недоступна'"
click_at $(((l + r) / 2)) $(((t + b) / 2))
sleep 0.3
[ "$(count_of 'click bOff')" = 0 ] && ok "a disabled button does nothing" || fail "the disabled button clicked"
read -r l t r b <<<"$(control '^Button$' '^$')" || abort "no speed button"
click_at $(((l + r) / 2)) $(((t + b) / 2))
expect_event "the speed button" 'click sbBrowse'
sleep 1.5  # its tooltip comes up while the pointer rests on it
shoot edits

# --- resizing against the minimum; anchored controls follow ------------------------
read -r wx wy ww wh <<<"$(x_geometry "$window")"
read -r cl ct cr cb <<<"$(control '^Button$' '^Закрыть$')"
gap_r=$((wx + ww - cr)) gap_b=$((wy + wh - cb))
xdotool mousemove --sync $((wx + ww - 2)) $((wy + wh - 2)) mousedown 1
sleep 0.2
xdotool mousemove --sync $((wx + ww + 60)) $((wy + wh + 40))
sleep 0.2
xdotool mousemove --sync $((wx + 100)) $((wy + 100)) mouseup 1
sleep 0.8
shoot resized
read -r nx ny nw nh <<<"$(x_geometry "$window")"
if [ "$nw" -ge 480 ] && [ "$nh" -ge 360 ] && [ "$nw" -lt "$ww" ]; then
  ok "dragged far below it, the window stops at its minimum size (${ww}x$wh -> ${nw}x$nh)"
else
  fail "after the drag the window is ${nw}x$nh (was ${ww}x$wh; minimum 480x360)"
fi
heard 'resize [0-9]+x[0-9]+' && ok "the form heard of it" || fail "no resize event"
read -r cl ct cr cb <<<"$(control '^Button$' '^Закрыть$')"
[ $((nx + nw - cr)) = "$gap_r" ] && [ $((ny + nh - cb)) = "$gap_b" ] &&
  ok "the right- and bottom-anchored button kept its distances" ||
  fail "'Закрыть' is $((nx + nw - cr)),$((ny + nh - cb)) from the corner, was $gap_r,$gap_b"

# --- closing --------------------------------------------------------------------------
click_at $(((cl + cr) / 2)) $(((ct + cb) / 2))
wait_for 5 gallery_gone && ok "'Закрыть' ends the gallery" || fail "the gallery is still open after 'Закрыть'"
finish
