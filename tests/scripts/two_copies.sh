#!/usr/bin/env bash
# A second copy started on the folder a running copy uses says so in its "Kelmora" box and
# ends when the box is closed, having written nothing; the first copy goes on. Needs Xvfb
# and xdotool; skips without them.
set -euo pipefail
source "$(dirname "$0")/lib/window.sh"
enter_window_test "$1"
exe="$KELMORA_EXE"
cat > inner.sh <<INNER
#!/usr/bin/env bash
set -u
"$exe" & first=\$!
for i in \$(seq 1 300); do
  [ -f GamesFiles/ListRatings.RES ] && xdotool search --onlyvisible --name '^Kelmora\$' >/dev/null 2>&1 && break
  sleep 0.1
done
before=\$(cd GamesFiles && ls -i | sort; md5sum * | sort)
"$exe" & second=\$!
# The second copy's box, once it is shown.
for i in \$(seq 1 300); do
  box=\$(xdotool search --all --onlyvisible --pid \$second --name '^Kelmora\$' 2>/dev/null | head -n1)
  [ -n "\$box" ] && break
  sleep 0.1
done
[ -n "\$box" ] || { echo "the second copy showed no box"; kill \$second \$first; exit 1; }
# A box only just shown may not take a key yet: Enter again until the copy ends.
for try in \$(seq 1 10); do
  xdotool windowfocus --sync "\$box" 2>/dev/null && xdotool key Return
  for i in \$(seq 1 20); do kill -0 \$second 2>/dev/null || break 2; sleep 0.1; done
done
if kill -0 \$second 2>/dev/null; then echo "the second copy did not end"; kill \$second \$first; exit 1; fi
kill -0 \$first 2>/dev/null || { echo "the first copy ended"; exit 1; }
after=\$(cd GamesFiles && ls -i | sort; md5sum * | sort)
kill \$first; wait \$first 2>/dev/null
[ "\$before" = "\$after" ] || { echo "the second copy changed the folder"; exit 1; }
exit 0
INNER
chmod +x inner.sh
with_own_display 1280x1024x24 ./inner.sh
echo "two copies ok"
