#!/usr/bin/env bash
# Installs the build into a scratch prefix: the program, its curses module,
# its manual page and its shell completion land where a user's PATH,
# MANPATH and shells look, and all work from there. make uninstall then
# leaves the prefix as it was, with what was there before (another
# program's file, an empty folder on the install's way) and what was put
# in the install's folders since.
set -u
BUILD=$1
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
# In the build folder, not /tmp: the program loads no module from below a
# folder others can write to.
PREFIX=$(mktemp -d "$BUILD/kalidor-install.XXXXXX")
chmod 755 "$PREFIX"
# A failed run leaves no record of its install in the build folder either.
trap 'make_uninstall; rm -rf "$PREFIX" "$PREFIX.log"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

install_into_prefix() {
  cmake --install "$BUILD" --prefix "$PREFIX" > "$PREFIX.log" 2>&1 ||
    { cat "$PREFIX.log"; fail "cmake --install failed"; }
}
# make uninstall itself, without the variables of a make this test runs in.
make_uninstall() {
  env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s -C "$SOURCE" uninstall BUILD="$BUILD" \
    PREFIX="$PREFIX" > "$PREFIX.log" 2>&1
}
listing() { find "$PREFIX" -printf '%y %m %P\n' | sort; }

mkdir -p "$PREFIX/bin" "$PREFIX/share/man"
echo other > "$PREFIX/bin/other-program"
before=$(listing)

install_into_prefix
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

if command -v man > /dev/null; then
  [ "$(MANPATH="$PREFIX/share/man" man -w kalidor 2>/dev/null)" = "$PREFIX/share/man/man1/kalidor.1.gz" ] ||
    fail "man kalidor does not find the installed page"
  page=$(MANWIDTH=80 man --warnings -l "$PREFIX/share/man/man1/kalidor.1.gz" 2> "$PREFIX.log")
  [ -s "$PREFIX.log" ] && fail "man warned: $(cat "$PREFIX.log")"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES; do
    printf '%s\n' "$page" | grep -qx "$section" || fail "the page has no $section section"
  done
else
  echo "SKIP: man is not installed; the page was not rendered"
fi

make_uninstall || { cat "$PREFIX.log"; fail "make uninstall failed"; }
[ "$(listing)" = "$before" ] ||
  fail "make uninstall did not leave the prefix as it was:"$'\n'"$(diff <(echo "$before") <(listing))"

# Installed twice, and a file of someone else's put in a folder the install
# made: that file and its folders stay, nothing else.
install_into_prefix
install_into_prefix
echo other > "$PREFIX/share/zsh/vendor-completions/_other"
make_uninstall || { cat "$PREFIX.log"; fail "make uninstall after two installs failed"; }
left=$(diff <(echo "$before") <(listing) | sed -n 's/^> \([a-z]\) [0-7]* /\1 /p')
[ "$left" = "d share/zsh
d share/zsh/vendor-completions
f share/zsh/vendor-completions/_other" ] || fail "after two installs, make uninstall left: $left"

# Nothing is recorded any more: a further uninstall fails and removes nothing.
now=$(listing)
make_uninstall && fail "make uninstall succeeded with no install recorded"
# CMake wraps its message, where the prefix's path falls.
tr -s ' \n' '  ' < "$PREFIX.log" | grep -qF "No install into $PREFIX is recorded" || fail "make uninstall said: $(cat "$PREFIX.log")"
[ "$(listing)" = "$now" ] || fail "a make uninstall with nothing recorded changed the prefix"
echo "PASS"
