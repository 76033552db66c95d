# Sourced by the real-window scripts: they skip cleanly without the X tools, and each runs in a
# temporary folder of its own, with the user's own settings left untouched.
x_tools_or_skip() {
  local tool
  for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool missing, the real-window test needs xvfb-run and xdotool"
      exit 0
    fi
  done
}

enter_work_folder() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cd "$work"
  export XDG_CONFIG_HOME="$work/config"
  # The scripts look for the Russian texts, whatever the locale they are run in.
  export LANGUAGE= LC_ALL=C.UTF-8
  unset QT_QPA_PLATFORM
}
