#!/usr/bin/env bash
# How to play, on the real window under Xvfb: after a registration the window "Как играть"
# comes over the game begun, in the interface's language; closed without its box ticked it
# comes again after the next registration, ticked ("Больше не показывать") it never does, and
# the user's settings (a temporary folder here) keep that. Skips without the X tools.
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
enter_window_test "$1"
rm -f "$XDG_CONFIG_HOME/Kelmora/kelmora.conf"

cat > inner.sh <<'INNER'
#!/usr/bin/env bash
set -u
source "$KELMORA_INNER_LIB" || { echo "FAIL: no helpers at $KELMORA_INNER_LIB"; exit 1; }
conf="$XDG_CONFIG_HOME/Kelmora/kelmora.conf"
# Starts the game, registers a player from the menu and sets guide to the window that follows.
register() {
  "$KELMORA_EXE" & pid=$!
  place_main_window 900 700
  key F10
  key Right
  key "$3"
  fill_login "$4" "$1" "$2"
}
quit() {
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  key ctrl+q
  within 20 ended "$pid" || fail "Ctrl+Q did not end the program"
  wait "$pid" 2>/dev/null
}
# Closes the guide with Enter, ticking its box first when asked: a click on the box, which
# stands at 10, 92 dialog units of 6 x 13 / 4 x 8 pixels.
close_guide() {
  local g
  g=$(wait_window "^$1\$") || fail "no window $1 after the registration"
  xdotool windowfocus --sync "$g" 2>/dev/null || true
  sleep 0.3
  [ "$2" = tick ] && { xdotool mousemove --window "$g" 20 156 click 1; sleep 0.3; }
  [ -n "${3:-}" ] && shot "$3"
  xdotool key Return
  gone "^$1\$" || fail "Enter did not close $1"
}

# Closed without the tick: it comes again at the next registration.
register anna pw Cyrillic_o 'Новичок'
close_guide 'Как играть' no how-to-play-ru.png
grep -q 'FirstGameHelp=0' "$conf" 2>/dev/null && fail "closed unticked, the window is kept away"
quit
register boris pw Cyrillic_o 'Новичок'
close_guide 'Как играть' tick
grep -q 'FirstGameHelp=0' "$conf" || fail "the tick is not kept in $conf"
quit
# Ticked: never again, in any language.
LANGUAGE=en register carl pw w 'Newbie'
sleep 2
xdotool search --onlyvisible --name '^(Как играть|How to play)$' >/dev/null 2>&1 && fail "the ticked window came again"
quit
# In English it speaks English.
sed -i '/FirstGameHelp/d' "$conf"
LANGUAGE=en register dora pw w 'Newbie'
close_guide 'How to play' no how-to-play-en.png
quit
shots
exit 0
INNER
chmod +x inner.sh
with_own_display 1280x1024x24 ./inner.sh
echo "window first game ok"
