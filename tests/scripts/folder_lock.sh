#!/usr/bin/env bash
# A copy that cannot lock its data folder (here a file stands in its place) says why in its
# "Kelmora" box and ends when the box is closed, having written nothing. Needs Xvfb and
# xdotool; skips without them.
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
enter_window_test "$1"
exe="$KELMORA_EXE"
printf 'x' > GamesFiles
cat > inner.sh <<INNER
#!/usr/bin/env bash
set -u
"$exe" & copy=\$!
# Its box, once it is shown.
for i in \$(seq 1 300); do
  box=\$(xdotool search --all --onlyvisible --pid \$copy --name '^Kelmora\$' 2>/dev/null | head -n1)
  [ -n "\$box" ] && break
  sleep 0.1
done
[ -n "\$box" ] || { echo "the copy showed no box"; kill \$copy; exit 1; }
# A box only just shown may not take a key yet: Enter again until the copy ends.
for try in \$(seq 1 10); do
  xdotool windowfocus --sync "\$box" 2>/dev/null && xdotool key Return
  for i in \$(seq 1 20); do kill -0 \$copy 2>/dev/null || break 2; sleep 0.1; done
done
if kill -0 \$copy 2>/dev/null; then echo "the copy did not end"; kill \$copy; exit 1; fi
exit 0
INNER
chmod +x inner.sh
with_own_display 1024x768x24 ./inner.sh
[ "$(cat GamesFiles)" = x ] || { echo "the file in place of the folder changed"; exit 1; }
extra=$(ls -A | grep -v -e '^GamesFiles$' -e '^inner.sh$' -e '^config$' -e '^home$' || true)
[ -z "$extra" ] || { echo "the copy wrote: $extra"; exit 1; }
echo "folder lock ok"
