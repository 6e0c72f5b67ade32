#!/usr/bin/env bash
# End to end, twelve real films of different kinds to a menu of their stills
# in one step: the project opens in the editor, "Создать кнопки для
# файлов..." with the kind "Кадр из фильма с подписью" makes each film's
# still in the background (the progress line counts them), the preview shows
# them, Ок makes thirteen buttons (twelve stills and the way out) in one
# step; the burn folder's player shows the stills, lights the one under the
# pointer with its frame and opens its film (every fourth: each start of a
# program under Wine takes seconds).
#
#   film_stills.sh RUNNER ORVELLASTUDIO.EXE RECORD_ARGS.EXE LIST_WINDOWS.EXE BURN_DRIVER.EXE FILMS OUTDIR
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_enter 1 7 "$@"

studio_exe=$2
recorder=$3
lister=$4
driver=$5
made_films=$6
out=$7

source "$(dirname "$0")/editor_windows.sh"
static_text() {
  list_windows "$out/windows.txt"
  window_rows "$out/windows.txt" child '^Static$' "$1" | head -n1 | cut -f5
}

# --- a background and twelve films of different kinds on drive D: ------------------
mkdir -p "$out/drive"
ln -sfn "$out/drive" "$WINEPREFIX/dosdevices/d:"
work=$out/drive/Лето
mkdir -p "$work"
convert -size 800x600 gradient:'rgb(30,60,130)-rgb(110,40,70)' "bmp3:$work/фон.bmp"
kinds=(mp4_h264.mp4 mkv_hevc.mkv mkv_vp9.mkv webm_vp8.webm avi_mpeg4.avi avi_msmpeg4.avi mpg_mpeg2.mpg
  m2ts_h264.m2ts wmv_wmv2.wmv mov_mjpeg.mov rotate_90.mp4 anamorphic.mpg)
names=(Пляж Лес Озеро Горы Город Рыбалка Костёр Дождь Закат Утро Поезд Дом)
films=()
for i in "${!kinds[@]}"; do
  f=$(printf '%02d_%s.%s' $((i + 1)) "${names[$i]}" "${kinds[$i]##*.}")
  cp "$made_films/${kinds[$i]}" "$work/$f"
  films+=("$f")
done
project=$work/лето.orvprj
bank_lines=('D:\Лето\фон.bmp')
for f in "${films[@]}"; do bank_lines+=("D:\\Лето\\$f"); done
write_menu "$project" 'D:\Лето\фон.bmp' '' '' '[Filebank]' "${bank_lines[@]}" 'Лето'

(cd "$out" && exec wine "$studio_exe" 'D:\Лето\лето.orvprj') >"$out/studio.log" 2>&1 &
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
sleep 1
dialog=$(dialog_window 'Кнопки для файлов')

# --- the kind: the top left drop-down (its text is not the window's), one down ------
list_windows "$out/windows.txt"
read -r l t r b <<<"$(window_rows "$out/windows.txt" child '^ComboBox$' '' | sort -t$'\t' -k7,7n -k6,6n |
  head -n1 | cut -f6-9 | tr '\t' ' ')"
[ -n "${b:-}" ] || abort "no drop-downs in the dialog"
click_at $(((l + r) / 2)) $(((t + b) / 2))
sleep 0.5
xdotool key Down
sleep 0.3
xdotool key Return
chosen=$(date +%s%N)
stills_done() { [[ "$(static_text '^Кадры готовы')" == 'Кадры готовы: 12' ]]; }
if wait_for 60 stills_done; then
  ok "the progress line reaches 'Кадры готовы: 12' ($(( ($(date +%s%N) - chosen) / 1000000 )) ms with the polling)"
else
  shoot no-stills
  fail "the progress line says '$(static_text '^Кадры')'"
fi
sleep 1
import -window "$dialog" "$out/film-stills-dialog.png"
shoot dialog
status=$(static_text '^Кнопок: ')
status=${status//\\\\/\\}
[[ "$status" == 'Кнопок: 13 (свободных мест: 71). Картинки кнопок будут записаны в папку D:\Лето\Кнопки\' ]] &&
  ok "every film has its still: $status" || fail "the dialog's status line is '$status'"

press 'Ок'
wait_for 20 dialog_gone 'Кнопки для файлов' || { shoot ok-pressed; abort "the dialog is still open after Ок"; }
sleep 1
shoot design

before=$(md5sum <"$project")
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key ctrl+s
wait_for 10 bash -c "[ \"\$(md5sum <'$project')\" != '$before' ]" || abort "Ctrl+S did not write the project"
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
for ext in mp4 mkv webm avi mpg m2ts wmv mov; do reg_add "HKLM\\Software\\Classes\\.$ext" /ve /d orvellatestfilm; done
reg_add 'HKLM\Software\Classes\orvellatestfilm\shell\open\command' /ve \
  /d "\"$(winpath "$out/record_args.exe")\" \"%1\""
export ORVELLA_RECORD_LOG=$(winpath "$log")
iconv -f cp1251 -t utf-8 "$disc/Orvella.ini" | tr -d '\r' >"$out/menu.txt"
# Each button: its place, its size and what it opens.
mapfile -t targets < <(python3 - "$out/menu.txt" "$disc" <<'PY'
import subprocess, sys
lines, disc = open(sys.argv[1], encoding="utf-8").read().split("\n"), sys.argv[2]
i = 3
while i + 7 <= len(lines) and lines[i] != "":
    x, y, active, run = int(lines[i]), int(lines[i + 1]), lines[i + 2], lines[i + 4]
    w, h = subprocess.run(["identify", "-format", "%w %h", disc + "/" + active.replace("\\", "/")],
                          check=True, capture_output=True, text=True).stdout.split()
    print(f"{x} {y} {w} {h} {run}")
    i += 7
PY
)
[ "${#targets[@]}" = 13 ] || abort "the derived menu has ${#targets[@]} buttons, not 13 (see menu.txt)"
stills=0
for t in "${targets[@]}"; do
  read -r x y w h run <<<"$t"
  [ "$run" != '[exit]' ] && [ "$w" -gt 100 ] && stills=$((stills + 1))
done
[ "$stills" = 12 ] && ok "the menu has 12 still buttons" || fail "the menu has $stills still buttons, not 12"

start_player "$disc/Orvella.exe"
has_player_window() { [ -n "$(player_x_windows)" ]; }
wait_for 30 has_player_window || abort "no window of Orvella.exe from the burn folder within 30 s"
menu_window=$(player_x_windows | head -n1)
sleep 1
read -r wx wy ww wh <<<"$(x_geometry "$menu_window")"
point_at $((wx + ww - 2)) $((wy + wh - 2))
sleep 0.5
shoot player
opened=0 lit=0 tried=0 exit_at=
entries() { cat "$log" 2>/dev/null | grep -cx end || true; }
# The frame's colour (the active text colour, yellow) at the top edge's middle
# (ImageMagick reads one pixel far faster than a whole shot is parsed).
frame_at() {
  local px=$((wx + $2 + $4 / 2)) py=$((wy + $3 + 1)) r g b
  read -r r g b <<<"$(convert "$1" -format \
    "%[fx:int(255*p{$px,$py}.r+0.5)] %[fx:int(255*p{$px,$py}.g+0.5)] %[fx:int(255*p{$px,$py}.b+0.5)]" info:)"
  [ $((r > 231 && g > 196 && g < 244 && b < 24)) = 1 ]
}
for t in "${targets[@]}"; do
  read -r x y w h run <<<"$t"
  if [ "$run" = '[exit]' ]; then exit_at="$((x + w / 2)) $((y + h / 2))"; continue; fi
  frame_at "$out/player.png" "$x" "$y" "$w" && fail "the unlit still of $run has the frame"
  point_at $((wx + x + w / 2)) $((wy + y + h / 2))
  sleep 0.4
  shoot lit
  frame_at "$out/lit.png" "$x" "$y" "$w" && lit=$((lit + 1)) || { cp "$out/lit.png" "$out/unlit-$lit.png"; fail "no frame round $run under the pointer"; }
  [ "$lit" = 1 ] && cp "$out/lit.png" "$out/player-lit.png"
  # Each film opened starts a program under Wine (seconds each): every
  # fourth film opens; the lighting is checked on all.
  tried=$((tried + 1))
  [ $((tried % 4)) = 1 ] || continue
  want="$(winpath "$disc")\\$run"
  n=$(entries)
  click_at $((wx + x + w / 2)) $((wy + y + h / 2))
  if wait_for 15 bash -c "[ \"\$(cat '$log' 2>/dev/null | grep -cx end)\" -gt $n ]"; then
    got=$(awk -F'\t' '$1 == "argv" { print substr($0, 6) }' "$log" | tail -n1)
    [ "$got" = "$want" ] && opened=$((opened + 1)) || fail "the still of $run opened '$got', not '$want'"
  else
    fail "the still of $run opened nothing within 15 s"
  fi
done
[ "$lit" = 12 ] && ok "each of the 12 stills lights with its frame under the pointer"
[ "$opened" = 3 ] && ok "the stills of films 1, 5 and 9 open their own films from the burn folder"
[ -n "$exit_at" ] || abort "no exit button in the derived menu"
read -r x y <<<"$exit_at"
click_at $((wx + x)) $((wy + y))
wait_for 10 player_gone && ok "the 'Выход' button ends the player" || fail "the player still runs after 'Выход'"
finish
