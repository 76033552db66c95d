#!/usr/bin/env bash
# The common keys on the real window under Xvfb: F1 opens the rules, Ctrl+N does what "Новая"
# does (a warning on the greeting screen), "Справка → Управление" opens the keys window, F11
# twice leaves the window as it was, Ctrl+Q ends with the game kept, and the window's size comes back
# at the next start (the user's settings in a temporary folder). Skips without the X tools.
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
enter_window_test "$1"

cat > inner.sh <<'INNER'
#!/usr/bin/env bash
set -u
source "$KELMORA_INNER_LIB" || { echo "FAIL: no helpers at $KELMORA_INNER_LIB"; exit 1; }
count() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
size_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'; }
size_is() { [ "$(size_of "$1")" = "$2" ]; }

"$KELMORA_EXE" & pid=$!
place_main_window 900 700

# F1: the rules, closed with Escape.
key F1
wait_window '^Правила$' >/dev/null || fail "F1 did not open the rules"
escape_from 'Правила'

# Ctrl+N on the greeting screen warns as the menu item does.
key ctrl+n
wait_box || fail "Ctrl+N showed no warning"
key Return
wait_windows 1 || fail "the warning did not close"
xdotool windowfocus --sync "$win" 2>/dev/null || true

# "Справка → Управление": Alt and the title's underlined letter, then the item's.
key alt+Cyrillic_es
key Cyrillic_U
wait_window '^Управление$' >/dev/null || fail "the keys window did not open"
escape_from 'Управление'

# A player and a ball, so there is a game to keep.
register_from_menu Tester secret1
key Right
key space
file="GamesFiles/Unfinished 1"
within 20 test -f "$file" || fail "no unfinished game after the ball"

# F11 twice gives the window back as it was (Xvfb has no window manager to fill the screen;
# the Qt tests see the state change).
before=$(size_of "$win")
key F11
key F11
kill -0 "$pid" 2>/dev/null || fail "F11 ended the program"
within 10 size_is "$win" "$before" || fail "F11 twice gave $(size_of "$win"), not $before"

# Ctrl+Q ends through the close handling: the game is kept.
key ctrl+q
within 20 ended "$pid" || fail "Ctrl+Q did not end the program"
wait "$pid" 2>/dev/null
[ -f "$file" ] || fail "Ctrl+Q lost the game on the board"
conf="$XDG_CONFIG_HOME/Kelmora/kelmora.conf"
grep -q 'WindowWidth=900' "$conf" || fail "the window's size is not in $conf"

# The next start comes back at the size it ended with.
"$KELMORA_EXE" & pid=$!
win=$(wait_window '^Kelmora$') || fail "no Kelmora window at the second start"
within 10 size_is "$win" "$before" || fail "the second start is $(size_of "$win"), not $before"
kill "$pid"
wait "$pid" 2>/dev/null
exit 0
INNER
chmod +x inner.sh
with_own_display 1280x1024x24 ./inner.sh
echo "window shortcuts ok"
