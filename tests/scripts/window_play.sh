#!/usr/bin/env bash
# The real window under Xvfb: a first start in an empty folder, registration through the panel
# button "Новичок" with the login and password typed into the dialog, a ball placed with a left
# click, the program's answer fetched with a right click, screenshots in landscape and portrait,
# and the unfinished-game file on disk. Needs Xvfb and xdotool; skips cleanly without them.
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
enter_window_test "$1"

cat > inner.sh <<'INNER'
#!/usr/bin/env bash
set -u
source "$KELMORA_INNER_LIB" || { echo "FAIL: no helpers at $KELMORA_INNER_LIB"; exit 1; }
# The colour of a screen pixel as "r,g,b", or empty when it cannot be read.
pixel() {
  command -v convert >/dev/null && [ -f "$1" ] || return 0
  convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}
is_green() { IFS=, read -r r g b <<<"$1"; [ "$r" -lt 60 ] && [ "$g" -gt 100 ] && [ "$b" -lt 60 ]; }
# The number of the program's ball rims, pure blue, in a screen rectangle.
blue_pixels() {
  convert "$1" -crop "$2" +repage txt:- | grep -c '(0,0,255)' || true
}

"$KELMORA_EXE" & pid=$!
# A window of 1000 x 630 pixels: whatever the menu bar takes (19 to 30 pixels), the client keeps
# 17 cells of 35 pixels, and everything anchored to the bottom-right corner stays in place.
place_main_window 1000 630
[ "$WIDTH" -eq 1000 ] && [ "$HEIGHT" -eq 630 ] || fail "the window did not take 1000 x 630 (${WIDTH}x${HEIGHT})"
# The board: B = 595, from (405, 35) of the window to its bottom-right corner.
bx=$((X + 405)); by=$((Y + 35))
shot greeting.png

# The button "Новичок": from 4 to 118 across, its bottom 3 above the game panel's (630 - 396).
xdotool mousemove $((X + 61)) $((Y + 630 - 396 - 8)) click 1
fill_registration Tester secret1
# The game has begun once its empty board is painted.
if command -v import >/dev/null && command -v convert >/dev/null; then
  wait_free 289 || fail "no empty board after the registration"
else
  within 20 test -s GamesFiles/ListNames.RES || fail "the registration was not written"
  sleep 1
fi

# A left click on cell (8, 8), then a right click for the program's answer.
xdotool mousemove $((bx + 8 * 35 + 17)) $((by + 8 * 35 + 17)) click 1
within 20 test -f "GamesFiles/Unfinished 1" || fail "no unfinished-game file after the first ball"
before=$(sum "GamesFiles/Unfinished 1")
xdotool click 3
# The program's ball is saved with the game: the file changes.
within 20 changes "GamesFiles/Unfinished 1" "$before" || fail "the right click saved no answer of the program"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
for f in ListResults ListNames ListCodes ListPlayers ListRatings; do
  [ -f "GamesFiles/$f.RES" ] || fail "GamesFiles/$f.RES missing"
done

if command -v convert >/dev/null && { command -v import >/dev/null || command -v xwd >/dev/null; }; then
  # Painting follows the save, later on a loaded machine: look again for up to half a minute.
  for try in $(seq 1 60); do
    shot landscape.png
    c=$(pixel landscape.png $((bx + 8 * 35 + 17)) $((by + 8 * 35 + 17)))
    n=$(blue_pixels landscape.png "595x595+$bx+$by")
    is_green "$c" && [ "$n" -gt 10 ] && break
    [ "$try" -eq 60 ] && fail "board not as played: pixel $c at the clicked cell, $n blue rim pixels"
    sleep 0.5
  done
  # Portrait, 500 x 750: cells of 500 / 17 = 29, the board of 493 in the bottom-right corner.
  xdotool windowsize "$win" 500 750
  for try in $(seq 1 60); do
    sleep 0.5
    shot portrait.png
    c=$(pixel portrait.png $((X + 7 + 8 * 29 + 14)) $((Y + 750 - 493 + 8 * 29 + 14)))
    is_green "$c" && break
    [ "$try" -eq 60 ] && fail "no green ball at cell (8, 8) in portrait (pixel $c)"
  done
else
  echo "note: no screenshot tool, pixel checks skipped"
fi
shots

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
INNER
chmod +x inner.sh
with_own_display 1280x1024x24 ./inner.sh
echo "window play ok"
