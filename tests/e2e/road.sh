#!/usr/bin/env bash
# End to end, the road of a piece of work on the real programs under Wine on
# a private X display: a project opens in the editor from its command line,
# its preview (F9) shows it through the player, and it saves again
# unchanged; a burn folder is prepared from it, and a disc image of that
# folder that xorriso reads back whole; the player
# started from that folder shows the menu, lights a button under the
# pointer, opens a file with its program and ends on the exit button. The
# sample project's folder works as a disc too.
#
#   road.sh RUNNER ORVELLASTUDIO.EXE ORVELLA.EXE RECORD_ARGS.EXE LIST_WINDOWS.EXE BURN_DRIVER.EXE OUTDIR
#
# The folder chooser cannot be driven reliably under Wine, so the burn runs
# in burn_driver.exe: the editor's main window with the real files, shell
# copy and player image, answering only the folder question.
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_enter 1 7 "$@"

studio_exe=$2
player_exe=$3
recorder=$4
lister=$5
driver=$6
out=$7

# --- the project: pictures, a film, a program, and the project file ----------------
work=$out/Проект
mkdir -p "$work/films" "$work/programs"
bg_w=640 bg_h=480
film_x=40 film_y=40 exit_x=40 exit_y=220
convert -size ${bg_w}x${bg_h} gradient:'rgb(30,60,130)-rgb(110,40,70)' -quality 92 "$work/bg.jpg"
for state in 0 1; do
  colour=$([ $state = 0 ] && echo 'rgb(0,150,0)' || echo 'rgb(250,210,0)')
  convert -size 160x60 xc:"$colour" -fill black -draw 'rectangle 20,25 139,34' "PNG32:$work/film_$state.png"
  colour=$([ $state = 0 ] && echo 'rgb(100,100,100)' || echo 'rgb(235,235,235)')
  convert -size 120x40 xc:"$colour" "PNG32:$work/exit_$state.png"
done
printf 'not really a film\r\n' >"$work/films/фильм.avi"
cp "$recorder" "$work/programs/record_args.exe"

w() { winpath "$work/$1"; }
project=$work/menu.orvprj
bank=(bg.jpg film_1.png film_0.png exit_1.png exit_0.png films/фильм.avi programs/record_args.exe)
bank_lines=()
for f in "${bank[@]}"; do bank_lines+=("$(w "$f")"); done
write_menu "$project" \
  "$(w bg.jpg)" '' '' \
  $film_x $film_y "$(w film_1.png)" "$(w film_0.png)" "$(w films/фильм.avi)" True "$(w programs/record_args.exe)" \
  $exit_x $exit_y "$(w exit_1.png)" "$(w exit_0.png)" '[exit]' False '' \
  '[Filebank]' "${bank_lines[@]}" 'Летний диск'
cp "$project" "$out/project-as-written"

# --- the editor opens it from its command line ------------------------------------
main_window() { xdotool search --onlyvisible --name '^Orvella\. Редактор' 2>/dev/null | head -n1; }
main_up() { [ -n "$(main_window)" ]; }
main_gone() { [ -z "$(main_window)" ]; }
(cd "$out" && exec wine "$studio_exe" "$(winpath "$project")") >"$out/studio.log" 2>&1 &
studio_pid=$!
wait_for 30 main_up || abort "no editor window within 30 s (see $out/studio.log)"
window=$(main_window)
sleep 1
shoot editor-opened
title=$(xdotool getwindowname "$window")
[[ "$title" == 'Orvella. Редактор - ['*'Проект\menu.orvprj]' ]] && ok "the caption names the project: $title" ||
  fail "the caption is '$title'"

list_windows "$out/windows.txt"
read -r l t _ _ <<<"$(window_rows "$out/windows.txt" child '^SysTabControl32$' '' | head -n1 | cut -f6-9 | tr '\t' ' ')"
click_at $((l + 150)) $((t + 10))
sleep 1
list_windows "$out/windows.txt"
read -r ox oy ow oh <<<"$(window_rows "$out/windows.txt" child '^OrvellaSurface$' '' |
  awk -F'\t' '{ print ($8 - $6) * ($9 - $7), $6, $7, $8 - $6, $9 - $7 }' | sort -rn | head -n1 | cut -d' ' -f2-)"
shoot editor-design
[ "$ow $oh" = "$bg_w $bg_h" ] && ok "the design area has the background's size (${ow}x$oh)" ||
  fail "the design area is ${ow}x$oh, not the background's ${bg_w}x$bg_h"
at() { pixel_is "$out/editor-design.png" $((ox + $1)) $((oy + $2)) "$3" "$4" "$5"; }
at $((film_x + 100)) $((film_y + 10)) 250 210 0 && at $((film_x + 100)) $((film_y + 30)) 0 0 0 &&
  ok "the film button is in place at ($film_x,$film_y) with its active picture" ||
  fail "the film button is not at ($film_x,$film_y) on editor-design.png"
at $((exit_x + 60)) $((exit_y + 20)) 235 235 235 && ok "the exit button is in place at ($exit_x,$exit_y)" ||
  fail "the exit button is not at ($exit_x,$exit_y) on editor-design.png"

# --- the preview: F9 shows the design through the player, saved or not -----------
preview_window() { xdotool search --onlyvisible --name '^Orvella$' 2>/dev/null | head -n1; }
preview_up() { [ -n "$(preview_window)" ]; }
preview_gone() { ! preview_up; }
# near_at X0 Y0 X Y R G B: a fresh screenshot's pixel at (X0+X, Y0+Y).
near_at() { import -window root "$out/poll.png"; pixel_is "$out/poll.png" $(($1 + $3)) $(($2 + $4)) "$5" "$6" "$7"; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key F9
if wait_for 30 preview_up; then
  sleep 1
  read -r vx vy vw vh <<<"$(x_geometry "$(preview_window)")"
  [ "$vw $vh" = "$bg_w $bg_h" ] && ok "F9 starts the player on the design, at its size (${vw}x$vh)" ||
    fail "the preview's player window is ${vw}x$vh, not the design's ${bg_w}x$bg_h"
  point_at $((vx + film_x + 100)) $((vy + film_y + 50))
  if wait_for 5 near_at "$vx" "$vy" $((film_x + 100)) $((film_y + 10)) 250 210 0; then
    ok "in the preview the film button lights under the pointer"
  else
    fail "the preview's film button did not light under the pointer (see preview.png)"
  fi
  shoot preview
  click_at $((vx + exit_x + 60)) $((vy + exit_y + 20))
  wait_for 10 preview_gone && ok "its exit button ends the preview" || fail "the preview still runs after its exit button"
else
  shoot preview-missing
  fail "F9 brought up no player window within 30 s (see preview-missing.png)"
fi

xdotool windowfocus --sync "$window" 2>/dev/null || true
click_at $((l + 300)) $((t + 10))
sleep 1
shoot editor-burn-tab

# Файл > Сохранить: an opened project saves at once, under its own name, as
# it was read.
before=$(stat -c %Y "$project")
sleep 1.1
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key F10 Down Down Down Return
wait_for 5 bash -c "[ \"\$(stat -c %Y '$project')\" != '$before' ]" ||
  fail "Файл > Сохранить did not write $project within 5 s"
if cmp -s "$project" "$out/project-as-written"; then
  ok "Save wrote the project back byte for byte as it was opened"
else
  fail "the saved project differs from the one opened (see $out/project-as-written)"
fi
xdotool key alt+F4
wait_for 10 main_gone && ok "the editor closes without a question: nothing is changed" ||
  { shoot editor-close; fail "the editor is still open after Alt+F4 (see editor-close.png)"; }
kill "$studio_pid" 2>/dev/null || true

# --- the burn folder ----------------------------------------------------------------
disc=$out/Диск
mkdir -p "$disc"
set +e
image="$out/Летний диск.iso"
wine "$driver" "$(winpath "$project")" "$(winpath "$disc")" "$(winpath "$studio_exe")" "$(winpath "$image")" \
  >"$out/driver.log" 2>&1
driver_rc=$?
set -e
# The console's lines end in CR LF.
iconv -f cp1251 -t utf-8 "$out/driver.log" | tr -d '\r' >"$out/driver.utf8.log" || true
[ "$driver_rc" = 0 ] && ok "the burn folder was prepared without a message" ||
  { fail "preparing the burn folder gave $driver_rc message(s):"; note "$(grep -a '^message' "$out/driver.utf8.log")"; }
grep -aqxF "shell open	Open	$(winpath "$disc")\\" "$out/driver.utf8.log" &&
  ok "the folder was handed to the shell to open" || fail "the shell was not asked to open the folder: $(cat "$out/driver.utf8.log")"

copies_ok=1
for f in "${bank[@]}"; do
  cmp -s "$work/$f" "$disc/Data/$(basename "$f")" || { copies_ok=0; fail "Data/$(basename "$f") is not a copy of $f"; }
done
[ $copies_ok = 1 ] && ok "Data holds a copy of every bank file (the shell's copy)"
cmp -s "$player_exe" "$disc/Orvella.exe" && ok "Orvella.exe is byte for byte the built player" ||
  fail "Orvella.exe in the folder differs from $player_exe"
python3 - "$project" "$disc/Orvella.ini" <<'PY' && ok "Orvella.ini is the project up to [Filebank] with its paths in Data" || fail "Orvella.ini is not the derived menu"
import sys
lines = open(sys.argv[1], "rb").read().decode("cp1251").split("\r\n")[:-1]
menu = []
for i, line in enumerate(lines):
    if i >= 3 and (i - 3) % 7 == 0 and line == "[Filebank]":
        break
    menu.append("Data\\" + line.replace(":", "\\").rsplit("\\", 1)[1] if line[1:3] == ":\\" else line)
sys.exit(0 if open(sys.argv[2], "rb").read() == "".join(l + "\r\n" for l in menu).encode("cp1251") else 1)
PY
expected_inf=$(printf '[autorun]\r\nopen=Orvella.exe\r\nicon=Orvella.exe\r\nlabel="Летний диск"\r\n' | iconv -f utf-8 -t cp1251 | od -An -tx1)
[ "$(od -An -tx1 "$disc/AutoRun.inf")" = "$expected_inf" ] && ok "AutoRun.inf starts Orvella.exe and names the disc 'Летний диск'" ||
  fail "AutoRun.inf is '$(iconv -f cp1251 -t utf-8 "$disc/AutoRun.inf")'"

# --- the disc image of the folder ---------------------------------------------------
grep -aqx 'image enabled	1' "$out/driver.utf8.log" && ok "\"Сохранить образ диска...\" is enabled once the folder is prepared" ||
  fail "the image command was not enabled after the preparation"
grep -aqF "message	Orvella	Образ диска сохранён: $(winpath "$image")" "$out/driver.utf8.log" &&
  ok "the editor says the image is saved, with its size: $(grep -ao 'Размер образа: [0-9 ]* байт' "$out/driver.utf8.log")" ||
  fail "no final message for the image: $(grep -a '^message\|^save' "$out/driver.utf8.log")"
if [ -f "$image" ]; then
  (cd "$disc" && find . -mindepth 1 \( -type d -printf '%P/\n' -o -type f -printf '%P\n' \) | sort) >"$out/disc-tree.txt"
  xorriso -abort_on NEVER -rockridge off -joliet on -indev "$image" -find / -exec lsdl -- 2>/dev/null |
    sed -n "s/^\([d-]\)[^']*'\/\(.*\)'$/\1 \2/p" | awk 'length($0) > 2 { t = substr($0, 1, 1); p = substr($0, 3); print (t == "d" ? p "/" : p) }' |
    sort >"$out/image-tree.txt"
  diff "$out/disc-tree.txt" "$out/image-tree.txt" >"$out/image-tree.diff" &&
    ok "the image's Joliet tree is the burn folder's ($(wc -l <"$out/disc-tree.txt") names, Data/фильм.avi among them)" ||
    fail "the image's Joliet tree differs from the folder: $(cat "$out/image-tree.diff")"
  xorriso -abort_on NEVER -rockridge off -joliet on -osirrox on -indev "$image" -extract / "$out/from-image" >/dev/null 2>&1
  diff -r "$disc" "$out/from-image" >/dev/null && ok "every file of the image has the folder's bytes" ||
    fail "files extracted from the image differ from the folder"
  label=$(python3 - "$image" <<'PY'
import sys
with open(sys.argv[1], "rb") as f:
    for sector in range(16, 32):
        f.seek(sector * 2048)
        d = f.read(2048)
        if d[0] == 2 and d[1:6] == b"CD001" and d[88:91] in (b"%/@", b"%/C", b"%/E"):
            print(d[40:72].decode("utf-16-be").rstrip(" "))
            break
PY
)
  [ "$label" = 'Летний диск' ] && ok "the image's volume label is the disc label '$label'" ||
    fail "the image's volume label is '$label'"
else
  fail "no image at $image"
fi

# --- the disc's player --------------------------------------------------------------
# The shell's folder window from the burn may still be up: out of the way.
wineserver -k 2>/dev/null || true
sleep 1
start_player "$disc/Orvella.exe"
has_player_window() { [ -n "$(player_x_windows)" ]; }
wait_for 30 has_player_window || abort "no window of Orvella.exe from the burn folder within 30 s"
menu_window=$(player_x_windows | head -n1)
sleep 1
read -r wx wy ww wh <<<"$(x_geometry "$menu_window")"
[ "$ww $wh" = "$bg_w $bg_h" ] && ok "the player shows the menu at the background's size (${ww}x$wh)" ||
  fail "the player's window is ${ww}x$wh"
pixel_here() { import -window root "$out/poll.png"; pixel_is "$out/poll.png" $((wx + $1)) $((wy + $2)) "$3" "$4" "$5"; }
wait_for 10 pixel_here $((film_x + 100)) $((film_y + 10)) 0 150 0 && ok "the film button shows its inactive picture" ||
  fail "no inactive film button at ($film_x,$film_y)"
point_at $((wx + film_x + 100)) $((wy + film_y + 50))
wait_for 5 pixel_here $((film_x + 100)) $((film_y + 10)) 250 210 0 && ok "under the pointer it lights" ||
  { shoot player-hover; fail "the film button did not light under the pointer (see player-hover.png)"; }
shoot player-lit

recorder_log=$disc/Data/record_args.log
click_at $((wx + film_x + 100)) $((wy + film_y + 50))
film_win="$(winpath "$disc")\\Data\\фильм.avi"
# A new Wine process can take long to start while other tests load the machine.
if wait_for 30 bash -c "[ -f '$recorder_log' ] && grep -qx end '$recorder_log'"; then
  mapfile -t argv < <(awk -F'\t' '$1 == "argv" { print substr($0, 6) }' "$recorder_log")
  [ "${#argv[@]}" -eq 2 ] && [ "${argv[1]}" = "$film_win" ] &&
    ok "a click opens the film with its program, which gets $film_win" ||
    fail "the program got ${#argv[@]} words: ${argv[*]}"
else
  fail "a click on the film button started no program within 30 s"
fi

click_at $((wx + exit_x + 60)) $((wy + exit_y + 20))
wait_for 10 player_gone && ok "the exit button ends the player" ||
  { shoot player-exit; fail "the player still runs after a click on the exit button"; }

# --- the sample project makes a working disc too ------------------------------------------
source_root=$(cd "$e2e_dir/../.." && pwd)
sample_project=$("$source_root/tools/sample-project" "$out/Sample.orvprj")
sample_disc=$out/SampleDisc
mkdir -p "$sample_disc"
wineserver -k 2>/dev/null || true
wine "$driver" "$sample_project" "$(winpath "$sample_disc")" "$(winpath "$studio_exe")" >"$out/sample-driver.log" 2>&1 &&
  ok "a burn folder was prepared from the sample project" ||
  fail "preparing the sample's burn folder gave messages: $(iconv -f cp1251 -t utf-8 "$out/sample-driver.log" | tr -d '\r')"
wineserver -k 2>/dev/null || true
sleep 1
start_player "$sample_disc/Orvella.exe"
wait_for 30 has_player_window || abort "no window of Orvella.exe from the sample's folder within 30 s"
sleep 1
read -r wx wy ww wh <<<"$(x_geometry "$(player_x_windows | head -n1)")"
[ "$ww $wh" = "640 480" ] && ok "the sample disc shows its 640x480 menu" || fail "the sample disc's window is ${ww}x$wh"
# The film button (220x50 at 210,170): lit under the pointer, its pixels change.
shoot sample-menu
unlit=$(python3 "$e2e_dir/screen.py" pixel "$out/sample-menu.png" $((wx + 230)) $((wy + 195)))
point_at $((wx + 320)) $((wy + 195))
sleep 1
shoot sample-lit
lit=$(python3 "$e2e_dir/screen.py" pixel "$out/sample-lit.png" $((wx + 230)) $((wy + 195)))
[ "$unlit" != "$lit" ] && ok "its film button lights under the pointer ($unlit -> $lit)" ||
  fail "the sample's film button looks the same under the pointer (see sample-lit.png)"
click_at $((wx + 320)) $((wy + 405))
wait_for 10 player_gone && ok "the sample's exit button ends the player" ||
  { shoot sample-exit; fail "the sample's player still runs after its exit button"; }
finish
