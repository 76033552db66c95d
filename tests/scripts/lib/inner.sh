# Sourced by the scripts that run on an X server of their own: waiting for windows by their titles, keys
# with a pause, and a failure that ends the program under test ($pid).
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; exit 1; }
wait_window() {
  for _ in $(seq 1 100); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
gone() {
  for _ in $(seq 1 50); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0; sleep 0.1; done
  return 1
}
key() { xdotool key "$@"; sleep 0.3; }
# Types a login and a password into the open registration dialog and waits for it to end.
fill_registration() {
  local dlg
  dlg=$(wait_window '^Новичок$') || fail "the registration dialog did not open"
  xdotool windowfocus --sync "$dlg" 2>/dev/null || true
  sleep 0.3
  xdotool type --delay 30 "$1"
  xdotool key Tab
  xdotool type --delay 30 "$2"
  xdotool key Return
  gone '^Новичок$' || fail "the registration did not end"
}
