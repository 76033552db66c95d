# Sourced by the real-window scripts: they skip cleanly without the X tools, and each runs in a
# temporary folder of its own, with the user's own settings left untouched.
x_tools_or_skip() {
  local tool
  for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool missing, the real-window test needs Xvfb and xdotool"
      exit 0
    fi
  done
}

# The set-up of a real-window script given the program: the tools checked, a work folder of its
# own, and the program and the helpers of lib/inner.sh named for the script run on the display.
enter_window_test() {
  x_tools_or_skip
  KELMORA_EXE="$(realpath "$1")"
  KELMORA_INNER_LIB="$(realpath "$(dirname "${BASH_SOURCE[0]}")/inner.sh")"
  export KELMORA_EXE KELMORA_INNER_LIB
  enter_work_folder
}

enter_work_folder() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cd "$work"
  export XDG_CONFIG_HOME="$work/config"
  # A home of its own too: whatever Qt, the accessibility bus or a tool keeps there.
  export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
  # The players the scripts register have been told how to play: that window (a script of its
  # own shows it) would stand between them and the board.
  seen_how_to_play
  # The scripts look for the Russian texts, whatever the locale they are run in.
  export LANGUAGE= LC_ALL=C.UTF-8
  unset QT_QPA_PLATFORM
}

# Settings in which the window after a registration, "Как играть", has been ticked away.
seen_how_to_play() {
  mkdir -p "$XDG_CONFIG_HOME/Kelmora"
  printf '[General]\nFirstGameHelp=0\n' >>"$XDG_CONFIG_HOME/Kelmora/kelmora.conf"
}

# Gives the Russian letters keys of their own (in place of multimedia keys). Without them
# xdotool binds a spare key for each letter it types and unbinds it at once, and a program that
# reads the key late, on a loaded machine, finds it unbound and the letter lost.
russian_keys() {
  command -v xmodmap >/dev/null || return 0
  local code=220 letter
  for letter in a be ve ghe de ie io zhe ze i shorti ka el em en o pe er es te u ef ha tse che sha \
                shcha hardsign yeru softsign e yu ya; do
    echo "keycode $code = Cyrillic_$letter Cyrillic_${letter^^}"
    code=$((code + 1))
  done | xmodmap -
}

# Runs a command on an X server of its own with one screen of the given size ("1280x1024x24").
# The server picks a free display itself and names it once it is ready (-displayfd), so that
# scripts run side by side never race for one display number, as xvfb-run -a can.
with_own_display() {
  local screen="$1" number="" xpid rc=0
  shift
  local named
  named=$(mktemp)
  # -noreset: between the program's two starts no client is left, and a server resetting then
  # refuses the second start.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$named" >/dev/null 2>&1 &
  xpid=$!
  # Up to half a minute: a loaded machine starting a dozen servers at once (each compiling its
  # keymap) has taken more than ten seconds.
  for _ in $(seq 1 600); do
    read -r number <"$named" 2>/dev/null && break
    kill -0 "$xpid" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$named"
  if [ -z "$number" ]; then
    kill "$xpid" 2>/dev/null
    echo "FAIL: Xvfb did not start"
    return 1
  fi
  DISPLAY=":$number" russian_keys
  DISPLAY=":$number" "$@" || rc=$?
  kill "$xpid" 2>/dev/null
  wait "$xpid" 2>/dev/null || true
  return $rc
}
