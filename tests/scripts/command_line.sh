#!/usr/bin/env bash
# The command lines of kelmora and kelmora-brain as a table: exit code, what is printed, and that
# none of them opens a window (no display at all) or creates anything in the folders it could use.
set -uo pipefail
game="$1"
brain="$(dirname "$game")/kelmora-brain"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# The table holds the Russian texts, whatever the locale it is run in.
export LANGUAGE= LC_ALL=C.UTF-8

# program | arguments | exit code | stdout matches | stderr matches ("" = must be empty)
cases=(
  "game|--help|0|^Использование: kelmora .*--data-dir <папка>.*--user-data|"
  "game|-h|0|^Использование: kelmora|"
  "game|--version|0|^kelmora [0-9]+\.[0-9]+$|"
  "game|-v|0|^kelmora [0-9]+\.[0-9]+$|"
  "game|--data-dir new --help|0|^Использование: kelmora|"
  "game|--user-data --version|0|^kelmora [0-9]|"
  "game|--bogus|2||^kelmora: неизвестный параметр «--bogus».*Использование: kelmora"
  "game|-x|2||^kelmora: неизвестный параметр «-x»"
  "game|--help=yes|2||^kelmora: неверный параметр.*Использование"
  "game|--data-dir|2||^kelmora: параметру --data-dir нужна папка"
  "game|--data-dir=|2||^kelmora: параметру --data-dir нужна папка"
  "game|GamesFiles|2||^kelmora: лишний аргумент «GamesFiles»"
  "game|--data-dir new --user-data|2||--data-dir и --user-data вместе не задаются"
  "game|--data-dir blocker/sub|1||^kelmora: не удалось открыть папку данных «blocker/sub»$"
  "game|--help|0|--export-games <папка>|"
  "game|--export-games|2||^kelmora: параметру --export-games нужна папка"
  "game|--export-games blocker/out|1||^kelmora: не удалось записать «.*/blocker/out»: это не папка$"
  "brain|--help|0|^Usage: kelmora-brain .*freestyle|"
  "brain|-h|0|^Usage: kelmora-brain|"
  "brain|--version|0|^kelmora-brain [0-9]+\.[0-9]+$|"
  "brain|--verbose|2||^kelmora-brain: unknown argument '--verbose'.*Usage:"
  "brain|--help --version|2||unknown argument '--version'"
)
failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r prog args code out err <<<"$c"
  exe="$game"; [ "$prog" = brain ] && exe="$brain"
  run="$work/run"; rm -rf "$run"; mkdir -p "$run/cwd" "$run/home"
  touch "$run/cwd/blocker"  # a file where a folder would have to go
  read -ra argv <<<"$args"
  (cd "$run/cwd" && HOME="$run/home" XDG_CONFIG_HOME="$run/home/.config" XDG_DATA_HOME="$run/home/data" timeout 20 "$exe" "${argv[@]}" \
    >"$run/out" 2>"$run/err" </dev/null)
  got=$?
  what="$prog $args"
  [ "$got" = "$code" ] || { echo "FAIL $what: exit $got, wanted $code"; failed=1; }
  for stream in out err; do
    want="${!stream}"; text="$(tr '\n' ' ' <"$run/$stream" | sed 's/ *$//')"
    if [ -z "$want" ]; then
      [ -z "$text" ] || { echo "FAIL $what: unexpected std$stream: $text"; failed=1; }
    else
      grep -Eq -- "$want" <<<"$text" || { echo "FAIL $what: std$stream \"$text\" does not match $want"; failed=1; }
    fi
  done
  made="$(cd "$run" && find cwd home -mindepth 1 ! -path cwd/blocker)"
  [ -z "$made" ] || { echo "FAIL $what: created $made"; failed=1; }
done
[ $failed = 0 ] && echo "command lines ok (${#cases[@]} cases)"
exit $failed
