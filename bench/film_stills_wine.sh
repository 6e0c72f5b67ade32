#!/usr/bin/env bash
# How fast "Создать кнопки для файлов..." shows the stills of a folder of
# films, under Wine on a private display: from choosing the kind "Кадр из
# фильма с подписью" to the progress line reading "Кадры готовы" (the last
# still in the preview), for 12 films (target: under 3 s) and for 70 (under
# 15 s), and the longest the dialog's thread kept a paint waiting meanwhile
# (target: under 100 ms). stills_probe.exe chooses the kind and measures.
#
# The films: one 10-minute 1920x1080 H.264 film with a key frame every 2 s,
# made once with the host's ffmpeg at 5 frames a second (so that making it
# takes a minute, not a quarter of an hour; a still reads one key frame and
# the few frames after it either way), hard-linked under 12 or 70 names. The
# film's pages are dropped from the cache before each run, but the names
# share them: after the first still the others read from memory.
#
#   bench/film_stills_wine.sh [BUILD-FOLDER]     (default build/win, built)
#   ORVELLA_BENCH_RUNS  runs of each count (default 3); the median is printed
set -euo pipefail

if [ "${ORVELLA_BENCH_INNER:-}" != 1 ]; then
  root=$(cd "$(dirname "$0")/.." && pwd)
  build=$(cd "${1:-$root/build/win}" && pwd)
  films=$build/bench/films
  mkdir -p "$films"
  if [ ! -f "$films/1080p-5fps.mp4" ]; then
    echo "film_stills_wine.sh: making a 10-minute 1080p film (once)"
    ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i testsrc2=size=1920x1080:rate=5:duration=600 \
      -c:v libx264 -preset ultrafast -g 10 -b:v 1M -pix_fmt yuv420p "$films/1080p-5fps.part.mp4"
    mv "$films/1080p-5fps.part.mp4" "$films/1080p-5fps.mp4"
  fi
  out=$build/bench/film-stills
  rm -rf "$out"
  mkdir -p "$out"
  export LC_ALL=C.UTF-8 ORVELLA_BENCH_INNER=1 ORVELLA_SCREEN=1600x1200x24
  cd "$out"
  exec "$root/tests/win/run-under-wine" --shell "$(printf '%q ' bash "$root/bench/film_stills_wine.sh" "$build")"
fi

build=$1
out=$PWD
bin=$build/bin
film=$build/bench/films/1080p-5fps.mp4
e2e=$(cd "$(dirname "$0")/../tests/e2e" && pwd)
lister=$bin/list_windows.exe
source "$e2e/lib.sh"
runs=${ORVELLA_BENCH_RUNS:-3}

median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
cold() { python3 -c 'import os,sys; fd=os.open(sys.argv[1], os.O_RDONLY); os.posix_fadvise(fd,0,0,os.POSIX_FADV_DONTNEED)' "$1"; }
editor_window() { xdotool search --onlyvisible --name '^Orvella\. Редактор' 2>/dev/null | head -n1; }
editor_up() { [ -n "$(editor_window)" ]; }
dialog_up() { xdotool search --onlyvisible --name '^Кнопки для файлов$' >/dev/null 2>&1; }

for count in 12 70; do
  stills=() waits=()
  for run in $(seq 1 "$runs"); do
    work=$out/films$count-run$run
    mkdir -p "$work"
    convert -size 1920x1080 gradient:'rgb(30,60,130)-rgb(110,40,70)' "bmp3:$work/bg.bmp"
    bank=("$(winpath "$work/bg.bmp")")
    for i in $(seq -w 1 "$count"); do
      ln "$film" "$work/Фильм_$i.mp4"
      bank+=("$(winpath "$work/Фильм_$i.mp4")")
    done
    project=$work/menu.orvprj
    write_menu "$project" "$(winpath "$work/bg.bmp")" '' '' '[Filebank]' "${bank[@]}" 'Bench'
    wine "$bin/OrvellaStudio.exe" "$(winpath "$project")" >"$work/studio.log" 2>&1 &
    studio=$!
    wait_for 60 editor_up || { import -window root "$work/no-editor.png"; echo "no editor window" >&2; exit 1; }
    sleep 2
    list_windows "$work/windows.txt"
    read -r tl tt _ _ <<<"$(window_rows "$work/windows.txt" child '^SysTabControl32$' '' | head -n1 | cut -f6-9 | tr '\t' ' ')"
    click_at $((tl + 20)) $((tt + 10))
    sleep 0.3
    xdotool key F10
    sleep 0.3
    xdotool key Right Down
    sleep 0.5
    xdotool key Cyrillic_shorti
    wait_for 20 dialog_up || { import -window root "$work/no-dialog.png"; echo "no dialog" >&2; exit 1; }
    sleep 2
    cold "$film"
    wine "$bin/stills_probe.exe" >"$work/probe.txt" 2>&1 || { cat "$work/probe.txt" >&2; exit 1; }
    import -window root "$work/dialog.png"
    read -r _ ms _ wait _ <<<"$(tr -d '\r' <"$work/probe.txt")"
    echo "$count films, run $run: $(tr -d '\r' <"$work/probe.txt")"
    stills+=("$ms") waits+=("$wait")
    kill "$studio" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    sleep 1
  done
  echo "$count films: stills shown in $(median "${stills[@]}") ms (median of $runs), longest wait of a paint $(median "${waits[@]}") ms"
done
