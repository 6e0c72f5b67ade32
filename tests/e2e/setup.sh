#!/usr/bin/env bash
# End-to-end scenarios of the setup (NSIS) under Wine, each in a prefix of its
# own: what it installs, where, what it registers, and what the uninstaller
# takes away and keeps. Screenshots and logs land in OUTDIR.
#
#   setup.sh SCENARIO RUNNER SETUP.EXE OLDER-SETUP.EXE ORVELLASTUDIO.EXE VERSION
#            SETUP_PROBE.EXE LIST_WINDOWS.EXE OUTDIR
#
# Scenarios:
#   silent    /S: the editor (the build's bytes) and the uninstaller in
#             %LOCALAPPDATA%\Programs\Orvella, the Start menu shortcut pointing
#             at it, no desktop shortcut, every value of the uninstall entry,
#             the association; the installed editor starts, leaves the
#             association as the setup wrote it, and its About box shows the
#             version; /S uninstall: program, shortcut, entry and association
#             gone, a project in Documents and the settings kept; a kept copy
#             of the uninstaller run again ends cleanly
#   upgrade   an older version installed, a setting changed, the editor
#             running: /S over it ends with code 3 and replaces nothing, and
#             so does the uninstaller; closed, /S replaces the files in the
#             same folder, keeps the setting and shows the new version; an
#             association that points elsewhere survives the uninstall; an
#             uninstall after the folder was deleted by hand ends cleanly
#   target    /S with /D= a folder without write rights, and a folder that
#             cannot be made: code 2, nothing installed or registered; a disk
#             too small (a 1 MB tmpfs, when this machine lets us mount one):
#             code 2, nothing written
#   pages     the real window: welcome, folder (a folder without write rights
#             gets the message and the page stays), components (the desktop
#             shortcut ticked), install, finish with "Запустить Orvella
#             Studio", which starts the editor; a screenshot of each page;
#             a second run while that editor runs asks to close it
#             (Повтор/Отмена), and Повтор goes on once it is closed
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_enter 2 9 "$@"

scenario=$1
setup_exe=$3
older_exe=$4
studio_exe=$5
version=$6
probe=$7
lister=$8
out=$9

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvella'

# --- what Windows sees ------------------------------------------------------------------

# folder NAME: a known folder of the prefix's user, as a Windows path.
folder() { wine "$probe" folders 2>/dev/null | tr -d '\r' | awk -F'\t' -v n="$1" '$1 == n { print $2 }'; }
# reg_values KEY: "name<TAB>type<TAB>data" lines, sorted; fails when the key is missing.
reg_values() {
  local text
  text=$(wine "$probe" reg "$1" 2>/dev/null) || return 1
  tr -d '\r' <<<"$text" | LC_ALL=C sort
}
reg_missing() { ! wine "$probe" reg "$1" >/dev/null 2>&1; }
unix() { winepath -u "$1" 2>/dev/null; }

# install [ARGS...]: runs a setup and waits for it and whatever it started.
run_setup() {
  local exe=$1 rc=0
  shift
  wine "$exe" "$@" >>"$out/setup.log" 2>&1 || rc=$?
  echo "$rc"
}

local_app=$(folder LocalAppData)
[ -n "$local_app" ] || abort "setup_probe does not show the LocalAppData folder"
target_win="$local_app\\Programs\\Orvella"
target=$(unix "$target_win")
editor_win="$target_win\\OrvellaStudio.exe"
shortcut=$(unix "$(folder Programs)\\Orvella Studio.lnk")
desktop_shortcut=$(unix "$(folder Desktop)\\Orvella Studio.lnk")
documents=$(unix "$(folder Documents)")

expected_entry() {
  local dir=$1 ver=$2 size=$3
  printf '%s\n' \
    "DisplayIcon	REG_SZ	$dir\\OrvellaStudio.exe,0" \
    "DisplayName	REG_SZ	Orvella Studio" \
    "DisplayVersion	REG_SZ	$ver" \
    "EstimatedSize	REG_DWORD	$size" \
    "InstallLocation	REG_SZ	$dir" \
    "NoModify	REG_DWORD	1" \
    "NoRepair	REG_DWORD	1" \
    "Publisher	REG_SZ	Orvella" \
    "QuietUninstallString	REG_SZ	\"$dir\\uninstall.exe\" /S" \
    "URLInfoAbout	REG_SZ	https://www.orvella.ru/soft/?id=007" \
    "UninstallString	REG_SZ	\"$dir\\uninstall.exe\"" | LC_ALL=C sort
}

# The association as the editor writes it at its start, for the editor at $1.
association_keys=('.orvprj' 'orvellaproj' 'orvellaproj\DefaultIcon' 'orvellaproj\shell\open\command')
expected_association() {
  case $2 in
    0) echo "@	REG_SZ	orvellaproj" ;;
    1) echo "@	REG_SZ	Проект \"Orvella\"" ;;
    2) echo "@	REG_SZ	$1, 1" ;;
    3) echo "@	REG_EXPAND_SZ	\"$1\" \"%1\"" ;;
  esac
}
check_association() {
  local exe=$1 what=$2 i got
  for i in 0 1 2 3; do
    got=$(reg_values "Software\\Classes\\${association_keys[$i]}" | grep '^@' || true)
    [ "$got" = "$(expected_association "$exe" "$i")" ] &&
      ok "$what: HKCU\\Software\\Classes\\${association_keys[$i]} = ${got#*	}" ||
      fail "$what: HKCU\\Software\\Classes\\${association_keys[$i]} holds '$got', expected '$(expected_association "$exe" "$i")'"
  done
}
check_no_association() {
  local key
  for key in '.orvprj' 'orvellaproj'; do
    reg_missing "Software\\Classes\\$key" && ok "$1: no HKCU\\Software\\Classes\\$key" ||
      fail "$1: HKCU\\Software\\Classes\\$key is still there: $(reg_values "Software\\Classes\\$key" | tr '\n' ' ')"
  done
}

# The installed files' size in whole KB each, as the entry should give it.
installed_kb() { echo $(( $(stat -c %s "$target/OrvellaStudio.exe") / 1024 + $(stat -c %s "$target/uninstall.exe") / 1024 )); }

check_installed() {
  local ver=$1 got
  cmp -s "$target/OrvellaStudio.exe" "$studio_exe" && ok "the build's OrvellaStudio.exe is in $target_win" ||
    fail "$target/OrvellaStudio.exe is missing or not the build's"
  [ -f "$target/uninstall.exe" ] && ok "uninstall.exe beside it" || fail "no uninstall.exe in $target_win"
  got=$(ls -A "$target" | tr '\n' ' ')
  [ "$got" = "OrvellaStudio.exe uninstall.exe " ] && ok "nothing else in the folder" || fail "the folder holds: $got"
  if got=$(wine "$probe" lnk "$(winpath "$shortcut")" 2>/dev/null | tr -d '\r'); then
    [ "$(sed -n 's/^path\t//p' <<<"$got")" = "$editor_win" ] && ok "the Start menu shortcut points at $editor_win" ||
      fail "the Start menu shortcut reads: $got"
    [ "$(sed -n 's/^icon\t//p' <<<"$got")" = "$editor_win,0" ] && ok "with the editor's icon" ||
      fail "the shortcut's icon is $(sed -n 's/^icon\t//p' <<<"$got")"
  else
    fail "no Start menu shortcut $shortcut"
  fi
  got=$(reg_values "$uninstall_key" || true)
  if [ "$got" = "$(expected_entry "$target_win" "$ver" "$(installed_kb)")" ]; then
    ok "the uninstall entry HKCU\\$uninstall_key, all its values:"
    while IFS= read -r line; do note "$line"; done <<<"$got"
  else
    fail "the uninstall entry holds:"
    diff <(expected_entry "$target_win" "$ver" "$(installed_kb)") <(echo "$got") | sed 's/^/       /' || true
  fi
  check_association "$editor_win" "installed"
}

# Nothing of Orvella anywhere: folder, shortcuts, entry, association.
check_nothing_installed() {
  [ ! -e "$target" ] && ok "$1: no $target_win" || fail "$1: $target_win holds: $(ls -A "$target" | tr '\n' ' ')"
  [ ! -e "$shortcut" ] && [ ! -e "$desktop_shortcut" ] && ok "$1: no shortcut" || fail "$1: a shortcut is there"
  reg_missing "$uninstall_key" && ok "$1: no uninstall entry" || fail "$1: the uninstall entry is there"
  check_no_association "$1"
}

# A user's project and setting, which the uninstaller must keep.
user_files() {
  mkdir -p "$documents/Orvella"
  printf 'Фильмы\r\n' | iconv -f UTF-8 -t CP1251 >"$documents/Orvella/Отпуск.orvprj"
  wine reg add 'HKCU\Software\Orvella' /v Disc /t REG_SZ /d DVD /f >/dev/null 2>&1
}
check_user_files() {
  [ -f "$documents/Orvella/Отпуск.orvprj" ] && ok "$1: Документы\\Orvella\\Отпуск.orvprj kept" ||
    fail "$1: the project in Documents is gone"
  [ "$(reg_values 'Software\Orvella' | grep '^Disc' || true)" = "Disc	REG_SZ	DVD" ] &&
    ok "$1: the setting HKCU\\Software\\Orvella\\Disc kept" || fail "$1: the setting is gone"
}

# Uninstalls as "Приложения и возможности" does, with the entry's
# QuietUninstallString; the uninstaller copies itself away and ends at once,
# so wait for what it started.
uninstall_quietly() {
  local rc=0
  wine "$target/uninstall.exe" /S >>"$out/setup.log" 2>&1 || rc=$?
  wineserver -w
  echo "$rc"
}

# --- the editor ---------------------------------------------------------------------------
editor_window() { xdotool search --onlyvisible --name '^Orvella\. Редактор' 2>/dev/null | head -n1; }
editor_up() { [ -n "$(editor_window)" ]; }
editor_pid=
start_installed_editor() {
  (cd "$target" && exec wine "$editor_win") >"$out/studio.log" 2>&1 &
  editor_pid=$!
  wait_for 30 editor_up || abort "the installed editor shows no window within 30 s"
  sleep 0.5
}
stop_editor() {
  kill "$editor_pid" 2>/dev/null || true
  wait "$editor_pid" 2>/dev/null || true
  # Its process in Wine, too.
  wine taskkill /f /im OrvellaStudio.exe >/dev/null 2>&1 || true
  wait_for 10 bash -c "! xdotool search --onlyvisible --name '^Orvella\\. Редактор' >/dev/null 2>&1" || true
  sleep 1
}

# ==========================================================================================

scenario_silent() {
  rc=$(run_setup "$setup_exe" /S)
  [ "$rc" = 0 ] && ok "setup /S ends with 0" || fail "setup /S ended with $rc"
  check_installed "$version"
  [ ! -e "$desktop_shortcut" ] && ok "no desktop shortcut (unticked by default)" || fail "a desktop shortcut was made"

  # The editor's own start writes the same association.
  start_installed_editor
  shoot installed-editor
  check_association "$editor_win" "after the installed editor's start"
  # Its About box: Помощь > О программе... (the last item of the last menu).
  xdotool windowfocus --sync "$(editor_window)" 2>/dev/null || true
  sleep 0.3
  xdotool key F10 Right Right Right Down Up Return
  if wait_for 10 bash -c "xdotool search --onlyvisible --name '^О программе\\.\\.\\.\$' >/dev/null 2>&1"; then
    sleep 0.5
    shoot about
    list_windows "$out/windows.txt"
    got=$(window_rows "$out/windows.txt" child '^Static$' 'версия' | cut -f5 | head -n1)
    [ "$got" = " версия $version " ] && ok "the About box shows '$got'" ||
      fail "the About box's version reads '$got', expected ' версия $version '"
  else
    shoot no-about
    fail "Помощь > О программе... opened no About box"
  fi
  stop_editor

  user_files
  cp "$target/uninstall.exe" "$out/uninstall-copy.exe"
  rc=$(uninstall_quietly)
  [ "$rc" = 0 ] && ok "uninstall /S ends with 0" || fail "uninstall /S ended with $rc"
  check_nothing_installed "uninstalled"
  check_user_files "uninstalled"

  # Run again (a copy kept from before): nothing left to do, no error.
  rc=0
  wine "$out/uninstall-copy.exe" /S "_?=$target_win" >>"$out/setup.log" 2>&1 || rc=$?
  [ "$rc" = 0 ] && ok "a second uninstall ends with 0" || fail "a second uninstall ended with $rc"
  check_nothing_installed "after the second uninstall"
  check_user_files "after the second uninstall"
}

scenario_upgrade() {
  rc=$(run_setup "$older_exe" /S)
  [ "$rc" = 0 ] || abort "the older setup ended with $rc"
  [ "$(reg_values "$uninstall_key" | grep '^DisplayVersion')" = "DisplayVersion	REG_SZ	0.9" ] &&
    ok "the older version 0.9 is installed" || fail "the entry does not show the older version"
  user_files
  # An older editor: other bytes than the build's.
  printf 'older' >>"$target/OrvellaStudio.exe"
  cp "$target/OrvellaStudio.exe" "$out/older-editor.exe"

  start_installed_editor
  rc=$(run_setup "$setup_exe" /S)
  [ "$rc" = 3 ] && ok "over a running editor, setup /S ends with 3" || fail "over a running editor, setup /S ended with $rc"
  cmp -s "$target/OrvellaStudio.exe" "$out/older-editor.exe" && ok "and replaced nothing" ||
    fail "the running editor's file changed"
  [ "$(reg_values "$uninstall_key" | grep '^DisplayVersion')" = "DisplayVersion	REG_SZ	0.9" ] &&
    ok "the entry still shows 0.9" || fail "the entry changed under a running editor"
  # In place (the running editor keeps Wine from ending: no waiting for it).
  rc=0
  wine "$target/uninstall.exe" /S "_?=$target_win" >>"$out/setup.log" 2>&1 || rc=$?
  [ "$rc" = 3 ] && ok "uninstall /S while the editor runs ends with 3" || fail "uninstall /S while the editor runs ended with $rc"
  [ -f "$target/OrvellaStudio.exe" ] && ! reg_missing "$uninstall_key" && ok "and removed nothing" ||
    fail "the uninstall removed something while the editor ran"
  stop_editor

  rc=$(run_setup "$setup_exe" /S)
  [ "$rc" = 0 ] && ok "setup /S over version 0.9 ends with 0" || fail "setup /S over version 0.9 ended with $rc"
  check_installed "$version"
  check_user_files "upgraded"

  # An association another program took over stays with it.
  wine reg add 'HKCU\Software\Classes\orvellaproj\shell\open\command' /ve /t REG_EXPAND_SZ \
    /d '"C:\Other\Editor.exe" "%1"' /f >/dev/null 2>&1
  # The folder deleted by hand, then the uninstaller (a copy) run for it.
  cp "$target/uninstall.exe" "$out/uninstall-copy.exe"
  rm -rf "$target"
  rc=0
  wine "$out/uninstall-copy.exe" /S "_?=$target_win" >>"$out/setup.log" 2>&1 || rc=$?
  [ "$rc" = 0 ] && ok "uninstall after the folder was deleted by hand ends with 0" ||
    fail "uninstall after the folder was deleted by hand ended with $rc"
  reg_missing "$uninstall_key" && ok "it removed the entry" || fail "the uninstall entry is still there"
  [ ! -e "$shortcut" ] && ok "and the Start menu shortcut" || fail "the Start menu shortcut is still there"
  [ "$(reg_values 'Software\Classes\orvellaproj\shell\open\command' | grep '^@' || true)" = \
    "@	REG_EXPAND_SZ	\"C:\\Other\\Editor.exe\" \"%1\"" ] &&
    [ "$(reg_values 'Software\Classes\.orvprj' | grep '^@' || true)" = "@	REG_SZ	orvellaproj" ] &&
    ok "the association that points at another program is kept" || fail "the other program's association was removed"
  check_user_files "uninstalled"
}

scenario_target() {
  # /sys refuses new files even to root: a folder without write rights.
  for dir in /sys/kernel /sys/Orvella; do
    rc=$(run_setup "$setup_exe" /S "/D=$(winpath "$dir")")
    [ "$rc" = 2 ] && ok "/D=$(winpath "$dir"): setup /S ends with 2" || fail "/D=$(winpath "$dir"): setup /S ended with $rc"
    [ ! -e "$dir/OrvellaStudio.exe" ] && [ ! -e /sys/Orvella ] && ok "nothing written there" || fail "files were written into $dir"
    check_nothing_installed "/D=$(winpath "$dir")"
  done

  small=$out/small-disk
  mkdir -p "$small"
  if mount -t tmpfs -o size=1m orvella-small "$small" 2>/dev/null; then
    rc=$(run_setup "$setup_exe" /S "/D=$(winpath "$small")\\Orvella")
    umount "$small" 2>/dev/null || umount -l "$small"
    [ "$rc" = 2 ] && ok "a 1 MB disk: setup /S ends with 2" || fail "a 1 MB disk: setup /S ended with $rc"
    [ -z "$(ls -A "$small")" ] && ok "nothing written on it" || fail "the small disk holds $(ls -A "$small")"
    check_nothing_installed "a 1 MB disk"
  else
    note "(no tmpfs mount allowed here: the small disk is not tried)"
  fi
}

# --- the pages ------------------------------------------------------------------------------
setup_window() { xdotool search --onlyvisible --name '^Установка Orvella Studio' 2>/dev/null | head -n1; }
setup_up() { [ -n "$(setup_window)" ]; }
# page_shows TEXT: a child window of the setup shows TEXT (a regular expression).
# The setup's edits are read as they hold their text now.
list_setup() { wine "$lister" --edit-text >"$out/windows.txt" 2>/dev/null; }
page_shows() {
  list_setup
  [ -n "$(window_rows "$out/windows.txt" child '' "$1" | head -n1)" ]
}
# control CLASS TEXT: "left top right bottom" of the first visible control.
control() {
  list_setup
  local row
  read_row row < <(window_rows "$out/windows.txt" child "$1" "$2" | head -n1)
  [ -n "${row[0]:-}" ] || return 1
  echo "${row[5]} ${row[6]} ${row[7]} ${row[8]}"
}
press() {
  local l t r b
  read -r l t r b <<<"$(control '^Button$' "$1")" || abort "no button '$1' (see $out/windows.txt)"
  click_at $(((l + r) / 2)) $(((t + b) / 2))
  sleep 0.7
}
# shoot_window NAME: the setup's window alone.
shoot_window() {
  local x y w h
  read -r x y w h <<<"$(x_geometry "$(setup_window)")"
  import -window root -crop "${w}x$h+$x+$y" +repage "$out/$1.png"
}
type_folder() {
  local l t r b
  read -r l t r b <<<"$(control '^Edit$' '')" || abort "no folder field on the folder page"
  click_at $(((l + r) / 2)) $(((t + b) / 2))
  xdotool key End shift+Home BackSpace
  xdotool type --delay 30 "$1"
  sleep 0.5
}

scenario_pages() {
  wine "$setup_exe" >>"$out/setup.log" 2>&1 &
  setup_pid=$!
  wait_for 30 setup_up || abort "no setup window within 30 s"
  sleep 1
  xdotool windowfocus --sync "$(setup_window)" 2>/dev/null || true
  page_shows 'Программа установит Orvella Studio' && ok "the welcome page" || fail "no welcome text"
  shoot_window page-welcome
  press '^&?Далее'

  # (list_windows doubles backslashes: match around them)
  wait_for 10 page_shows '^C:.*users.*AppData.*Local.*Programs.*Orvella$' &&
    ok "the folder page offers $target_win" || fail "the folder page does not offer $target_win"
  shoot_window page-folder
  type_folder 'Z:\sys\kernel'
  press '^&?Далее'
  if wait_for 10 page_shows '^Нет прав на запись в папку «Z:.*sys.*kernel»\.'; then
    ok "a folder without write rights: '$(window_rows "$out/windows.txt" child '' '^Нет прав' | cut -f5)'"
    shoot message-read-only
    xdotool key Return
    sleep 0.7
  else
    shoot no-message
    fail "no message for a folder without write rights"
  fi
  page_shows '^&?Далее' && [ -n "$(control '^Edit$' '^Z:.*sys.*kernel$')" ] &&
    ok "the folder page stays, the folder as typed" || fail "the folder page did not stay"
  type_folder "$target_win"
  press '^&?Далее'

  wait_for 10 page_shows '^Выберите компоненты программы, которые' || fail "no components page"
  shoot_window page-components
  # The list of components: the second one (the desktop shortcut) ticked by Space.
  read -r l t r b <<<"$(control '^SysTreeView32$' '')" || abort "no list of components"
  click_at $((l + 60)) $((t + 10))
  xdotool key Down space
  sleep 0.5
  shoot_window page-components-ticked
  press '^&?Установить'

  wait_for 60 page_shows '^Запустить Orvella Studio$' || abort "no finish page within 60 s"
  ok "the finish page offers 'Запустить Orvella Studio'"
  shoot_window page-finish
  check_installed "$version"
  if got=$(wine "$probe" lnk "$(winpath "$desktop_shortcut")" 2>/dev/null | tr -d '\r'); then
    [ "$(sed -n 's/^path\t//p' <<<"$got")" = "$editor_win" ] && ok "the desktop shortcut, ticked, points at the editor" ||
      fail "the desktop shortcut reads: $got"
  else
    fail "no desktop shortcut although it was ticked"
  fi
  press '^&?Готово'
  wait_for 20 editor_up && ok "'Запустить Orvella Studio' started the installed editor" ||
    fail "no editor window after Готово"
  shoot started-editor
  wait "$setup_pid" 2>/dev/null || true

  # Again while that editor runs: leaving the folder page asks to close it.
  wine "$setup_exe" >>"$out/setup.log" 2>&1 &
  setup_pid=$!
  wait_for 30 setup_up || abort "no setup window for the second run"
  sleep 1
  press '^&?Далее'
  sleep 1
  # Its folder page offers the installed folder, so the question names it.
  press '^&?Далее'
  if wait_for 10 page_shows '^Orvella Studio сейчас запущена из папки «C:.*users.*AppData.*Local.*Programs.*Orvella»\.'; then
    ok "the editor running: '$(window_rows "$out/windows.txt" child '' '^Orvella Studio сейчас' | cut -f5)'"
    shoot message-running
    [ "$(window_rows "$out/windows.txt" child '^Button$' '^&?(Повтор|Retry)$|^(Отмена|Cancel)$' | wc -l)" -ge 2 ] &&
      ok "with the buttons Повтор and Отмена" || fail "the question lacks Повтор or Отмена"
    stop_editor
    press '^&?(Повтор|Retry)$'
    wait_for 10 page_shows '^Выберите компоненты программы, которые' &&
      ok "Повтор, the editor closed: on to the components" || fail "Повтор after closing the editor did not go on"
  else
    shoot no-running-message
    fail "no question about the running editor"
    stop_editor
  fi
  press '^Отмена$'
  wait_for 10 page_shows '^&?(Да|Yes)$' && press '^&?(Да|Yes)$'
  wait_for 10 bash -c "! xdotool search --onlyvisible --name '^Установка Orvella Studio' >/dev/null 2>&1" &&
    ok "Отмена ends the second run" || fail "the second run's window is still there"
  wait "$setup_pid" 2>/dev/null || true
}

case $scenario in
  silent | upgrade | target | pages) "scenario_$scenario" ;;
  *) abort "no scenario '$scenario'" ;;
esac
finish
