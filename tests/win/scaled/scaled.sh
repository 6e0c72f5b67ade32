#!/usr/bin/env bash
# The scaled layout check under Wine with the display at one DPI. The DPI is
# set in this run's own prefix (run-under-wine works on a copy of its
# template for every run), so no other test ever sees it.
#
#   scaled.sh RUNNER PROGRAM.exe DPI OUTDIR     screenshots of each window in OUTDIR
set -euo pipefail

if [ "${ORVELLA_SCALED_INNER:-}" != 1 ]; then
  [ $# -eq 4 ] || { sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
  rm -rf "$4"
  mkdir -p "$4"
  # A screen as large as the displays usually set to that scale.
  case $3 in
    96) export ORVELLA_SCREEN=1280x1024x24 ;;
    120) export ORVELLA_SCREEN=1600x1200x24 ;;
    144) export ORVELLA_SCREEN=1920x1200x24 ;;
    *) export ORVELLA_SCREEN=2560x1600x24 ;;
  esac
  export ORVELLA_SCALED_INNER=1
  exec bash "$1" --shell "$(printf '%q ' bash "$(realpath "$0")" "$@")"
fi

program=$2
dpi=$3
out=$4
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
  /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
# Every process of this prefix starts again, reading the new DPI.
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
wine "$program" --dpi="$dpi" --shots="$(winepath -w "$out")"
