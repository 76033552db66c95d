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
# Waits for a window over the main one ($win), a box or a question, other than the one given, and
# gives it the keys; its id is left in $box.
wait_box() {
  within 20 other_window "${1:-none}" || return 1
  xdotool windowfocus --sync "$box" 2>/dev/null || true
}
other_window() {
  box=$(xdotool search --onlyvisible --name '^Kelmora$' 2>/dev/null | grep -vx -e "$win" -e "$1" | tail -n1)
  [ -n "$box" ]
}
shot() {
  if command -v import >/dev/null; then import -window root "$1"
  elif command -v xwd >/dev/null && command -v convert >/dev/null; then xwd -root -silent | convert xwd:- "$1"
  fi
}
# Waits for the main window, puts it at the screen's corner with the given size and focus, and
# sets win, X, Y, WIDTH and HEIGHT. The size is asked again until the window has it and keeps
# it: a program that has only just shown its window may still be placing it itself.
place_main_window() {
  win=$(wait_window '^Kelmora$') || fail "no Kelmora window"
  local try
  for try in $(seq 1 15); do
    xdotool windowmove "$win" 0 0 windowsize "$win" "$1" "$2" 2>/dev/null || true
    within 2 sized "$1" "$2" && sleep 0.3 && sized "$1" "$2" && break
    [ "$try" -eq 15 ] && fail "the window did not take $1 x $2 (${WIDTH:-?} x ${HEIGHT:-?})"
  done
  xdotool windowfocus --sync "$win" 2>/dev/null || true
}
sized() {
  eval "$(xdotool getwindowgeometry --shell "$win" 2>/dev/null)"
  [ "${WIDTH:-0}" -eq "$1" ] && [ "${HEIGHT:-0}" -eq "$2" ]
}
# The free points of a 17 x 17 board of 595 pixels at the screen's (bx, by): "x y" of each
# point whose centre shows the empty point's grey (none on the greeting screen).
free_cells() {
  import -window root -crop "595x595+$bx+$by" +repage board.miff
  convert board.miff -define sample:offset=50 -sample 17x17 txt:- |
    sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4 \5/p' |
    awk '{ r=$3; g=$4; b=$5; if (r > 255) { r=int(r/257); g=int(g/257); b=int(b/257) }
           if (r == 230 && g == 230 && b == 230) print $1, $2 }'
}
# Waits until the board shows that many free points, for at most half a minute, and leaves
# them in $cells: the paint follows the save, later on a loaded machine.
wait_free() {
  local n=0
  for _ in $(seq 1 150); do
    cells=$(free_cells)
    n=$(printf '%s' "$cells" | grep -c . || true)
    [ "$n" -eq "$1" ] && return 0
    sleep 0.2
  done
  echo "the board shows $n free points, not $1"
  return 1
}
# A file's checksum ("none" while it is missing), and a check that it is no longer the one given.
sum() { [ -f "$1" ] && cksum <"$1" || echo none; }
changes() { [ "$(sum "$1")" != "$2" ]; }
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
