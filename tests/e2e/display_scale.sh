#!/usr/bin/env bash
# End-to-end scenarios of the player at display scales and on small screens:
# the real Orvella.exe under Wine on a private X display, driven with xdotool
# and checked on screenshots.
#
#   display_scale.sh SCENARIO RUNNER ORVELLA.EXE RECORD_ARGS.EXE DPI_PROBE.EXE OUTDIR
#
# Scenarios:
#   dpi144   the display at 150 % (LogPixels 144, in this run's own prefix):
#            the window is 1.5 times the 400 x 300 menu, centred; the process
#            is per-monitor aware (Wine says so of every process: the
#            manifest itself is read by win.PlayerManifest); a button lights
#            and opens where it is
#            drawn; the About box is 1.5 times as large too
#   dpi96    at 100 %: the window is the menu's size and its pixels are the
#            menu's own, one to one
#   netbook  a 1024 x 600 screen and an 800 x 700 menu: the window lies within
#            the work area, shows the whole menu shrunk, and a button near the
#            menu's foot opens its file where it is drawn
set -euo pipefail

source "$(dirname "$0")/lib.sh"
# The netbook runs on a screen of its own size.
if [ "${1:-}" = netbook ]; then export ORVELLA_SCREEN=1024x600x24; fi
e2e_enter 2 6 "$@"

scenario=$1
player_exe=$3
recorder=$4
probe=$5
out=$6
lister=

disc=$out/disc
data=$disc/Data
blue=(30 60 130) yellow=(220 200 40) green=(0 150 0) lit=(250 210 0)

# make_disc WIDTH HEIGHT FILM_X FILM_Y EXIT_X EXIT_Y: a background of one
# blue with a yellow 40 x 40 square in its bottom-right corner; a 100 x 40
# film button (green, yellow when lit) that opens a file with record_args;
# a 120 x 40 grey exit button. PNG throughout: exact colours.
make_disc() {
  local w=$1 h=$2
  mkdir -p "$data"
  cp "$player_exe" "$disc/Orvella.exe"
  cp "$recorder" "$disc/record_args.exe"
  convert -size "${w}x${h}" "xc:rgb(${blue[0]},${blue[1]},${blue[2]})" \
    -fill "rgb(${yellow[0]},${yellow[1]},${yellow[2]})" -draw "rectangle $((w - 40)),$((h - 40)) $((w - 1)),$((h - 1))" \
    "PNG24:$data/bg.png"
  convert -size 100x40 "xc:rgb(${green[0]},${green[1]},${green[2]})" "PNG24:$data/film_0.png"
  convert -size 100x40 "xc:rgb(${lit[0]},${lit[1]},${lit[2]})" "PNG24:$data/film_1.png"
  convert -size 120x40 'xc:rgb(100,100,100)' "PNG24:$data/exit_0.png"
  convert -size 120x40 'xc:rgb(235,235,235)' "PNG24:$data/exit_1.png"
  printf 'a film\r\n' >"$data/film.txt"
  write_menu "$disc/Orvella.ini" 'Data\bg.png' '' '' \
    "$3" "$4" 'Data\film_1.png' 'Data\film_0.png' 'Data\film.txt' True record_args.exe \
    "$5" "$6" 'Data\exit_1.png' 'Data\exit_0.png' '[exit]' False ''
}

# The display scale of this run's own prefix (other runs keep 96).
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}

menu_window=
has_player_window() { [ -n "$(player_x_windows)" ]; }
start_menu() {
  start_player "$disc/Orvella.exe"
  wait_for 30 has_player_window || abort "no window of Orvella.exe came up within 30 s (see $out/player.log)"
  menu_window=$(player_x_windows | head -n1)
  sleep 1
}

# The window's place and size, "X Y W H"; set by check_window. SLACK (0 if
# not given) is how many screen pixels the place may be off: a window placed
# in design units lands on every 1.5th pixel at 150 %.
win_x=0 win_y=0
check_window() {
  local slack=${6:-0} geometry x y w h
  geometry=$(x_geometry "$menu_window")
  read -r x y w h <<<"$geometry"
  if [ "$w $h" = "$3 $4" ] && [ $((x - $1)) -le "$slack" ] && [ $(($1 - x)) -le "$slack" ] &&
    [ $((y - $2)) -le "$slack" ] && [ $(($2 - y)) -le "$slack" ]; then
    ok "$5: the window is $3x$4 at ($x,$y)"
  else
    fail "$5: the window (X: left top width height) is '$geometry', expected '$1 $2 $3 $4' (within $slack)"
  fi
  win_x=$x win_y=$y
}

# window_pixel SHOT X Y R G B WHAT: the window pixel (X, Y) has that colour.
window_pixel() {
  if pixel_is "$1" $((win_x + $2)) $((win_y + $3)) "$4" "$5" "$6" 8; then
    ok "$7"
  else
    fail "$7: window pixel ($2,$3) is $(python3 "$e2e_dir/screen.py" pixel "$1" $((win_x + $2)) $((win_y + $3))) on $(basename "$1"), expected $4 $5 $6"
  fi
}

recorder_done() { [ -f "$disc/record_args.log" ] && grep -qx end "$disc/record_args.log"; }
check_film_opened() {
  local film_win
  film_win="$(winpath "$disc")\\Data\\film.txt"
  if wait_for 15 recorder_done; then
    if awk -F'\t' '$1 == "argv" { print substr($0, 6) }' "$disc/record_args.log" | grep -qxF "$film_win"; then
      ok "$1: the film button opened its file ($film_win)"
    else
      fail "$1: record_args.exe started without the film's path: $(cat "$disc/record_args.log")"
    fi
  else
    fail "$1: no program was started within 15 s"
  fi
}

# --- scenarios ------------------------------------------------------------------

scenario_dpi144() {
  set_dpi 144
  make_disc 400 300 50 60 260 20
  start_menu
  # 600 x 450, centred on the 1280 x 1024 screen.
  check_window 340 287 600 450 "at 150 %" 1
  { wine "$probe" Orvella 2>&1 || true; } | tr -d '\r' >"$out/probe.txt"
  if grep -qx $'awareness\t2' "$out/probe.txt"; then
    ok "the player's window is per-monitor aware (GetAwarenessFromDpiAwarenessContext: 2)"
  else
    fail "the player's window is not reported per-monitor aware: $(tr '\n\t' '  ' <"$out/probe.txt")"
  fi
  shoot scaled
  # The film button covers menu pixels [50, 150) x [60, 100): window [75, 225) x [90, 150).
  window_pixel "$out/scaled.png" 150 120 "${green[@]}" "the film button is drawn 1.5 times as large"
  window_pixel "$out/scaled.png" 221 146 "${green[@]}" "its last window pixels are its own"
  window_pixel "$out/scaled.png" 229 154 "${blue[@]}" "just past it, the background"
  window_pixel "$out/scaled.png" 590 440 "${yellow[@]}" "the background's corner square is at the window's corner"
  # Near the button's bottom-right edge, where the pointer finds it drawn.
  point_at $((win_x + 222)) $((win_y + 147))
  sleep 0.5
  shoot lit
  window_pixel "$out/lit.png" 150 120 "${lit[@]}" "the pointer over the button's drawn edge lights it"
  # The About box keeps its apparent size too: its fonts grow with the
  # display, and so must its places, or its texts are cut.
  click_at $((win_x + 580)) $((win_y + 15))
  if wait_for 10 about_open; then
    sleep 0.5
    shoot about
    local width
    width=$(x_geometry "$(about_window)" | cut -d' ' -f3)
    if [ "$width" -ge 600 ]; then
      ok "the logo's About box is 1.5 times as large too ($width pixels wide, about.png)"
    else
      fail "the About box is $width pixels wide at 150 % (about.png)"
    fi
    xdotool windowfocus --sync "$(about_window)"
    xdotool key Return
    wait_for 10 about_closed || fail "the About box did not close on Enter"
  else
    fail "no About box within 10 s after a click on the logo"
  fi
  click_at $((win_x + 222)) $((win_y + 147))
  check_film_opened "a click on the button's drawn edge"
}

about_window() { xdotool search --onlyvisible --name '^О программе\.\.\.$' 2>/dev/null | head -n1; }
about_open() { [ -n "$(about_window)" ]; }
about_closed() { [ -z "$(about_window)" ]; }

scenario_dpi96() {
  make_disc 400 300 50 60 260 20
  start_menu
  check_window 440 362 400 300 "at 100 %"
  shoot menu
  convert "$data/bg.png" "$data/film_0.png" -geometry +50+60 -composite "$data/exit_0.png" -geometry +260+20 -composite \
    "$e2e_dir/../../resources/logo.png" -geometry +370+0 -composite "$out/expected.png"
  local report
  if report=$(python3 "$e2e_dir/screen.py" compare "$out/menu.png" "$win_x" "$win_y" "$out/expected.png" --tol 2 \
                --diff "$out/wrong-pixels.png" 2>&1); then
    ok "every window pixel is the menu's own, one to one (the logo's blend within 2 levels)"
  else
    fail "the window differs from the menu composed 1:1: $report"
  fi
  check_probe_dpi 96
}

check_probe_dpi() {
  { wine "$probe" Orvella 2>&1 || true; } | tr -d '\r' >"$out/probe.txt"
  grep -qx $'dpi\t'"$1" "$out/probe.txt" && ok "the window's dpi is $1" ||
    fail "the window's dpi is not $1: $(tr '\n\t' '  ' <"$out/probe.txt")"
}

scenario_netbook() {
  # An 800 x 700 menu whose exit button lies at its foot, on a 1024 x 600
  # screen: shrunk to 685 x 600 (proportions kept), centred in the work area.
  make_disc 800 700 600 20 20 640
  start_menu
  check_window 169 0 685 600 "an 800 x 700 menu on a 1024 x 600 screen"
  shoot netbook
  window_pixel "$out/netbook.png" 5 5 "${blue[@]}" "the menu's top-left corner is in the window"
  # Menu pixel (780, 680) of the corner square: window (667, 582).
  window_pixel "$out/netbook.png" 667 582 "${yellow[@]}" "the menu's bottom-right corner square is in the window"
  # The film button, menu [600, 700) x [20, 60): click near its right end.
  click_at $((win_x + 595)) $((win_y + 45))
  check_film_opened "a click where the shrunk film button is drawn"
  # The exit button at the menu's foot, menu [20, 140) x [640, 680).
  click_at $((win_x + 60)) $((win_y + 575))
  if wait_for 10 player_gone; then
    ok "the exit button at the menu's foot is in reach: a click where it is drawn ends the player"
  else
    shoot after-exit
    fail "the player still runs after a click on the exit button's drawn place (after-exit.png)"
  fi
}

case $scenario in
  dpi144 | dpi96 | netbook) "scenario_$scenario" ;;
  *) echo "display_scale.sh: no scenario '$scenario'" >&2; exit 2 ;;
esac
finish
