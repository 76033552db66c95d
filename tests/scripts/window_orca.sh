#!/usr/bin/env bash
# What Orca, the desktop's screen reader, says of a whole game played by keys, in each language:
# Orca runs with its speech written to a log (its debug file, whose "SPEECH OUTPUT" lines are
# what it speaks), tests/reader/reader.py registers a player and plays to the end through the
# accessibility bus, and the log must hold the player's balls, the program's answers, the turn
# and the result, a refused move and a message box, in the window's language. Skips (77)
# without Orca or the bus.
set -euo pipefail
exe="$(realpath "$1")"
reader="$(cd "$(dirname "$0")/../reader" && pwd)/reader.py"
source "$(dirname "$0")/lib/window.sh"
x_tools_or_skip
for tool in orca /usr/bin/orca dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing (scripts/install-deps installs it)"; exit 77; }
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  { echo "SKIP: Python's Atspi missing (scripts/install-deps installs it)"; exit 77; }
enter_work_folder
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exe reader

cat > inner.sh <<'INNER'
#!/usr/bin/env bash
# On the display and the session bus of its own: the accessibility bus, then Orca with a home
# of its own (its settings never touch the user's), then the player.
set -u
here=$PWD
export HOME="$here/home" XDG_RUNTIME_DIR="$here/run" GSETTINGS_BACKEND=memory
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
/usr/libexec/at-spi-bus-launcher --launch-immediately & bus=$!
# Orca's debug file, written a line at a time, so that it can be watched as Orca speaks. Orca
# refuses to start beside any other Orca of the same user on the machine (another copy of this
# script, in parallel or from another tree): here it looks only for one on its own session bus.
cat > orca-lines.py <<'PY'
import builtins, os, runpy, subprocess, sys
plain = builtins.open
def open_lines(file, mode="r", *args, **kwargs):
    if mode == "w" and str(file).endswith("orca.log"):
        return plain(file, mode, 1, encoding="utf-8")
    return plain(file, mode, *args, **kwargs)
builtins.open = open_lines
def session_orcas():
    bus = ("DBUS_SESSION_BUS_ADDRESS=" + os.environ.get("DBUS_SESSION_BUS_ADDRESS", "")).encode()
    pids = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True).stdout.split()
    def ours(pid):
        try:
            with plain("/proc/%d/environ" % pid, "rb") as f:
                return bus in f.read().split(b"\0")
        except OSError:
            return False
    return [p for p in map(int, pids) if p != os.getpid() and ours(p)]
sys.argv = ["orca"] + sys.argv[1:]
cli = runpy.run_path("/usr/bin/orca", run_name="orca_cli")
cli["main"].__globals__["otherOrcas"] = session_orcas
sys.exit(cli["main"]())
PY
/usr/bin/python3 orca-lines.py -u "$here/orca-settings" --debug-file "$here/orca.log" >orca.out 2>&1 & orca=$!
for _ in $(seq 1 300); do
  grep -q "SPEECH OUTPUT: 'Screen reader on" orca.log 2>/dev/null && break
  sleep 0.1
done
rc=0
if ! grep -q "SPEECH OUTPUT: 'Screen reader on" orca.log 2>/dev/null; then
  echo "FAIL: Orca did not start"; tail -5 orca.out; rc=1
else
  KELMORA_SPEECH_LOG="$here/orca.log" /usr/bin/python3 -W ignore "$reader" "$exe" play \
    ${READER_LANG:+--lang=$READER_LANG} >reader.log 2>&1 || rc=$?
  if [ $rc -ne 0 ]; then
    echo "--- the last Orca said, and the end of its log:"
    sed -n "s/^.*SPEECH OUTPUT: '\(.*\)'[ ]*{.*$/\1/p" orca.log | tail -n 8
    tail -n 12 orca.log
  fi
fi
# Orca writes its log out as it ends, once the program it reads is gone.
# Its log is written a line at a time: nothing is lost when it is stopped at once.
{
  kill -9 "$orca"
  wait "$orca"
} 2>/dev/null
kill "$bus" 2>/dev/null
exit $rc
INNER
chmod +x inner.sh

# The reader's own output, without the buses' start-up notes. Under load Orca answers Qt's
# question on each key (whether it takes the key) later than Qt waits, and Qt then hands the key
# on itself with a warning: one line tells how many keys that was.
reader_said() {
  grep -v -e 'fd limit' -e '^dbus-daemon' -e 'SpiRegistry' -e 'XDG_RUNTIME_DIR' -e 'dbind-WARNING' -e '^$' \
    -e 'keyEventError' -e 'notifyKeyboardListenerCallback with no queued key' "$1" 2>/dev/null || true
  local late
  late=$(grep -c 'keyEventError' "$1" 2>/dev/null) || true
  [ "${late:-0}" -eq 0 ] || echo "($late keys were answered late by the screen reader and handed on by Qt)"
}

# What Orca said, one line each, and the check that it said what a player must hear.
spoken() { sed -n "s/^.*SPEECH OUTPUT: '\(.*\)'[ ]*{.*$/\1/p" "$1"; }
check_speech() {
  local log=$1 lang=$2 you=$3 program=$4 turn=$5 result=$6 refused=$7 box=$8
  spoken "$log" > speech.txt
  echo "--- Orca ($lang), every line of a whole game:"
  cat speech.txt
  grep -q "$you [A-Q][0-9]*\." speech.txt || { echo "FAIL: Orca never said the player's ball ($lang)"; return 1; }
  grep -q "$program [A-Q][0-9]*\." speech.txt || { echo "FAIL: Orca never said the program's answer ($lang)"; return 1; }
  grep -q "$turn" speech.txt || { echo "FAIL: Orca never said whose turn it is ($lang)"; return 1; }
  grep -Eq "$result" speech.txt || { echo "FAIL: Orca never said the result ($lang)"; return 1; }
  grep -q "$refused" speech.txt || { echo "FAIL: Orca never said the refused move ($lang)"; return 1; }
  grep -q "$box" speech.txt || { echo "FAIL: Orca never read the message box ($lang)"; return 1; }
  # Up and Down say one cell, never a row of them.
  if grep -Eq "^[A-Q][0-9]+, [^.]*\.$" speech.txt && [ "$(grep -cE '^[A-Q][0-9]+, ' speech.txt)" -gt 400 ]; then
    echo "FAIL: Orca read whole rows of cells ($lang)"; return 1
  fi
}

rc=0
with_own_display 1280x1024x24 dbus-run-session -- ./inner.sh || rc=$?
reader_said reader.log
[ $rc -eq 0 ] || exit $rc
check_speech orca.log Russian "Вы:" "Программа:" "Ваш ход\." "Победа!|Проигрыш|Ничья" "Сейчас ваш ход\." \
  "Представьтесь, пожалуйста!"

mkdir english && cd english
cp ../inner.sh .
LANGUAGE=en READER_LANG=en with_own_display 1280x1024x24 dbus-run-session -- ./inner.sh || rc=$?
reader_said reader.log
[ $rc -eq 0 ] || exit $rc
check_speech orca.log English "You:" "Program:" "Your move\." "Won!|Lost|Draw" "It is your move now\." \
  "Please introduce yourself!"
echo "orca ok"
