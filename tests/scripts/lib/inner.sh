# Sourced by the scripts that run on an X server of their own: waiting for windows by their
# titles, keys with a pause, screenshots, and a failure that ends the program under test ($pid).
shots() { if [ -n "${KELMORA_SHOTS:-}" ]; then cp -f ./*.png "$KELMORA_SHOTS"/ 2>/dev/null || true; fi; }
fail() { echo "FAIL: $*"; shots; kill "$pid" 2>/dev/null; exit 1; }
# A window by its title, waited for up to half a minute: a loaded machine starts a program slowly.
wait_window() {
  for _ in $(seq 1 300); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
gone() {
  for _ in $(seq 1 100); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0; sleep 0.1; done
  return 1
}
key() { xdotool key "$@"; sleep 0.3; }
# Runs a check every tenth of a second until it holds, for at most the given seconds.
within() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq 1 "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}
ended() { ! kill -0 "$1" 2>/dev/null; }
# Waits until there are that many windows called Kelmora: the main window, a box or a menu over it.
kelmora_windows() { [ "$(xdotool search --onlyvisible --name '^Kelmora$' 2>/dev/null | wc -l)" -eq "$1" ]; }
wait_windows() { within 20 kelmora_windows "$1"; }
shot() {
  if command -v import >/dev/null; then import -window root "$1"
  elif command -v xwd >/dev/null && command -v convert >/dev/null; then xwd -root -silent | convert xwd:- "$1"
  fi
}
# Waits for the main window, puts it at the screen's corner with the given size and focus, and
# sets win, X, Y, WIDTH and HEIGHT.
place_main_window() {
  win=$(wait_window '^Kelmora$') || fail "no Kelmora window"
  sleep 0.5
  xdotool windowmove "$win" 0 0 windowsize "$win" "$1" "$2"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$win")"
}
# Types a login and a password into the open dialog of that title ("Новичок" to register,
# "Ветеран" to log in) and waits for it to end.
fill_login() {
  local dlg
  dlg=$(wait_window "^$1\$") || fail "the dialog $1 did not open"
  xdotool windowfocus --sync "$dlg" 2>/dev/null || true
  sleep 0.3
  xdotool type --delay 30 "$2"
  xdotool key Tab
  xdotool type --delay 30 "$3"
  xdotool key Return
  gone "^$1\$" || fail "the dialog $1 did not end"
}
fill_registration() { fill_login 'Новичок' "$@"; }
# Registers from the keyboard: F10 opens "Файл", Right goes to "Игра", "Н&овичок" opens the
# dialog; the main window ($win) has the keys again afterwards.
register_from_menu() {
  key F10
  key Right
  key Cyrillic_o
  fill_registration "$@"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  sleep 0.5
}
# Closes the open window of that title with Escape and gives the keys back to the main window.
escape_from() {
  local w
  w=$(wait_window "^$1\$") || fail "the window $1 did not open"
  xdotool windowfocus --sync "$w" 2>/dev/null || true
  key Escape
  gone "^$1\$" || fail "Escape did not close the window $1"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
}
