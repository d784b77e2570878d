#!/usr/bin/env bash
# Installs the build into a scratch prefix: the program, its curses module,
# its manual page and its shell completion land where a user's PATH,
# MANPATH and shells look, and all work from there.
set -u
BUILD=$1
PREFIX=$(mktemp -d /tmp/kalidor-install.XXXXXX)
trap 'rm -rf "$PREFIX"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$BUILD" --prefix "$PREFIX" > "$PREFIX.log" 2>&1 ||
  { cat "$PREFIX.log"; rm -f "$PREFIX.log"; fail "cmake --install failed"; }
rm -f "$PREFIX.log"
[ -x "$PREFIX/bin/kalidor" ] || fail "no bin/kalidor"
[ -f "$PREFIX/share/man/man1/kalidor.1.gz" ] || fail "no share/man/man1/kalidor.1.gz"
for script in bash-completion/completions/kalidor zsh/vendor-completions/_kalidor; do
  cmp -s "$PREFIX/share/$script" "$BUILD/completion/$(basename "$script")" ||
    fail "share/$script is not the build's $(basename "$script")"
done

out=$("$PREFIX/bin/kalidor" '62 MILES PER HOUR' 'KILO_METRES PER HOUR') ||
  fail "the installed program refused a conversion"
printf '%s\n' "$out" | grep -qx ' RESULT:  99.779 328   KiloMetres PER Hour;' ||
  fail "unexpected conversion: $out"
[ "$("$PREFIX/bin/kalidor" --version)" = "kalidor 4.08" ] || fail "wrong --version"
if [ -e "$BUILD/kalidor-curses.so" ]; then
  module=$PREFIX/lib/kalidor/modules/kalidor-curses.so
  [ -f "$module" ] || fail "no lib/kalidor/modules/kalidor-curses.so"
  [ -x "$module" ] && fail "the curses module is installed executable"
fi
out=$(bash "$(dirname "$0")/full_screen_starts.sh" "$PREFIX/bin/kalidor") ||
  fail "the installed full screen: $out"

if ! command -v man >/dev/null; then
  echo "SKIP: man is not installed; the page was not rendered"
  exit 0
fi
[ "$(MANPATH="$PREFIX/share/man" man -w kalidor 2>/dev/null)" = "$PREFIX/share/man/man1/kalidor.1.gz" ] ||
  fail "man kalidor does not find the installed page"
page=$(MANWIDTH=80 man --warnings -l "$PREFIX/share/man/man1/kalidor.1.gz" 2> "$PREFIX/warnings")
[ -s "$PREFIX/warnings" ] && fail "man warned: $(cat "$PREFIX/warnings")"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES; do
  printf '%s\n' "$page" | grep -qx "$section" || fail "the page has no $section section"
done
echo "PASS"
