#!/usr/bin/env bash
# Installing puts the two programs, the menu entry, the icon, the AppStream metadata and the
# manual pages where a Linux desktop finds them, with the catalogues of po/LINGUAS, and the
# metadata validates. Into the prefix given second, or a temporary one.
set -euo pipefail
exe="$(realpath "$1")"
build="$(dirname "$exe")"
command -v cmake >/dev/null || { echo "SKIP: cmake missing"; exit 0; }
if [ -n "${2:-}" ]; then
  prefix="$2"
else
  prefix=$(mktemp -d)
  trap 'rm -rf "$prefix"' EXIT
fi
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*"; exit 1; }
# The folder of the programs as this build was told (the package puts games in games/).
bindir=$(sed -n 's/^CMAKE_INSTALL_BINDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
desktop="$prefix/share/applications/kelmora.desktop"
icon="$prefix/share/icons/hicolor/scalable/apps/kelmora.svg"
[ -x "$prefix/${bindir:-bin}/kelmora" ] || fail "no executable"
[ -x "$prefix/${bindir:-bin}/kelmora-brain" ] || fail "no engine"
[ "$(readlink "$prefix/${bindir:-bin}/pbrain-kelmora")" = kelmora-brain ] || fail "no pbrain-kelmora beside the engine"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
if grep -q '^MSGFMT_EXECUTABLE:FILEPATH=/' "$build/CMakeCache.txt"; then
  for lang in $(grep -v '^#' "$source_dir/po/LINGUAS"); do
    [ -s "$prefix/share/locale/$lang/LC_MESSAGES/kelmora.mo" ] || fail "the $lang catalogue is not installed"
  done
fi
for page in man6/kelmora man6/kelmora-brain ru/man6/kelmora ru/man6/kelmora-brain; do
  [ -f "$prefix/share/man/$page.6" ] || fail "no manual page $page(6)"
  head -n1 "$prefix/share/man/$page.6" | grep -qF -- "-*- coding: UTF-8 -*-" || fail "$page(6) has no coding line"
done
# PNG icons beside the SVG when the build had rsvg-convert to make them.
if grep -q '^KELMORA_RSVG_CONVERT:FILEPATH=/' "$build/CMakeCache.txt"; then
  for px in 16 22 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${px}x${px}/apps/kelmora.png"
    [ -f "$png" ] || fail "no ${px}x${px} icon"
    [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "the ${px}x${px} icon is no PNG"
  done
fi
[ -f "$desktop" ] || fail "no .desktop entry"
[ -f "$icon" ] || fail "no icon"
grep -q '<svg' "$icon" || fail "the icon is not an SVG image"
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || fail "no AppStream metadata"
grep -qx 'Exec=kelmora --user-data' "$desktop" || fail "the entry does not start kelmora with the per-user data"
grep -qx 'Icon=kelmora' "$desktop" || fail "the entry does not name the installed icon"
grep -qx 'Type=Application' "$desktop" || fail "the entry is not an application"
grep -q '<launchable type="desktop-id">kelmora.desktop</launchable>' "${metainfo[0]}" ||
  fail "the metadata does not launch the installed entry"
grep -q '@' "${metainfo[0]}" && fail "unfilled placeholder in the metadata"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "${metainfo[0]}" || fail "appstreamcli rejects the metadata"
  appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli rejects the installed tree"
else
  echo "note: appstreamcli missing, metadata not validated"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the entry"
fi
echo "install ok"
