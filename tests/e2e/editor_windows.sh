# The editor's windows, for the scenarios that drive it: its main window and
# dialogs by title, a child window's rectangle from the window list, and a
# click on a button by its caption. Sourced after lib.sh; uses $out.
main_window() { xdotool search --onlyvisible --name '^Orvella\. Редактор' 2>/dev/null | head -n1; }
main_up() { [ -n "$(main_window)" ]; }
main_gone() { [ -z "$(main_window)" ]; }
dialog_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
dialog_up() { [ -n "$(dialog_window "$1")" ]; }
dialog_gone() { [ -z "$(dialog_window "$1")" ]; }
control() {
  list_windows "$out/windows.txt"
  local row
  read_row row < <(window_rows "$out/windows.txt" child "$1" "$2" | sed -n "${3:-1}p")
  [ -n "${row[0]:-}" ] || return 1
  echo "${row[5]} ${row[6]} ${row[7]} ${row[8]}"
}
press() {
  local l t r b
  read -r l t r b <<<"$(control '^Button$' "^$1\$")" || abort "no button '$1'"
  click_at $(((l + r) / 2)) $(((t + b) / 2))
}
