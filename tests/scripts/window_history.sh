#!/usr/bin/env bash
# The real window under Xvfb: a player registers, plays two whole games with the mouse to their
# five, then --export-games writes two records whose moves, read by an independent reader, are
# the games' balls in order (the player's the clicks made), the last one completing the five.
# The replay window is opened on the last game and screenshot. Needs Xvfb, xdotool and
# ImageMagick; skips cleanly without them.
set -euo pipefail
READER="$(realpath "$(dirname "$0")/tools/psq_read.py")"
export READER
source "$(dirname "$0")/lib/window.sh"
for tool in convert import python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 0; }
done
enter_window_test "$1"

cat > inner.sh <<'INNER'
#!/usr/bin/env bash
set -u
source "$KELMORA_INNER_LIB" || { echo "FAIL: no helpers at $KELMORA_INNER_LIB"; exit 1; }
# The game's file changed, or the history did when the move ended the game.
moved() { changes "GamesFiles/Unfinished 1" "$1" || changes "$history" "$kept"; }

"$KELMORA_EXE" & pid=$!
place_main_window 1000 630
bx=$((X + 405)); by=$((Y + 35))
xdotool mousemove $((X + 61)) $((Y + 630 - 396 - 8)) click 1
fill_registration Tester secret1

history="GamesFiles/History 1"
for game in 1 2; do
  # The panel button "Игра" starts the next game.
  [ "$game" = 2 ] && xdotool mousemove $((X + 360)) $((Y + 630 - 396 - 8)) click 1
  # The game has begun once its empty board is painted.
  wait_free 289 || fail "game $game: no empty board"
  free=289
  : > "clicks$game"
  kept=$(sum "$history")
  for move in $(seq 1 150); do
    cell=$(head -n1 <<<"$cells")
    [ -n "$cell" ] || fail "game $game: no free cell found on the board"
    read -r cx cy <<<"$cell"
    before=$(sum "GamesFiles/Unfinished 1")
    xdotool mousemove $((bx + cx * 35 + 17)) $((by + cy * 35 + 17)) click 1
    within 20 moved "$before"
    echo "$cx,$cy" >> "clicks$game"
    changes "$history" "$kept" && break
    changes "GamesFiles/Unfinished 1" "$before" || fail "game $game: the click on $cx,$cy placed no ball"
    before=$(sum "GamesFiles/Unfinished 1")
    xdotool click 3
    within 20 moved "$before" || fail "game $game: the right click brought no answer"
    changes "$history" "$kept" && break
    # Both balls painted before the next free point is chosen: the paint follows the save.
    free=$((free - 2))
    wait_free "$free" || fail "game $game: the board does not show the move's two balls"
  done
  changes "$history" "$kept" || fail "game $game did not end in 150 moves"
done
import -window root played.png

# The replay window on the last game: "Игра → Партии..." through the menu's mnemonics.
key F10
key Right
key Up
import -window root menu.png
xdotool key Return
replay=$(wait_window '^Партии$') || fail "the replay window did not open"
sleep 0.8
xdotool key Home Right Right Right space
sleep 0.5
import -window root replay.png
escape_from 'Партии'

# A record as the tournament archives write them (CRLF, opening moves at 0 ms, the engines'
# archive names, "-1", the rule) opened by "Файл → Открыть партию...".
printf 'Piskvorky 20x20, 11:11, 0\r\n10,10,0\r\n11,11,0\r\n11,10,0\r\n12,10,5310\r\n9,10,2718\r\n8,10,40211\r\n10,11,1200\r\n12,12,980\r\n10,9,15003\r\n13,13,6021\r\nENGINEA.zip\r\nENGINEB.zip\r\n-1\r\n0,Freestyle20\r\n' > archive.psq
key F10
xdotool key Down Return
chooser=$(wait_window '^Открыть партию$') || fail "the open dialog did not come"
xdotool windowfocus --sync "$chooser" 2>/dev/null || true
sleep 0.5
xdotool type --delay 20 "$PWD/archive.psq"
xdotool key Return
opened=$(wait_window '^Партии$') || fail "the record did not open in the replay window"
sleep 0.8
xdotool key space
sleep 0.5
import -window root archive.png
xdotool key Escape
sleep 0.3
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

"$KELMORA_EXE" --export-games exported >export.out 2>&1 || fail "--export-games failed: $(cat export.out)"
grep -q "записаны 2 партии" export.out || fail "the export says: $(cat export.out)"
ls exported > names
[ "$(wc -l < names)" -eq 2 ] || fail "not two records: $(cat names)"
sort -c names || fail "the names do not sort"
n=0
for f in $(cat names); do
  n=$((n + 1))
  python3 "$READER" --moves "exported/$f" > "read$n" || fail "the independent reader refused $f: $(cat "read$n")"
  head -n1 "read$n" | grep -Eq ": 17x17, [0-9]+ moves, five by (first|second), first=Tester, second=Kelmora level [0-5]$" ||
    fail "record $f: $(head -n1 "read$n")"
  # The player's moves are the clicks, in order.
  tail -n +2 "read$n" | awk 'NR % 2 == 1' > "player$n"
  cmp -s "player$n" "clicks$n" || fail "record $f: the player's moves are not the clicks: $(paste -sd' ' "player$n") / $(paste -sd' ' "clicks$n")"
done
shots
exit 0
INNER
chmod +x inner.sh
with_own_display 1280x1024x24 ./inner.sh
echo "window history ok"
