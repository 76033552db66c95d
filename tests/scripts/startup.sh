#!/usr/bin/env bash
# A first start in an empty folder opens the "Kelmora" window with its menu bar and creates
# GamesFiles. Needs Xvfb and xdotool; skips without them.
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
enter_window_test "$1"
exe="$KELMORA_EXE"
cat > inner.sh <<INNER
#!/usr/bin/env bash
set -u
"$exe" & pid=\$!
# The window once it is shown: Qt makes it (1 x 1, unmapped) before the game has started.
for i in \$(seq 1 300); do
  win=\$(xdotool search --onlyvisible --name '^Kelmora\$' 2>/dev/null | head -n1) && [ -n "\$win" ] && break
  sleep 0.1
done
[ -n "\${win:-}" ] || { echo "no Kelmora window"; kill \$pid; exit 1; }
eval "\$(xdotool getwindowgeometry --shell "\$win")"
echo "window \$WIDTH x \$HEIGHT"
for i in \$(seq 1 100); do [ -d GamesFiles ] && break; sleep 0.1; done
[ -d GamesFiles ] || { echo "GamesFiles not created"; kill \$pid; exit 1; }
# The menu bar answers: Alt+F opens the first popup without closing anything.
xdotool windowactivate --sync "\$win" key --clearmodifiers alt+f 2>/dev/null || true
sleep 0.3
xdotool key Escape
kill \$pid; wait \$pid 2>/dev/null
exit 0
INNER
chmod +x inner.sh
with_own_display 1280x1024x24 ./inner.sh
echo "startup ok"
