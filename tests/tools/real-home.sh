#!/usr/bin/env bash
# The check that the tests touch nothing of the user's: "record STATE" before the tests (a
# ctest fixture) lists the game's settings and data folders of the real home with every file's
# size, time and mode, "compare STATE" after them fails when anything there changed. The tests
# themselves run with folders of their own.
set -euo pipefail
what="$1" state="$2"
places=("$HOME/.config/Kelmora" "$HOME/.local/share/kelmora")
[ -n "${XDG_CONFIG_HOME:-}" ] && places+=("$XDG_CONFIG_HOME/Kelmora")
[ -n "${XDG_DATA_HOME:-}" ] && places+=("$XDG_DATA_HOME/kelmora")
listing() {
  local place
  for place in "${places[@]}"; do
    if [ -e "$place" ] || [ -L "$place" ]; then
      find "$place" -printf '%p %y %s %T@ %m\n' | sort
    else
      echo "$place absent"
    fi
  done
}
case "$what" in
  record)
    mkdir -p "$(dirname "$state")"
    # Written whole, then renamed: two runs of the suites at once record side by side.
    listing >"$state.$$"
    mv -f "$state.$$" "$state"
    echo "the real home's game folders: $(grep -vc ' absent$' "$state" || true) entries"
    ;;
  compare)
    [ -f "$state" ] || { echo "FAIL: nothing recorded in $state"; exit 1; }
    if ! listing | diff "$state" - >"$state.diff"; then
      echo "FAIL: the tests changed the user's own folders:"
      cat "$state.diff"
      exit 1
    fi
    echo "the real home is untouched: ${places[*]}"
    ;;
  *) echo "usage: $0 record|compare STATE" >&2; exit 2 ;;
esac
