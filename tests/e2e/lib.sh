# shellcheck shell=bash disable=SC2154
# Shared helpers of the end-to-end scripts. Sourced inside run-under-wine
# --shell, so WINEPREFIX and DISPLAY are this run's own. The sourcing script
# sets out (its output folder) and lister (list_windows.exe).
#
# Every check prints "ok" or "FAIL" with what it saw; check_failed counts the
# failures and finish exits 1 when there was one. A step that later checks
# cannot do without calls abort instead.

e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# e2e_enter RUNNER_ARG COUNT "$@", at the top of a script: outside the
# private Wine, checks for COUNT arguments (else prints the script's usage),
# empties the output folder (the last argument) and runs the script again
# inside run-under-wine --shell (the argument numbered RUNNER_ARG); inside,
# it returns at once.
e2e_enter() {
  [ "${ORVELLA_E2E_INNER:-}" = 1 ] && return 0
  local runner_arg=$1 count=$2
  shift 2
  if [ $# -ne "$count" ]; then
    sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2
    exit 2
  fi
  local script runner=${!runner_arg} out=${!#}
  script=$(realpath "$0")
  # xorriso extracts read-only folders.
  chmod -R u+w "$out" 2>/dev/null || true
  rm -rf "$out"
  mkdir -p "$out"
  cd "$out"
  # Wine names Unix files in the locale's character set: keep it UTF-8.
  export LC_ALL=C.UTF-8 ORVELLA_E2E_INNER=1
  exec bash "$runner" --shell "$(printf '%q ' bash "$script" "$@")"
}
check_failed=0
player_pid=

ok() { echo "ok   - $*"; }
fail() {
  echo "FAIL - $*"
  check_failed=$((check_failed + 1))
}
abort() {
  echo "FAIL - $*"
  echo "(the remaining checks of this scenario need that step; stopped)"
  exit 1
}
note() { echo "       $*"; }
# A step that stops the scenario through set -e says which it was.
trap 'echo "FAIL - line $LINENO: \"$BASH_COMMAND\" exited with $?"' ERR

finish() {
  if [ "$check_failed" -gt 0 ]; then
    echo "$check_failed check(s) failed; screenshots and logs in $out"
    exit 1
  fi
  echo "all checks passed; screenshots in $out"
}

# wait_for SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds or
# the time is up.
wait_for() {
  local deadline=$(( ${EPOCHREALTIME//[.,]/} + $1 * 1000000 ))
  shift
  until "$@"; do
    [ "${EPOCHREALTIME//[.,]/}" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# The Windows form of a path of this machine.
winpath() { winepath -w "$1" 2>/dev/null; }

# shoot NAME: a screenshot of the whole display, $out/NAME.png.
shoot() { import -window root "$out/$1.png"; }

# pixel_is SHOT X Y R G B [TOL]: the screenshot's pixel is that colour.
pixel_is() {
  local got
  got=$(python3 "$e2e_dir/screen.py" pixel "$1" "$2" "$3")
  python3 - "$got" "$4" "$5" "$6" "${7:-12}" <<'PY'
import sys
got = [int(v) for v in sys.argv[1].split()]
want = [int(v) for v in sys.argv[2:5]]
sys.exit(0 if max(abs(a - b) for a, b in zip(got, want)) <= int(sys.argv[5]) else 1)
PY
}

# --- the player process -------------------------------------------------------

# start_player EXE [CURRENT-DIR]: starts the player as the disc's autorun
# would (current directory: its own folder, unless given).
start_player() {
  local exe=$1 dir=${2:-$(dirname "$1")}
  (cd "$dir" && exec wine "$exe") >"$out/player.log" 2>&1 &
  player_pid=$!
}

# The process is there and not yet a zombie waiting to be reaped.
player_alive() {
  [ -n "$player_pid" ] && [ -e "/proc/$player_pid" ] &&
    [ "$(cut -d' ' -f3 "/proc/$player_pid/stat" 2>/dev/null)" != Z ]
}
player_gone() { ! player_alive; }

# Reaps the ended player and prints its exit code.
player_exit_code() {
  local rc=0
  wait "$player_pid" || rc=$?
  echo "$rc"
}

# The X windows of the player's process that are on the screen.
player_x_windows() {
  xdotool search --onlyvisible --pid "$player_pid" 2>/dev/null || true
}

# x_geometry WINDOW: prints "X Y WIDTH HEIGHT" of the X window.
x_geometry() {
  # shellcheck disable=SC2034 # the eval sets them all
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}

# list_windows FILE: the visible Win32 windows and their controls (see
# list_windows.cpp for the columns).
list_windows() { wine "$lister" >"$1" 2>/dev/null; }

# window_rows FILE KIND CLASS-REGEX TEXT-REGEX: the rows of that kind (top or
# child) whose class and text match.
window_rows() {
  awk -F'\t' -v kind="$2" -v cls="$3" -v text="$4" \
    '$1 == kind && $4 ~ cls && $5 ~ text' "$1"
}

# read_row ARRAY: reads one row of list_windows into the array, keeping empty
# columns (a tab is whitespace to read, so tabs are changed first).
read_row() {
  local line
  IFS= read -r line || true
  IFS=$'\037' read -r -a "$1" <<<"${line//$'\t'/$'\037'}"
}

# Moves the pointer and waits for X to have moved it, so that the program
# sees the movement before a click.
point_at() { xdotool mousemove --sync "$1" "$2"; }
click_at() {
  point_at "$1" "$2"
  sleep 0.15
  xdotool click 1
}

# --- the burn folder ------------------------------------------------------------

# write_menu FILE LINE...: the disc menu file as the editor writes it:
# Windows-1251, CR LF after every line.
write_menu() {
  local file=$1
  shift
  python3 - "$file" "$@" <<'PY'
import sys
lines = sys.argv[2:]
with open(sys.argv[1], "wb") as f:
    f.write("".join(line + "\r\n" for line in lines).encode("cp1251"))
PY
}
