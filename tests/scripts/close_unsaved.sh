#!/usr/bin/env bash
# The real window under Xvfb on a disk that takes no file of a game (a file size limit far
# below one): the first ball's save fails once with a box, the status box then says the game is
# not saved, and the close asks; "Вернуться к игре" (Escape) keeps the window, "Повторить"
# tries again, and once the limit is lifted the retry saves the game and the program ends; at
# the next start the login takes that game up, and "Закрыть без сохранения" keeps it as it was.
# Needs Xvfb, xdotool and prlimit; skips cleanly without them.
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
command -v prlimit >/dev/null || { echo "SKIP: prlimit missing"; exit 0; }
enter_window_test "$1"

cat > inner.sh <<'INNER'
#!/usr/bin/env bash
set -u
source "$KELMORA_INNER_LIB" || { echo "FAIL: no helpers at $KELMORA_INNER_LIB"; exit 1; }
# Pixels of the status box's warning colour in a screen rectangle.
red_pixels() {
  convert "$1" -crop "$2" +repage txt:- | grep -c '(210,0,0)' || true
}

# A file of more than 24 KiB cannot be written: the player files fit, a game does not. The
# signal is ignored so that the write fails with EFBIG instead of ending the program.
( trap '' XFSZ; ulimit -S -f 24; exec "$KELMORA_EXE" ) & pid=$!
place_main_window 1000 630
bx=$((X + 405)); by=$((Y + 35))

xdotool mousemove $((X + 61)) $((Y + 630 - 396 - 8)) click 1
fill_registration Tester secret1
# The game has begun once its empty board is painted.
wait_free 289 || fail "no empty board after the registration"
[ -f GamesFiles/ListNames.RES ] || fail "the registration was not written"

# The first ball: its save fails, said once in a box.
xdotool mousemove $((bx + 8 * 35 + 17)) $((by + 8 * 35 + 17)) click 1
wait_box || fail "no box for the failed save"
shot saved-box.png
xdotool key Return
wait_windows 1 || fail "the box did not close"
xdotool windowfocus --sync "$win" 2>/dev/null || true
[ -f "GamesFiles/Unfinished 1" ] && fail "a game file was written despite the limit"
# The status box says so; the game panel is the left part of the window.
for try in $(seq 1 60); do
  sleep 0.5
  shot unsaved.png
  n=$(red_pixels unsaved.png "400x260+$X+$((Y + 30))")
  [ "$n" -gt 20 ] && break
  [ "$try" -eq 60 ] && fail "the status box does not show the unsaved game ($n red pixels)"
done

# The close asks; Escape goes back to the game.
key F10
xdotool key Cyrillic_ve
wait_box || fail "the close did not ask"
shot question.png
xdotool key Escape
wait_windows 1 || fail "Escape did not close the question"
xdotool windowfocus --sync "$win" 2>/dev/null || true
kill -0 "$pid" 2>/dev/null || fail "going back to the game ended the program"

# Again: "Повторить" (the default button) fails while the limit holds, and asks again.
key F10
xdotool key Cyrillic_ve
wait_box || fail "the second close did not ask"
asked=$box
xdotool key Return
# The question that comes next is a window of its own.
wait_box "$asked" || fail "a failed retry did not ask again"
kill -0 "$pid" 2>/dev/null || fail "a failed retry ended the program"
# Room again: the retry saves the game and the program ends with it kept.
prlimit --pid "$pid" --fsize=unlimited || fail "prlimit could not lift the limit"
xdotool key Return
within 20 ended "$pid" || fail "the saved retry did not end the program"
[ -s "GamesFiles/Unfinished 1" ] || fail "the retry did not keep the game"
kept=$(cksum < "GamesFiles/Unfinished 1")

# Again under the limit: the login takes the game up, the next ball cannot be saved, and
# "Закрыть без сохранения" (Alt+З) ends the program with the game as it was last saved.
( trap '' XFSZ; ulimit -S -f 24; exec "$KELMORA_EXE" ) & pid=$!
place_main_window 1000 630
bx=$((X + 405)); by=$((Y + 35))
xdotool mousemove $((X + 180)) $((Y + 630 - 396 - 8)) click 1
fill_login 'Ветеран' Tester secret1
# The saved game is taken up once its one ball is painted.
wait_free 288 || fail "the login did not take the saved game up"
# The game was saved after the player's ball: the program answers, and that save fails.
xdotool mousemove $((bx + 3 * 35 + 17)) $((by + 3 * 35 + 17)) click 3
wait_box || fail "no box for the failed save after the login"
xdotool key Return
wait_windows 1 || fail "the box did not close"
xdotool windowfocus --sync "$win" 2>/dev/null || true
key F10
xdotool key Cyrillic_ve
wait_box || fail "the close did not ask after the login"
shot question2.png
xdotool key alt+Cyrillic_ze
within 20 ended "$pid" || fail "closing without the save did not end the program"
[ "$(cksum < "GamesFiles/Unfinished 1")" = "$kept" ] || fail "the game saved before was not kept as it was"
shots
exit 0
INNER
chmod +x inner.sh
with_own_display 1280x1024x24 ./inner.sh
echo "close unsaved ok"
