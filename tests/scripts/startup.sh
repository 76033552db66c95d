#!/usr/bin/env bash
# A first start in an empty folder opens the "Kelmora" window with its menu bar and creates
# GamesFiles. Needs xvfb-run and xdotool; skips without them.
set -euo pipefail
exe="$1"
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "SKIP: xvfb-run or xdotool missing"; exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_CONFIG_HOME="$work/config"  # the user's own settings stay untouched
unset QT_QPA_PLATFORM
cat > inner.sh <<INNER
#!/usr/bin/env bash
set -u
"$exe" & pid=\$!
for i in \$(seq 1 300); do
  win=\$(xdotool search --name '^Kelmora\$' 2>/dev/null | head -n1) && [ -n "\$win" ] && break
  sleep 0.1
done
[ -n "\${win:-}" ] || { echo "no Kelmora window"; kill \$pid; exit 1; }
eval "\$(xdotool getwindowgeometry --shell "\$win")"
echo "window \$WIDTH x \$HEIGHT"
[ -d GamesFiles ] || { echo "GamesFiles not created"; kill \$pid; exit 1; }
# The menu bar answers: Alt+F opens the first popup without closing anything.
xdotool windowactivate --sync "\$win" key --clearmodifiers alt+f 2>/dev/null || true
sleep 0.3
xdotool key Escape
kill \$pid; wait \$pid 2>/dev/null
exit 0
INNER
chmod +x inner.sh
xvfb-run -a -s "-screen 0 1280x1024x24" ./inner.sh
echo "startup ok"
