#!/usr/bin/env bash
# The catalogues as a user meets them: the template holds every text of the sources and the
# English catalogue translates all of it; the program finds its catalogue beside itself in the
# build tree and where an install puts it; the language follows LANGUAGE, LC_ALL, LC_MESSAGES
# and LANG; and without a catalogue of its own a locale reads the command line's Russian, byte
# for byte as recorded before the catalogues came.
set -euo pipefail
exe="$(realpath "$1")"
build="$(dirname "$exe")"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
fail() { echo "FAIL: $*"; exit 1; }
for tool in xgettext msgfmt msgmerge msgcat msgattrib; do
  command -v "$tool" >/dev/null || fail "$tool missing (scripts/install-deps installs Debian's gettext)"
done

"$source_dir/scripts/update-po" --check || fail "the template or a catalogue lags behind the sources"
for po in "$source_dir"/po/*.po; do
  stats=$(msgfmt --check --statistics --output-file=/dev/null "$po" 2>&1)
  case "$stats" in *untranslated* | *fuzzy*) fail "$po: $stats" ;; esac
  echo "$(basename "$po"): $stats"
done
[ -f "$build/locale/en/LC_MESSAGES/kelmora.mo" ] || fail "no English catalogue beside $exe"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# The same command lines as the recording, each answer with its exit code.
run_cases() {  # $1: the program; the environment comes from the caller
  local a
  for a in --help --bogus -x "a b" --data-dir "--data-dir /proc/none/x" "--data-dir x --user-data" "--version=1"; do
    echo "== $a"
    # shellcheck disable=SC2086  # the case is a list of words
    "$1" $a 2>&1 && echo "rc=0" || echo "rc=$?"
  done
}
recorded="$source_dir/tests/data/russian-command-line.txt"
russian() {  # $1: what the case is; the rest: the environment
  local what="$1"
  shift
  env -i PATH="$PATH" "$@" bash -c "$(declare -f run_cases); run_cases '$prog'" >out.txt 2>/dev/null
  cmp -s out.txt "$recorded" || { diff out.txt "$recorded" | head -20; fail "not the recorded Russian ($what)"; }
}
english() {  # $1: what the case is; the rest: the environment
  local what="$1"
  shift
  env -i PATH="$PATH" "$@" bash -c "$(declare -f run_cases); run_cases '$prog'" >out.txt 2>/dev/null
  grep -q '^Usage: kelmora \[options\]' out.txt || fail "no English help ($what)"
  grep -qP '[\x{0400}-\x{04FF}]' out.txt && fail "Cyrillic left in the English command line ($what): $(grep -P '[\x{0400}-\x{04FF}]' out.txt | head -3)"
  grep -q '^kelmora: cannot open the data folder' out.txt || fail "no English folder error ($what)"
  return 0
}

check_program() {  # $1: the program, built or installed
  prog="$1"
  russian "no locale at all"
  russian "C locale" LANG=C.UTF-8
  russian "a locale without a catalogue" LANG=de_DE.UTF-8
  russian "Russian" LANG=ru_RU.UTF-8
  russian "LC_ALL=C wins over LANGUAGE" LC_ALL=C LANGUAGE=en LANG=en_US.UTF-8
  russian "Russian first in LANGUAGE" LANGUAGE=ru:en LANG=en_US.UTF-8
  english "LANG" LANG=en_US.UTF-8
  english "LANGUAGE, its first language without a catalogue" LANGUAGE=fr:en LANG=fr_FR.UTF-8
  english "LC_MESSAGES over LANG" LC_MESSAGES=en_GB.UTF-8 LANG=de_DE.UTF-8
  english "LC_ALL over LC_MESSAGES" LC_ALL=en_US.UTF-8 LC_MESSAGES=de_DE.UTF-8
}
check_program "$exe"

command -v cmake >/dev/null || { echo "note: cmake missing, the installed program not checked"; exit 0; }
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -f "$prefix/share/locale/en/LC_MESSAGES/kelmora.mo" ] || fail "the English catalogue is not installed"
# The folder of the programs as this build was told (the package puts games in games/).
bindir=$(sed -n 's/^CMAKE_INSTALL_BINDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
check_program "$prefix/${bindir:-bin}/kelmora"

# The menu entry and the metadata in both languages.
desktop="$prefix/share/applications/kelmora.desktop"
for key in Name GenericName Comment; do
  grep -q "^$key=" "$desktop" || fail "no $key in the entry"
  grep -q "^$key\[ru\]=" "$desktop" || fail "no Russian $key in the entry"
done
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
grep -q '<name xml:lang="ru">' "${metainfo[0]}" || fail "no Russian name in the metadata"
grep -q '<summary xml:lang="ru">' "${metainfo[0]}" || fail "no Russian summary in the metadata"
echo "translations ok: $(stat -c %s "$build/locale/en/LC_MESSAGES/kelmora.mo") bytes of English catalogue"
