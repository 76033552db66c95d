#!/usr/bin/env bash
# Keys as the player pressed them, on the real window under Xvfb, in Russian and in English,
# with the keyboard switched to the Russian layout (setxkbmap us,ru, the second group locked):
# Return, keypad Enter and Space held down on a box that closes place no ball; H (the key that
# gives "р") shows the hint, also after F10 and Escape (the bar gives the keys back: in English
# H must not open "Help"); R (the key that gives "к") reviews the game in the replay window.
# Needs Xvfb, xdotool, setxkbmap and ImageMagick; skips cleanly without them.
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
for tool in setxkbmap import convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 0; }
done
enter_window_test "$1"

cat > inner.sh <<'INNER'
#!/usr/bin/env bash
set -u
source "$KELMORA_INNER_LIB" || { echo "FAIL: no helpers at $KELMORA_INNER_LIB"; exit 1; }
lang=$1
tr() { if [ "$lang" = en ]; then echo "$2"; else echo "$1"; fi; }
# The hint's orange dot on the screen.
hint_shown() { import -window root shot.png && convert shot.png -format %c histogram:info:- | grep -qi 'FF8C00'; }
hint_gone() { ! hint_shown; }
# The review's text under the replay window's list, in its dark red (150, 0, 0).
reviewed() { import -window "$replay" replay.png && convert replay.png -format %c histogram:info:- | grep -qi '960000'; }
# The program's windows shown, its menus' popups included (they have no title).
shown() { [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -eq "$1" ]; }
unfinished="GamesFiles/Unfinished 1"
# The latin layout first (its letters type the login), then the Russian one locked.
setxkbmap -layout us,ru
russian() { setxkbmap -layout us,ru && xdotool key ISO_Next_Group && sleep 0.3; }
latin() { setxkbmap -layout us,ru && sleep 0.3; }

"$KELMORA_EXE" & pid=$!
place_main_window 1000 630
xdotool mousemove $((X + 61)) $((Y + 630 - 396 - 8)) click 1
fill_login "$(tr 'Новичок' 'Newbie')" Tester secret1
xdotool windowfocus --sync "$win" 2>/dev/null || true
sleep 0.5
russian

# A key held on "OK" of a box: the box ends on the press, the repeats reach the board.
for held in Return KP_Enter space; do
  key ctrl+n
  wait_windows 2 || fail "Ctrl+N during the game showed no box ($held)"
  box=$(xdotool search --onlyvisible --name '^Kelmora$' | tail -n1)
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool keydown "$held"
  sleep 1.5
  xdotool keyup "$held"
  wait_windows 1 || fail "the box did not close on $held"
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  sleep 0.5
  [ ! -e "$unfinished" ] || fail "$held held on the box placed a ball"
done
# Pressed afresh the keys play: the first shows the cursor, the next places the ball.
key Return
key Return
within 10 test -e "$unfinished" || fail "Return no longer places a ball"
key Tab  # the program's answer: the player's turn again, when the hint is given

# H on the Russian layout (the key gives "р"), then after F10 and Escape; Latin h too.
key Cyrillic_er
within 5 hint_shown || fail "H on the Russian layout showed no hint"
within 5 hint_gone || fail "the hint did not go"
key F10
within 5 shown 2 || fail "F10 opened no menu"
key Escape
within 5 shown 1 || fail "Escape did not close the menu"
for letter in Cyrillic_er h; do
  [ "$letter" = h ] && latin
  key "$letter"
  within 5 hint_shown || fail "$letter after F10 and Escape showed no hint"
  shown 1 || fail "$letter after F10 and Escape opened a menu"
  within 5 hint_gone || fail "the hint did not go"
done

# R in the replay window, opened on a record ("Файл → Открыть партию..."), on the Russian layout.
printf 'Piskvorky 20x20, 11:11, 0\r\n10,10,0\r\n11,11,0\r\n11,10,0\r\n12,10,5310\r\n9,10,2718\r\n8,10,40211\r\n10,11,1200\r\n12,12,980\r\n10,9,15003\r\n13,13,6021\r\n-1\r\n0,Freestyle20\r\n' > archive.psq
key F10
key Down
key Return
chooser=$(wait_window "^$(tr 'Открыть партию' 'Open a game')\$") || fail "the open dialog did not come"
xdotool windowfocus --sync "$chooser" 2>/dev/null || true
sleep 0.5
xdotool type --delay 20 "$PWD/archive.psq"
xdotool key Return
replay=$(wait_window "^$(tr 'Партии' 'Games')\$") || fail "the record did not open in the replay window"
xdotool windowfocus --sync "$replay" 2>/dev/null || true
sleep 0.5
russian
reviewed && fail "the replay window showed a review before R"
key Cyrillic_ka
within 20 reviewed || fail "R on the Russian layout did not review the game"
xdotool windowfocus --sync "$replay" 2>/dev/null || true
key Escape
gone "^$(tr 'Партии' 'Games')\$" || fail "Escape did not close the replay window"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
INNER
chmod +x inner.sh
with_own_display 1280x1024x24 ./inner.sh ru
echo "Russian layout, Russian window ok"
mkdir english && cd english
cp ../inner.sh .
LANGUAGE=en with_own_display 1280x1024x24 ./inner.sh en
echo "Russian layout, English window ok"
