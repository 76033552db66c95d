#!/usr/bin/env bash
# Installing puts the two programs, the menu entry, the icon, the AppStream metadata and the
# manual pages where a Linux desktop finds them, and the metadata validates.
set -euo pipefail
exe="$(realpath "$1")"
build="$(dirname "$exe")"
command -v cmake >/dev/null || { echo "SKIP: cmake missing"; exit 0; }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*"; exit 1; }
desktop="$prefix/share/applications/kelmora.desktop"
icon="$prefix/share/icons/hicolor/scalable/apps/kelmora.svg"
[ -x "$prefix/bin/kelmora" ] || fail "no executable"
[ -x "$prefix/bin/kelmora-brain" ] || fail "no engine"
for page in kelmora kelmora-brain; do
  [ -f "$prefix/share/man/man6/$page.6" ] || fail "no manual page $page(6)"
done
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
