#!/usr/bin/env bash
# The real window from the keyboard under Xvfb: Escape closes the registration dialog but never
# the main window, F10 and the menus' underlined letters reach every command, the arrows, Space
# and Tab play, "Отвечать сразу" is kept in the user's settings (a temporary folder here), and
# "&Выход" keeps the game on the board. Needs Xvfb and xdotool; skips cleanly without them.
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
enter_window_test "$1"

cat > inner.sh <<'INNER'
#!/usr/bin/env bash
set -u
source "$KELMORA_INNER_LIB" || { echo "FAIL: no helpers at $KELMORA_INNER_LIB"; exit 1; }
# The file's checksum once it differs from the one given (or the same after twenty seconds).
changed() {
  for _ in $(seq 1 200); do
    now=$(cksum < "$1" 2>/dev/null || true)
    [ -n "$now" ] && [ "$now" != "$2" ] && { echo "$now"; return 0; }
    sleep 0.1
  done
  echo "$2"; return 1
}

"$KELMORA_EXE" & pid=$!
place_main_window 1000 630

# Escape on the greeting screen: the window stays.
key Escape
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "Escape ended the program"
xdotool search --onlyvisible --name '^Kelmora$' >/dev/null || fail "Escape closed the main window"

# F10 opens the menu bar on "Файл"; Right goes to "Игра", whose "Н&овичок" opens registration.
key F10
key Right
key Cyrillic_o
wait_window '^Новичок$' >/dev/null || fail "F10, Right and the underlined letter did not open the registration"
# Escape in a dialog keeps its meaning: the dialog closes, the window stays.
escape_from 'Новичок'
kill -0 "$pid" 2>/dev/null || fail "Escape in the dialog ended the program"

register_from_menu Tester secret1

# The first arrow shows the cursor at the centre, Space places the ball there.
key Right
key space
file="GamesFiles/Unfinished 1"
sum=$(changed "$file" "") || fail "no unfinished-game file after Space"
# Escape mid-game: nothing ends, nothing is lost.
key Escape
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "Escape ended the game"
# Tab asks for the program's answer, which is saved with the game.
key Tab
sum=$(changed "$file" "$sum") || fail "Tab brought no answer of the program"

# "&Отвечать сразу" in "Параметры": checked and kept in the user's settings, not in GamesFiles.
key F10
key Right
key Right
key Cyrillic_O
conf="$XDG_CONFIG_HOME/Kelmora/kelmora.conf"
within 10 grep -q 'AnswerAtOnce=1' "$conf" 2>/dev/null || fail "the immediate answer is not in $conf"
ls GamesFiles | grep -qiv -e '^List' -e '^Unfinished' && fail "something else in GamesFiles: $(ls GamesFiles)"
# Now one ball brings its answer at once: the cursor moves off the played cells first.
key Down
key Down
key Return
sum=$(changed "$file" "$sum") || fail "no save after the ball"
sleep 1
balls=$(stat -c %s "$file")

# "&Выход" goes the way of the close box: the program ends with the game kept.
key F10
key Cyrillic_ve
within 20 ended "$pid" || fail "the exit command did not end the program"
[ -f "$file" ] || fail "the exit command lost the game on the board"
wait "$pid" 2>/dev/null
echo "unfinished game of $balls bytes kept"
exit 0
INNER
chmod +x inner.sh
with_own_display 1280x1024x24 ./inner.sh
echo "window keys ok"
