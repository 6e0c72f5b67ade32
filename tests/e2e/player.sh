#!/usr/bin/env bash
# End-to-end scenarios of the disc player: a burn folder with Orvella.exe, its
# menu file and pictures, the real program under Wine on a private X display,
# driven with xdotool and checked on screenshots.
#
#   player.sh SCENARIO RUNNER ORVELLA.EXE RECORD_ARGS.EXE LIST_WINDOWS.EXE OUTDIR
#
# RUNNER is tests/win/run-under-wine. OUTDIR (inside the build folder) gets
# the burn folder, the screenshots of every step, the expected pictures and,
# on a mismatch, a picture of the wrong pixels.
#
# Scenarios:
#   menu       borderless window of the background's size, centred; buttons,
#              their transparent parts and the logo as composed from the files
#   hover      a button lights under the pointer and goes dark over the
#              background
#   open       a file button with a with-program hands it the file, quoted;
#              a button whose file is missing does nothing
#   exit       the exit button ends the player
#   drag       dragging the background moves the window; a press on a button
#              does not
#   about      the logo opens the About box, centred; its Ok closes it
#   no_menu    without Orvella.ini: the error box, then the end
#   elsewhere  started from another current directory, the disc still works
#   russian    Russian locale (code page 1251), a folder with a Cyrillic name
#              and a space, a file with a Cyrillic name
#   sample     the sample disc of samples/disc comes up whole and lights its
#              first button
#   keys       from the keyboard, as a remote drives it: a row of three film
#              buttons; the first Right lights the first, two more go to the
#              third, Enter opens the third film with its program; Escape
#              then ends the player
#   pages      a menu of three pages: a click follows a link to page 2 and
#              on to 3; a link to a page the disc lacks does nothing;
#              Backspace goes back to 2 and to 1; Home comes home from 2
set -euo pipefail

source "$(dirname "$0")/lib.sh"
if [ "${1:-}" = russian ]; then export ORVELLA_WINE_LOCALE=ru_RU; fi
e2e_enter 2 6 "$@"

scenario=$1
player_exe=$3
recorder=$4
lister=$5
out=$6
source_root=$(cd "$e2e_dir/../.." && pwd)

# --- the disc ---------------------------------------------------------------------
# Client coordinates of the parts of the menu (the background is 640 x 480).
bg_w=640 bg_h=480
film_x=40 film_y=40          # PNG 160 x 60: transparent, half-transparent, opaque
missing_x=40 missing_y=140   # BMP 120 x 50, magenta frame keyed out
exit_x=40 exit_y=220         # PNG 120 x 40, Cyrillic file names
logo_x=$((bg_w - 30)) logo_w=30 logo_h=25
bg_point=(400 300)           # plain background, far from everything
film_point=(130 70)
missing_point=(100 165)
exit_point=(100 240)
logo_point=(625 12)
screen_w=1280 screen_h=1024
win_x=$(((screen_w - bg_w) / 2)) win_y=$(((screen_h - bg_h) / 2))

disc_name=disc
film_name="my film.avi"
if [ "$scenario" = russian ]; then
  disc_name="Мой диск"
  film_name="Наш фильм.avi"
fi
disc=$out/$disc_name
data=$disc/Data

make_disc() {
  mkdir -p "$data"
  cp "$player_exe" "$disc/Orvella.exe"
  cp "$recorder" "$disc/record_args.exe"
  # A vertical gradient with a square in the bottom-right corner: any shift
  # or flip of the background shows.
  convert -size ${bg_w}x${bg_h} gradient:'rgb(30,60,130)-rgb(110,40,70)' \
    -fill 'rgb(220,200,40)' -draw "rectangle 576,416 639,479" -quality 92 "$data/bg.jpg"
  local state colour
  for state in 0 1; do
    colour=$([ $state = 0 ] && echo 'rgb(0,150,0)' || echo 'rgb(250,210,0)')
    convert -size 160x60 xc:none -fill 'rgba(255,255,255,0.5)' -draw 'rectangle 20,0 39,59' \
      -fill "$colour" -draw 'rectangle 40,0 159,59' -fill black -draw 'rectangle 60,25 139,34' \
      "PNG32:$data/film_$state.png"
    colour=$([ $state = 0 ] && echo 'rgb(190,30,30)' || echo 'rgb(60,160,230)')
    convert -size 120x50 xc:'rgb(255,0,255)' -fill "$colour" -draw 'rectangle 10,10 109,39' \
      -type TrueColor "BMP3:$data/missing_$state.bmp"
    colour=$([ $state = 0 ] && echo 'rgb(100,100,100)' || echo 'rgb(235,235,235)')
    convert -size 120x40 xc:"$colour" -fill 'rgb(200,40,40)' -draw 'rectangle 10,10 29,29' \
      "PNG32:$data/выход_$state.png"
  done
  printf 'not really a film\r\n' >"$data/$film_name"
  write_menu "$disc/Orvella.ini" \
    'Data\bg.jpg' '' '' \
    $film_x $film_y 'Data\film_1.png' 'Data\film_0.png' "Data\\$film_name" True record_args.exe \
    $missing_x $missing_y 'Data\missing_1.bmp' 'Data\missing_0.bmp' 'Data\missing.avi' False '' \
    $exit_x $exit_y 'Data\выход_1.png' 'Data\выход_0.png' '[exit]' True record_args.exe
}

# expected_menu FILE LIT: the window as it must look, composed by ImageMagick
# from the same files; LIT names the button showing its active picture.
expected_menu() {
  local film=0 missing=0 exit_=0
  case $2 in film) film=1 ;; missing) missing=1 ;; exit) exit_=1 ;; esac
  convert "$data/bg.jpg" \
    "$data/film_$film.png" -geometry +$film_x+$film_y -composite \
    \( "$data/missing_$missing.bmp" -transparent 'rgb(255,0,255)' \) \
    -geometry +$missing_x+$missing_y -composite \
    "$data/выход_$exit_.png" -geometry +$exit_x+$exit_y -composite \
    "$source_root/resources/logo.png" -geometry +$logo_x+0 -composite \
    "$1"
}

regions=(
  --region "button 'film' (PNG: its left 20 px transparent, next 20 px half-transparent)=$film_x,$film_y,160,60"
  --region "button 'missing' (BMP, magenta frame keyed out)=$missing_x,$missing_y,120,50"
  --region "exit button (PNG with a Cyrillic file name)=$exit_x,$exit_y,120,40"
  --region "logo (top-right, 30x25)=$logo_x,0,$logo_w,$logo_h"
)

# compare_menu SHOT LIT WHAT: the window on the screenshot is the expected
# composition.
compare_menu() {
  local shot=$1 lit=$2 what=$3 report
  expected_menu "$out/expected-$lit.png" "$lit"
  if report=$(python3 "$e2e_dir/screen.py" compare "$shot" "$win_x" "$win_y" "$out/expected-$lit.png" \
                "${regions[@]}" --diff "$out/wrong-pixels-$(basename "$shot")" 2>&1); then
    ok "$what"
  else
    fail "$what: the window on $(basename "$shot") differs from $out/expected-$lit.png"
    while IFS= read -r line; do note "$line"; done <<<"$report"
  fi
}

screen_x() { echo $((win_x + $1)); }
screen_y() { echo $((win_y + $1)); }

# The colour of a client point on a fresh screenshot is near the given one.
client_pixel_near() {
  import -window root "$out/poll.png"
  pixel_is "$out/poll.png" "$(screen_x "$1")" "$(screen_y "$2")" "$3" "$4" "$5"
}

menu_window=
# Starts the player and waits for its window to show the menu.
start_menu() {
  start_player "$disc/Orvella.exe" "${1:-$disc}"
  wait_for 30 has_player_window ||
    abort "no window of Orvella.exe came up within 30 s (process $(player_alive && echo running || echo ended); see $out/player.log)"
  menu_window=$(player_x_windows | head -n1)
  # Painted: the film button's inactive green is there.
  wait_for 10 client_pixel_near $((film_x + 100)) $((film_y + 10)) 0 150 0 ||
    note "the film button's green did not show within 10 s"
}
has_player_window() { [ -n "$(player_x_windows)" ]; }

# --- checks -------------------------------------------------------------------------

check_geometry() {
  local geometry rows row
  geometry=$(x_geometry "$menu_window")
  if [ "$geometry" = "$win_x $win_y $bg_w $bg_h" ]; then
    ok "the window is ${bg_w}x${bg_h} (the background's size) at ($win_x,$win_y), centred on the ${screen_w}x${screen_h} screen"
  else
    fail "window geometry (X: left top width height) is '$geometry', expected '$win_x $win_y $bg_w $bg_h' (the background's size, centred)"
  fi
  list_windows "$out/windows.txt"
  rows=$(window_rows "$out/windows.txt" top '' '')
  if [ "$(wc -l <<<"$rows")" -ne 1 ]; then
    fail "expected exactly one visible top-level window, list_windows gave:"
    note "$rows"
    return
  fi
  read_row row <<<"$rows"
  # Columns: rect 5-8, client origin and size 9-12, style 13.
  local rect="${row[5]} ${row[6]} $((row[7] - row[5])) $((row[8] - row[6]))"
  local client="${row[9]} ${row[10]} ${row[11]} ${row[12]}"
  if [ "$rect" = "$geometry" ] && [ "$client" = "$geometry" ]; then
    ok "borderless: Win32 window rectangle = client area = X geometry ($rect)"
  else
    fail "not borderless or not where X shows it: Win32 window '$rect', client '$client', X '$geometry'"
  fi
  # WS_CAPTION 0x00C00000, WS_THICKFRAME 0x00040000, WS_BORDER/WS_DLGFRAME are in WS_CAPTION.
  if (( (row[13] & 0x00C40000) == 0 )); then
    ok "no caption, border or sizing frame in the window style (${row[13]})"
  else
    fail "the window style ${row[13]} has a caption, border or sizing frame"
  fi
}

check_menu_picture() {
  shoot "${1:-menu}"
  compare_menu "$out/${1:-menu}.png" none \
    "every button shows its inactive picture over the background; transparent parts show the background; the logo is at the top right"
}

# Lights a button and checks the whole window; "from" says where the pointer
# comes from.
check_lit() {
  local button=$1 from=$2 px py r g b
  case $button in
    film) px=${film_point[0]} py=${film_point[1]} r=250 g=210 b=0 ;;
    missing) px=${missing_point[0]} py=${missing_point[1]} r=60 g=160 b=230 ;;
  esac
  point_at "$(screen_x "$px")" "$(screen_y "$py")"
  # A point of the button's plain colour: above the film button's black bar,
  # inside the keyed frame of the BMP.
  if wait_for 5 client_pixel_near $((px - 10)) $((py - 15)) $r $g $b; then
    shoot "lit-$button"
    compare_menu "$out/lit-$button.png" "$button" "the pointer moved $from onto button '$button': it shows its active picture, the others their inactive ones"
  else
    shoot "lit-$button"
    fail "button '$button' did not show its active picture within 5 s after the pointer moved $from onto it (see lit-$button.png)"
  fi
}

check_unlit() {
  point_at "$(screen_x "${bg_point[0]}")" "$(screen_y "${bg_point[1]}")"
  wait_for 5 client_pixel_near $((film_x + 100)) $((film_y + 10)) 0 150 0 || true
  wait_for 5 client_pixel_near $((missing_x + 20)) $((missing_y + 20)) 190 30 30 || true
  shoot unlit
  compare_menu "$out/unlit.png" none "the pointer moved onto the background: every button is back to its inactive picture"
}

recorder_log=
recorder_done() { [ -f "$recorder_log" ] && grep -qx end "$recorder_log"; }

# A click on the film button: record_args.exe, its with-program, receives
# the film's full path as one argument in double quotes.
check_film_opens() {
  recorder_log=$disc/record_args.log
  local film_win
  film_win="$(winpath "$disc")\\Data\\$film_name"
  click_at "$(screen_x "${film_point[0]}")" "$(screen_y "${film_point[1]}")"
  if ! wait_for 15 recorder_done; then
    fail "a click on the film button (ExecWith True, with record_args.exe) did not start record_args.exe within 15 s (no $recorder_log)"
    return
  fi
  cp "$recorder_log" "$out/record_args.log"
  local argv=() cmdline
  mapfile -t argv < <(awk -F'\t' '$1 == "argv" { print substr($0, 6) }' "$recorder_log")
  cmdline=$(awk -F'\t' '$1 == "cmdline" { print substr($0, 9) }' "$recorder_log")
  if [ "${#argv[@]}" -eq 2 ] && [ "${argv[1]}" = "$film_win" ]; then
    ok "the with-program received the film's path as one argument: ${argv[1]}"
  else
    fail "the with-program should receive exactly one argument '$film_win'; it got ${#argv[@]} words:"
    local a
    for a in "${argv[@]}"; do note "[$a]"; done
  fi
  if [[ "$cmdline" == *" \"$film_win\"" ]]; then
    ok "the path stands in double quotes on its command line"
  else
    fail "the command line should end in the quoted path \"$film_win\": $cmdline"
  fi
  if [ "$(grep -c '^cmdline' "$recorder_log")" -eq 1 ]; then
    ok "the with-program was started once"
  else
    fail "the with-program was started $(grep -c '^cmdline' "$recorder_log") times by one click"
  fi
  player_alive && ok "the player stays open after opening the file" ||
    fail "the player ended after opening a file"
}

# --- scenarios ------------------------------------------------------------------------

scenario_menu() {
  make_disc
  start_menu
  check_geometry
  check_menu_picture menu
  player_alive && ok "the player is running" || fail "the player ended by itself"
}

scenario_hover() {
  make_disc
  start_menu
  # From outside the window straight onto a button, without crossing the
  # background.
  point_at 5 5
  sleep 0.2
  check_lit film "from outside the window"
  check_lit missing "straight from button 'film'"
  check_unlit
}

scenario_open() {
  make_disc
  start_menu
  list_windows "$out/windows-before.txt"
  click_at "$(screen_x "${missing_point[0]}")" "$(screen_y "${missing_point[1]}")"
  sleep 1
  list_windows "$out/windows-after.txt"
  if player_alive && [ ! -e "$disc/record_args.log" ] &&
     [ "$(window_rows "$out/windows-after.txt" top '' '' | wc -l)" -eq 1 ]; then
    ok "a click on a button whose file is missing (ExecWith False) does nothing: no message, no program, the player runs on"
  else
    fail "a click on a button whose file is missing changed something: player $(player_alive && echo running || echo ended), windows now:"
    note "$(cat "$out/windows-after.txt")"
  fi
  shoot after-missing-click
  check_film_opens
}

scenario_exit() {
  make_disc
  start_menu
  click_at "$(screen_x "${exit_point[0]}")" "$(screen_y "${exit_point[1]}")"
  if wait_for 10 player_gone; then
    local rc
    rc=$(player_exit_code)
    [ "$rc" = 0 ] && ok "the exit button ends the player (exit code 0)" ||
      fail "the exit button ends the player, but with exit code $rc"
  else
    shoot after-exit-click
    fail "the player still runs 10 s after a click on the exit button (see after-exit-click.png)"
  fi
  # Long enough for a wrongly started program to have written its log.
  sleep 1.5
  if [ -e "$disc/record_args.log" ]; then
    fail "the exit button (ExecWith True) also started its with-program"
  else
    ok "the exit button started no program although its record says ExecWith True"
  fi
}

# drag_from X Y: presses the left button at the client point, moves the
# pointer by (+2,+2) (the first movement of a drag only anchors it), then
# by (+60,+40) more in steps, and releases.
drag_from() {
  local sx sy i
  sx=$(screen_x "$1")
  sy=$(screen_y "$2")
  point_at "$sx" "$sy"
  sleep 0.15
  xdotool mousedown 1
  sleep 0.15
  point_at $((sx + 2)) $((sy + 2))
  sleep 0.3
  for i in 1 2 3 4; do
    point_at $((sx + 2 + 15 * i)) $((sy + 2 + 10 * i))
    sleep 0.1
  done
  sleep 0.3
  xdotool mouseup 1
}

window_at() { [ "$(x_geometry "$menu_window")" = "$1" ]; }

scenario_drag() {
  make_disc
  start_menu
  drag_from "${missing_point[@]}"
  sleep 0.5
  local geometry
  geometry=$(x_geometry "$menu_window")
  if [ "$geometry" = "$win_x $win_y $bg_w $bg_h" ]; then
    ok "pressing on a button and moving the pointer does not move the window"
  else
    fail "a press on a button followed by a movement moved the window to '$geometry' (from $win_x $win_y)"
  fi
  drag_from "${bg_point[@]}"
  local moved="$((win_x + 60)) $((win_y + 40)) $bg_w $bg_h"
  if wait_for 5 window_at "$moved"; then
    ok "a drag of the background by (+60,+40) after its first movement moved the window to ($((win_x + 60)),$((win_y + 40)))"
  else
    fail "after a drag of the background by (+60,+40) the window is at '$(x_geometry "$menu_window")', expected '$moved'"
  fi
  list_windows "$out/windows.txt"
  local row
  read_row row < <(window_rows "$out/windows.txt" top '' '' | head -n1)
  if [ "${row[5]:-} ${row[6]:-}" = "$((win_x + 60)) $((win_y + 40))" ]; then
    ok "Windows agrees: the window rectangle starts at (${row[5]},${row[6]})"
  else
    fail "the Win32 window rectangle starts at (${row[5]:-?},${row[6]:-?}) after the drag"
  fi
  # Repainted at its new place.
  win_x=$((win_x + 60)) win_y=$((win_y + 40))
  sleep 0.3
  shoot dragged
  compare_menu "$out/dragged.png" none "the moved window shows the whole menu at its new place"
}

about_window() { xdotool search --onlyvisible --name '^О программе\.\.\.$' 2>/dev/null | head -n1; }
about_open() { [ -n "$(about_window)" ]; }
about_closed() { [ -z "$(about_window)" ]; }

scenario_about() {
  make_disc
  start_menu
  click_at "$(screen_x "${logo_point[0]}")" "$(screen_y "${logo_point[1]}")"
  wait_for 10 about_open || abort "no window titled 'О программе...' within 10 s after a click on the logo"
  ok "a click on the logo opens the window 'О программе...'"
  sleep 0.5
  shoot about
  list_windows "$out/windows.txt"
  local row x y w h
  read_row row < <(window_rows "$out/windows.txt" top . '^О программе\\.\\.\\.$' | head -n1)
  [ -n "${row[0]:-}" ] || abort "list_windows does not show the About box (see $out/windows.txt)"
  read -r x y w h <<<"$(x_geometry "$(about_window)")"
  local rect="${row[5]} ${row[6]} $((row[7] - row[5])) $((row[8] - row[6]))"
  [ "$rect" = "$x $y $w $h" ] && ok "its X geometry is its Win32 rectangle ($rect)" ||
    fail "About box: X geometry '$x $y $w $h', Win32 rectangle '$rect'"
  [ "${row[11]}x${row[12]}" = 400x300 ] && ok "its client area is 400x300" ||
    fail "the About box's client area is ${row[11]}x${row[12]}, expected 400x300"
  local dx=$(((2 * x + w) - (2 * win_x + bg_w))) dy=$(((2 * y + h) - (2 * win_y + bg_h)))
  if (( dx >= -4 && dx <= 4 && dy >= -4 && dy <= 4 )); then
    ok "it is centred on the menu window (window at $x,$y, ${w}x$h)"
  else
    fail "the About box at ($x,$y) ${w}x$h is not centred on the menu window at ($win_x,$win_y) ${bg_w}x$bg_h"
  fi
  # Its picture, above the labels and the button.
  local cx=${row[9]} cy=${row[10]} report
  convert "$source_root/resources/player_about.jpg" -crop 400x200+0+0 +repage "$out/expected-about-top.png"
  if report=$(python3 "$e2e_dir/screen.py" compare "$out/about.png" "$cx" "$cy" "$out/expected-about-top.png" \
                --diff "$out/wrong-pixels-about.png" 2>&1); then
    ok "the About box shows the player's about picture in its client area"
  else
    fail "the top of the About box's client area is not the player's about picture:"
    note "$report"
  fi
  local button
  read_row button < <(window_rows "$out/windows.txt" child '^[Bb]utton$' '^Ok$' | head -n1)
  [ -n "${button[0]:-}" ] || abort "no button 'Ok' among the About box's controls (see $out/windows.txt)"
  local place="$((button[5] - cx)) $((button[6] - cy)) $((button[7] - button[5])) $((button[8] - button[6]))"
  [ "$place" = "304 264 75 25" ] && ok "its Ok button is at client (304,264), 75x25" ||
    fail "the About box's Ok button is at client/size '$place', expected '304 264 75 25'"
  click_at $(((button[5] + button[7]) / 2)) $(((button[6] + button[8]) / 2))
  if wait_for 5 about_closed; then
    ok "Ok closes the About box"
  else
    shoot about-after-ok
    fail "the About box is still open 5 s after a click on its Ok button"
  fi
  sleep 0.3
  player_alive && [ -n "$(player_x_windows)" ] && ok "the menu stays open" ||
    fail "the menu window went away with the About box"
  shoot after-about
}

error_window() { xdotool search --onlyvisible --name '^Error$' 2>/dev/null | head -n1; }
error_open() { [ -n "$(error_window)" ]; }

scenario_no_menu() {
  make_disc
  rm "$disc/Orvella.ini"
  start_player "$disc/Orvella.exe"
  wait_for 30 error_open || {
    shoot no-error-box
    abort "no window titled 'Error' within 30 s of starting the player without Orvella.ini"
  }
  ok "without Orvella.ini a window titled 'Error' comes up"
  sleep 0.3
  shoot error-box
  list_windows "$out/windows.txt"
  local text
  text=$(window_rows "$out/windows.txt" child '^Static$' . | cut -f5 | tr '\n' ' ')
  if [[ "$text" == *'Файл orvella.ini не найден.\rРабота программы остановлена.'* ]]; then
    ok "its text is 'Файл orvella.ini не найден.' and 'Работа программы остановлена.' on two lines"
  else
    fail "the error box's text is '$text', expected 'Файл orvella.ini не найден.\\rРабота программы остановлена.'"
  fi
  xdotool windowfocus --sync "$(error_window)"
  xdotool key Return
  if wait_for 10 player_gone; then
    ok "after OK the player ends"
  else
    shoot after-ok
    fail "the player still runs 10 s after OK on the error box"
  fi
}

scenario_elsewhere() {
  make_disc
  local other=$out/elsewhere
  mkdir -p "$other"
  start_menu "$other"
  check_menu_picture menu
  check_film_opens
}

scenario_russian() {
  make_disc
  start_menu
  check_menu_picture menu
  check_film_opens
}

sample_composed() {
  python3 "$e2e_dir/screen.py" compose "$disc" "$source_root/resources/logo.png" "$out/expected-$1.png" \
    --lit "$2" >/dev/null
  import -window root "$out/$1.png"
  python3 "$e2e_dir/screen.py" compare "$out/$1.png" "$win_x" "$win_y" "$out/expected-$1.png" \
    --diff "$out/wrong-pixels-$1.png" >"$out/$1.txt"
}

scenario_sample() {
  disc=$out/sample
  cp -r "$source_root/samples/disc" "$disc"
  cp "$player_exe" "$disc/Orvella.exe"
  local size
  size=$(identify -format '%w %h' "$disc/Data/background.jpg")
  bg_w=${size% *} bg_h=${size#* }
  win_x=$(((screen_w - bg_w) / 2)) win_y=$(((screen_h - bg_h) / 2))
  start_player "$disc/Orvella.exe"
  wait_for 30 has_player_window || abort "the sample menu did not come up within 30 s"
  menu_window=$(player_x_windows | head -n1)
  if wait_for 10 sample_composed menu -1; then
    ok "the sample menu shows its background, its buttons unlit and the logo (menu.png)"
  else
    fail "the sample menu on menu.png differs from expected-menu.png: $(cat "$out/menu.txt")"
  fi
  [ "$(x_geometry "$menu_window")" = "$win_x $win_y $bg_w $bg_h" ] &&
    ok "its window is ${bg_w}x$bg_h, centred" || fail "the sample's window is at '$(x_geometry "$menu_window")'"
  list_windows "$out/windows.txt"
  [ "$(window_rows "$out/windows.txt" top '' '' | wc -l)" -eq 1 ] && ok "no message box came up" ||
    fail "more windows than the menu came up (an error box?): $(cut -f4,5 "$out/windows.txt" | tr '\n' ' ')"
  # The middle of the first record's unlit picture.
  local centre
  centre=$(python3 - "$disc" <<'PY'
import subprocess, sys
lines = open(sys.argv[1] + "/Orvella.ini", "rb").read().decode("cp1251").split("\r\n")
left, top, inactive = int(lines[3]), int(lines[4]), lines[6].replace("\\", "/")
w, h = subprocess.run(["identify", "-format", "%w %h", sys.argv[1] + "/" + inactive],
                      check=True, capture_output=True, text=True).stdout.split()
print(left + int(w) // 2, top + int(h) // 2)
PY
)
  point_at "$(screen_x "${centre% *}")" "$(screen_y "${centre#* }")"
  if wait_for 10 sample_composed lit 0; then
    ok "its first button lights under the pointer (lit.png)"
  else
    fail "the sample's first button under the pointer: lit.png differs from expected-lit.png: $(cat "$out/lit.txt")"
  fi
}

scenario_keys() {
  make_disc
  # Three films in a row, each opened by record_args.exe, over the disc's
  # pictures; the exit button below.
  local x
  for x in 1 2 3; do printf 'film %s\r\n' $x >"$data/film $x.avi"; done
  write_menu "$disc/Orvella.ini" \
    'Data\bg.jpg' '' '' \
    40 $film_y 'Data\film_1.png' 'Data\film_0.png' 'Data\film 1.avi' True record_args.exe \
    240 $film_y 'Data\film_1.png' 'Data\film_0.png' 'Data\film 2.avi' True record_args.exe \
    440 $film_y 'Data\film_1.png' 'Data\film_0.png' 'Data\film 3.avi' True record_args.exe \
    $exit_x $exit_y 'Data\выход_1.png' 'Data\выход_0.png' '[exit]' True record_args.exe
  start_menu
  # The pointer rests off the window; keys reach the focused window (XTEST).
  point_at 5 5
  xdotool windowfocus --sync "$menu_window" 2>/dev/null || true
  sleep 0.3
  client_pixel_near $((40 + 100)) $((film_y + 10)) 0 150 0 && ok "no button is lit before a key" ||
    fail "a button was lit before any key"
  xdotool key Right
  if wait_for 5 client_pixel_near $((40 + 100)) $((film_y + 10)) 250 210 0; then
    ok "the first Right lights the first button"
  else
    shoot keys-first; fail "the first Right did not light the first button (see keys-first.png)"
  fi
  xdotool key Right
  sleep 0.2
  xdotool key Right
  if wait_for 5 client_pixel_near $((440 + 100)) $((film_y + 10)) 250 210 0 &&
     client_pixel_near $((40 + 100)) $((film_y + 10)) 0 150 0; then
    ok "two more Rights light the third button, and the first goes dark"
  else
    shoot keys-third; fail "Right, Right did not move the light to the third button (see keys-third.png)"
  fi
  recorder_log=$disc/record_args.log
  xdotool key Return
  local film_win
  film_win="$(winpath "$disc")\Data\film 3.avi"
  if wait_for 15 recorder_done; then
    local argv=()
    mapfile -t argv < <(awk -F'\t' '$1 == "argv" { print substr($0, 6) }' "$recorder_log")
    [ "${#argv[@]}" -eq 2 ] && [ "${argv[1]}" = "$film_win" ] && ok "Enter opens the third film: $film_win" ||
      fail "Enter should open '$film_win'; the program got: ${argv[*]}"
  else
    fail "Enter on the lit third button started no program within 15 s"
  fi
  # Escape leaves, as people expect of a full-screen disc menu.
  xdotool windowfocus --sync "$menu_window" 2>/dev/null || true
  sleep 0.3
  xdotool key Escape
  if wait_for 10 player_gone; then
    local rc
    rc=$(player_exit_code)
    [ "$rc" = 0 ] && ok "Escape ends the player (exit code 0)" || fail "Escape ends the player, but with exit code $rc"
  else
    shoot keys-escape
    fail "the player still runs 10 s after Escape (see keys-escape.png)"
  fi
}

scenario_pages() {
  make_disc
  # Pages 2 and 3 have plain backgrounds of their own; the film button's
  # place holds each page's link onward, the exit button's place "Назад".
  convert -size ${bg_w}x${bg_h} xc:'rgb(20,120,60)' -quality 95 "$data/page2.jpg"
  convert -size ${bg_w}x${bg_h} xc:'rgb(150,40,150)' -quality 95 "$data/page3.jpg"
  write_menu "$disc/Orvella.ini" \
    'Data\bg.jpg' '' '' \
    $film_x $film_y 'Data\film_1.png' 'Data\film_0.png' '[page:2]' False '' \
    $exit_x $exit_y 'Data\выход_1.png' 'Data\выход_0.png' '[exit]' False ''
  write_menu "$disc/Orvella2.ini" \
    'Data\page2.jpg' '' '' \
    $film_x $film_y 'Data\film_1.png' 'Data\film_0.png' '[page:3]' False '' \
    $exit_x $exit_y 'Data\выход_1.png' 'Data\выход_0.png' '[back]' False ''
  write_menu "$disc/Orvella3.ini" \
    'Data\page3.jpg' '' '' \
    $film_x $film_y 'Data\film_1.png' 'Data\film_0.png' '[page:9]' False '' \
    $exit_x $exit_y 'Data\выход_1.png' 'Data\выход_0.png' '[back]' False ''
  local first
  first=$(convert "$data/bg.jpg" -format '%[fx:int(255*p{400,300}.r)] %[fx:int(255*p{400,300}.g)] %[fx:int(255*p{400,300}.b)]' info:)
  # shellcheck disable=SC2086
  on_page() {
    case $1 in
      1) client_pixel_near "${bg_point[@]}" $first ;;
      2) client_pixel_near "${bg_point[@]}" 20 120 60 ;;
      3) client_pixel_near "${bg_point[@]}" 150 40 150 ;;
    esac
  }
  start_menu
  on_page 1 && ok "the player starts on page 1" || fail "the first page's background is not shown"
  click_at "$(screen_x ${film_point[0]})" "$(screen_y ${film_point[1]})"
  if wait_for 5 on_page 2; then ok "a click on the link shows page 2"; else shoot pages-2; fail "no page 2 after the click (see pages-2.png)"; fi
  click_at "$(screen_x ${film_point[0]})" "$(screen_y ${film_point[1]})"
  if wait_for 5 on_page 3; then ok "a click on page 2's link shows page 3"; else shoot pages-3; fail "no page 3 (see pages-3.png)"; fi
  shoot pages-3
  click_at "$(screen_x ${film_point[0]})" "$(screen_y ${film_point[1]})"
  sleep 0.8
  if player_alive && on_page 3; then ok "a link to a page the disc lacks does nothing"; else fail "the link to a missing page changed the page or ended the player"; fi
  # The pointer off the window; keys reach the focused window (XTEST).
  point_at 5 5
  xdotool windowfocus --sync "$menu_window" 2>/dev/null || true
  sleep 0.3
  xdotool key BackSpace
  if wait_for 5 on_page 2; then ok "Backspace goes back to page 2"; else shoot pages-back; fail "Backspace did not go back to page 2 (see pages-back.png)"; fi
  xdotool key BackSpace
  if wait_for 5 on_page 1; then ok "Backspace again goes back to page 1"; else shoot pages-back1; fail "the second Backspace did not reach page 1 (see pages-back1.png)"; fi
  xdotool key BackSpace
  sleep 0.5
  if player_alive && on_page 1; then ok "Backspace on page 1 does nothing"; else fail "Backspace on page 1 changed the page or ended the player"; fi
  shoot pages-1
  click_at "$(screen_x ${film_point[0]})" "$(screen_y ${film_point[1]})"
  wait_for 5 on_page 2 || fail "no page 2 after the second click on the link"
  point_at 5 5
  xdotool windowfocus --sync "$menu_window" 2>/dev/null || true
  sleep 0.3
  xdotool key Home
  if wait_for 5 on_page 1; then ok "Home goes to the main menu"; else shoot pages-home; fail "Home did not show page 1 (see pages-home.png)"; fi
  click_at "$(screen_x ${film_point[0]})" "$(screen_y ${film_point[1]})"
  wait_for 5 on_page 2 || fail "no page 2 after the third click on the link"
  click_at "$(screen_x $((exit_x + 60)))" "$(screen_y $((exit_y + 20)))"
  if wait_for 5 on_page 1; then ok "the \"Назад\" button goes back to page 1"; else shoot pages-backbutton; fail "the back button did not show page 1"; fi
  click_at "$(screen_x $((exit_x + 60)))" "$(screen_y $((exit_y + 20)))"
  if wait_for 10 player_gone; then ok "the exit button on page 1 still ends the player"; else fail "the exit button did not end the player"; fi
}

case $scenario in
  menu | hover | open | exit | drag | about | no_menu | elsewhere | russian | sample | keys | pages) "scenario_$scenario" ;;
  *) echo "player.sh: no scenario '$scenario'" >&2; exit 2 ;;
esac
if player_alive; then
  note "(the player is still running; run-under-wine ends it)"
fi
finish
