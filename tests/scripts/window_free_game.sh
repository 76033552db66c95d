#!/usr/bin/env bash
# The free game in the real window under Xvfb, with nobody logged in: "Игра → Свободная
# партия..." (Ctrl+Shift+N) against the strongest setting on 15 x 15 with the program first, a
# whole game played with left clicks, the window's answer to other events timed while the engine
# thinks (each must come within 100 ms), a take-back with Ctrl+Z, the close while the engine
# thinks and the resume at the next start, and the end's offer of the record. Needs Xvfb,
# xdotool, python3 and a C compiler with the X headers (for the timing); skips cleanly without
# them. KELMORA_THINK_MS shortens the engine's ten seconds (one second by default here).
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
tools="$(realpath "$(dirname "$0")/tools")"
enter_window_test "$1"
for tool in python3 cc; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
done
cc -O2 -o wm_ping "$tools/wm_ping.c" -lX11 2>/dev/null || { echo "SKIP: no X headers to build the timing tool"; exit 77; }
export KELMORA_PING="$work/wm_ping" KELMORA_FREE_GAME_PY="$tools/free_game.py"
export KELMORA_THINK_MS="${KELMORA_THINK_MS:-1000}"
# The dialog remembers its choice: "Гроссмейстер", 15 x 15, the opponent first.
printf 'FreeOpponent=8\nFreeSize=15\nFreeFirst=1\n' >>"$XDG_CONFIG_HOME/Kelmora/kelmora.conf"

cat >inner.sh <<'INNER'
#!/usr/bin/env bash
set -u
source "$KELMORA_INNER_LIB" || { echo "FAIL: no helpers at $KELMORA_INNER_LIB"; exit 1; }
game="GamesFiles/Free game"
count() { python3 "$KELMORA_FREE_GAME_PY" "$game" count; }
longest=0
pings=0
# Times the window's answers for a while; the longest so far is kept.
time_answers() {
  local out ms
  out=$("$KELMORA_PING" "$win" "$1" 10) || fail "the window did not answer for a second: $out"
  ms=$(echo "$out" | sed -n 's/.*longest-ms \([0-9.]*\).*/\1/p')
  pings=$((pings + $(echo "$out" | sed -n 's/^pings \([0-9]*\).*/\1/p')))
  longest=$(python3 -c "print(max($longest, $ms))")
}
# $1, when given, is the engine's time a move for this start.
start() {
  KELMORA_THINK_MS="${1:-$KELMORA_THINK_MS}" "$KELMORA_EXE" & pid=$!
  # 1000 x 630: 15 cells of 40 pixels whatever the menu bar takes, the board in the corner.
  place_main_window 1000 630
  bx=$((X + 400)); by=$((Y + 30))
}
click_free() {
  local p
  p=$(python3 "$KELMORA_FREE_GAME_PY" "$game" next 15)
  set -- $p
  xdotool mousemove $((bx + $1 * 40 + 20)) $((by + $2 * 40 + 20)) click 1
}
# While the engine thinks on its ball number $1: the window's answers timed until it has played.
engine_answers() {
  local want=$1
  for _ in $(seq 1 100); do
    [ "$(count)" -ge "$want" ] || [ ! -f "$game" ] && return 0
    time_answers 0.3
  done
  fail "the engine did not answer"
}

# Ten seconds a move until the close, so that the close comes while the engine thinks even when
# it would settle a one-second move early.
start 10000
shot greeting.png
key ctrl+shift+n
dlg=$(wait_window '^Свободная партия$') || fail "no free game dialog"
sleep 0.5
shot dialog.png
xdotool windowfocus --sync "$dlg" 2>/dev/null || true
key Return
gone '^Свободная партия$' || fail "the dialog did not end"
# The program's ball in the centre at once.
within 20 test "$(count)" -eq 1 || fail "the program did not begin (balls: $(count))"
shot first.png

undone=0 closed=0
for move in $(seq 1 110); do
  [ -f "$game" ] || break
  n=$(count)
  click_free
  within 20 test "$(count)" -gt "$n" -o ! -f "$game" || fail "the click placed no ball"
  [ -f "$game" ] || break
  if [ "$move" -eq 1 ] && [ "$closed" -eq 0 ]; then
    # The close while the engine thinks on its second ball (never a forced one): at once, the
    # game kept with the player's ball.
    sleep 0.2
    t0=$(date +%s%N)
    key ctrl+q
    within 10 ended "$pid" || fail "the close waited for the engine"
    t1=$(date +%s%N)
    echo "closed while the engine thought in $(( (t1 - t0) / 1000000 )) ms (with a pause of 300 ms after the key)"
    closed=1
    kept=$(count)
    [ "$kept" -eq $((n + 1)) ] || fail "the close kept $kept balls, not $((n + 1))"
    start
    # Resumed: the engine is to move and plays.
    engine_answers $((kept + 1))
    shot resumed.png
    [ "$(count)" -eq $((kept + 1)) ] || fail "no answer after the resume (balls: $(count))"
    continue
  fi
  engine_answers $((n + 2))
  if [ "$move" -eq 3 ] && [ "$undone" -eq 0 ] && [ -f "$game" ]; then
    before=$(count)
    key ctrl+z
    within 10 test "$(count)" -eq $((before - 2)) || fail "Ctrl+Z took back $((before - $(count))) balls, not 2"
    undone=1
  fi
done
[ "$closed" -eq 1 ] && [ "$undone" -eq 1 ] || fail "the game ended before the close and the take-back"
[ ! -f "$game" ] || fail "no end in 110 moves"
# The end: with nobody logged in the record is offered; "Не сохранять" is the last button.
wait_box || fail "no offer of the record at the end"
shot end.png
key Escape
gone_box() { ! xdotool search --onlyvisible --name '^Kelmora$' 2>/dev/null | grep -qvx "$win"; }
within 10 gone_box || fail "the offer did not close"
shot ended.png

# Then two people at the one computer: "Человек", the last opponent of the list, chosen with End;
# the second person (blue) begins, as the dialog still says, and green makes five.
xdotool windowfocus --sync "$win" 2>/dev/null || true
sleep 0.3
key ctrl+shift+n
dlg=$(wait_window '^Свободная партия$') || fail "no free game dialog the second time"
xdotool windowfocus --sync "$dlg" 2>/dev/null || true
sleep 0.3
key End
shot dialog_human.png
key Return
gone '^Свободная партия$' || fail "the dialog did not end the second time"
xdotool windowfocus --sync "$win" 2>/dev/null || true
sleep 0.5
n=0
for p in "0 2" "0 0" "1 2" "1 0" "2 2" "2 0" "3 2" "3 0" "14 14" "4 0"; do
  set -- $p
  xdotool mousemove $((bx + $1 * 40 + 20)) $((by + $2 * 40 + 20)) click 1
  n=$((n + 1))
  [ "$n" -eq 10 ] && break
  within 20 test "$(count)" -eq "$n" || fail "the click of ball $n placed no ball (balls: $(count))"
  [ "$n" -eq 5 ] && shot human.png
done
wait_box || fail "no offer of the record at the end of the game of two"
shot human_end.png
key Escape
within 10 gone_box || fail "the offer did not close the second time"
echo "longest answer of the window while the engine thought: $longest ms ($pings pings, think time $KELMORA_THINK_MS ms)"
python3 -c "import sys; sys.exit(0 if $longest < 100 else 1)" || fail "the window took $longest ms to answer"
shots
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
INNER
chmod +x inner.sh
with_own_display 1280x1024x24 ./inner.sh
echo "window free game ok"
