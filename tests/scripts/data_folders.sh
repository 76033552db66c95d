#!/usr/bin/env bash
# Where a start puts GamesFiles: the menu entry's command line (with HOME and XDG_DATA_HOME in a
# temporary folder) below the per-user data folder, --data-dir below the folder it names, and
# never into the folder the program was started from. Every folder the start makes is 0700 and
# every file 0600, whatever the umask.
set -uo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
entry="$here/../../resources/kelmora.desktop"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

exec_line="$(sed -n 's/^Exec=//p' "$entry")"
read -ra entry_argv <<<"$exec_line"
[ "${entry_argv[0]}" = kelmora ] || { echo "FAIL: the menu entry starts '${entry_argv[0]}', not kelmora"; exit 1; }

# name | XDG_DATA_HOME ("-" = unset) | arguments, split at ";" ("ENTRY" = the menu entry's) |
# where GamesFiles must appear | umask; WORK is the temporary folder of the case
cases=(
  "entry, XDG_DATA_HOME unset|-|ENTRY|home/.local/share/kelmora|022"
  "entry, XDG_DATA_HOME set|WORK/xdg|ENTRY|xdg/kelmora|077"
  "entry, XDG_DATA_HOME relative|rel|ENTRY|home/.local/share/kelmora|022"
  "--data-dir with a space|-|--data-dir;WORK/my games/sub|my games/sub|002"
  "from a terminal|-||cwd|022"
)
files=(ListResults.RES ListNames.RES ListCodes.RES ListPlayers.RES ListRatings.RES)
failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r name xdg args want mask <<<"$c"
  run="$work/run"; rm -rf "$run"; mkdir -p "$run/cwd" "$run/home"
  if [ "$args" = ENTRY ]; then argv=("${entry_argv[@]:1}"); else IFS=';' read -ra argv <<<"${args//WORK/$run}"; fi
  env_args=(HOME="$run/home" XDG_CONFIG_HOME="$run/home/.config")
  [ "$xdg" = - ] || env_args+=(XDG_DATA_HOME="${xdg//WORK/$run}")
  (cd "$run/cwd" && umask "$mask" && exec env -u XDG_DATA_HOME "${env_args[@]}" "$game" "${argv[@]}" >"$run/log" 2>&1) &
  pid=$!
  folder="$run/$want/GamesFiles"
  for _ in $(seq 1 300); do
    all=1
    for f in "${files[@]}"; do [ -s "$folder/$f" ] || all=0; done
    [ $all = 1 ] && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  kill $pid 2>/dev/null; wait $pid 2>/dev/null
  if [ $all != 1 ]; then
    echo "FAIL $name: no player files in $folder; found: $(cd "$run" && find . -name GamesFiles)"; cat "$run/log"; failed=1
  elif [ "$want" != cwd ] && [ -e "$run/cwd/GamesFiles" ]; then
    echo "FAIL $name: GamesFiles also in the starting folder"; failed=1
  else
    open=$(find "$run" -mindepth 1 \( -type d ! -path "$run/cwd" ! -path "$run/home" ! -perm 700 \) -o \
      \( -type f ! -path "$run/log" ! -perm 600 \) -printf '%m %P\n')
    [ -z "$open" ] || { echo "FAIL $name: not the user's alone under umask $mask: $open"; failed=1; }
  fi
done
[ $failed = 0 ] && echo "data folders ok (${#cases[@]} cases)"
exit $failed
