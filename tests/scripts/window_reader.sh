#!/usr/bin/env bash
# The real window read through the desktop's accessibility bus, as a screen reader reads it:
# tests/reader/reader.py registers a player, checks the board's cells and their names, the
# panels' texts, the buttons' press action, the ratings rows and the announcements, then plays
# the game to its end from the keyboard with only the accessibility tree to see the board; then
# the same checks in English.
set -euo pipefail
exe="$(realpath "$1")"
reader="$(cd "$(dirname "$0")/../reader" && pwd)/reader.py"
source "$(dirname "$0")/lib/window.sh"
x_tools_or_skip
if ! command -v dbus-run-session >/dev/null || ! /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null; then
  echo "SKIP: dbus-run-session or Python's Atspi missing (scripts/install-deps installs them)"
  exit 0
fi
enter_work_folder
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
# A bus of its own: the accessibility bus starts on it and ends with it. The game is played
# through in each language, English in a folder of its own.
rc=0
with_own_display 1280x1024x24 dbus-run-session -- /usr/bin/python3 -W ignore "$reader" "$exe" play \
  >reader.log 2>&1 || rc=$?
grep -v -e 'fd limit' -e '^dbus-daemon' -e 'SpiRegistry' -e 'XDG_RUNTIME_DIR' reader.log || true
[ $rc -eq 0 ] || exit $rc
mkdir english && cd english
LANGUAGE=en with_own_display 1280x1024x24 dbus-run-session -- /usr/bin/python3 -W ignore "$reader" "$exe" \
  play --lang=en >reader.log 2>&1 || rc=$?
grep -v -e 'fd limit' -e '^dbus-daemon' -e 'SpiRegistry' -e 'XDG_RUNTIME_DIR' reader.log || true
exit $rc
