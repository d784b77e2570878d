#!/usr/bin/env bash
# The Debian package as Debian expects it: ncursesw as a shared library it
# depends on (through the curses module, not the program), a real
# Maintainer, an extended description, the copyright and changelog files, a
# compressed manual page and the shell completion; the program and module
# built with Debian's hardening; and, when lintian is there, no tag from it
# but the one expected.
set -u
BUILD=$1
# In the build folder, not /tmp: the program loads no module from below a
# folder others can write to.
OUT=$(mktemp -d "$BUILD/kalidor-package.XXXXXX")
chmod 755 "$OUT"
trap 'rm -rf "$OUT"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v dpkg-deb > /dev/null || { echo "SKIP: no dpkg-deb"; exit 0; }

cpack --config "$BUILD/CPackConfig.cmake" -B "$OUT" > "$OUT/log" 2>&1 ||
  { cat "$OUT/log"; fail "cpack failed"; }
deb=$(ls "$OUT"/*.deb 2> /dev/null | head -n 1)
[ -n "$deb" ] || fail "no package made"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libncursesw6 libtinfo6; do
  grep -q "$library" <<< "$depends" || fail "Depends lacks $library: $depends"
done
maintainer=$(dpkg-deb -f "$deb" Maintainer)
grep -Eq '^[^<]+ <[^@ ]+@[^@ ]+\.[a-z]+>$' <<< "$maintainer" || fail "Maintainer: $maintainer"
grep -q 'localhost' <<< "$maintainer" && fail "Maintainer at localhost: $maintainer"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 3 ] || fail "no extended description"
contents=$(dpkg-deb -c "$deb")
module=./usr/lib/kalidor/modules/kalidor-curses.so
for path in ./usr/bin/kalidor $module ./usr/share/doc/kalidor/copyright \
            ./usr/share/doc/kalidor/changelog.gz ./usr/share/man/man1/kalidor.1.gz \
            ./usr/share/bash-completion/completions/kalidor ./usr/share/zsh/vendor-completions/_kalidor; do
  grep -q " $path\$" <<< "$contents" || fail "the package has no $path"
done
# The curses module links ncursesw from the system, not a copy of its own;
# the program does not link it at all.
dpkg-deb -x "$deb" "$OUT/root"
if command -v readelf > /dev/null; then
  readelf -d "$OUT/root/$module" | grep -q 'NEEDED.*libncursesw' ||
    fail "the curses module does not link libncursesw as a shared library"
  readelf -d "$OUT/root/usr/bin/kalidor" | grep -q 'NEEDED.*\(ncurses\|tinfo\)' &&
    fail "the program itself links curses"
  # The hardening, as lintian looks for it: relocations read-only and bound
  # at start, a position-independent program, a guarded stack and the
  # checked functions of the C library.
  for object in usr/bin/kalidor $module; do
    readelf -lW "$OUT/root/$object" | grep -q GNU_RELRO || fail "$object: no read-only relocations"
    readelf -dW "$OUT/root/$object" | grep -q '(FLAGS).*BIND_NOW' || fail "$object: not bound at start"
  done
  readelf -dW "$OUT/root/usr/bin/kalidor" | grep -q '(FLAGS_1).*PIE' || fail "the program is no PIE"
  symbols=$(readelf --dyn-syms -W "$OUT/root/usr/bin/kalidor")
  grep -q ' __stack_chk_fail' <<< "$symbols" || fail "the program has no stack guard"
  grep ' __[a-z0-9]*_chk' <<< "$symbols" | grep -qv __stack_chk ||
    fail "the program calls none of the checked functions"
fi
# Unpacked anywhere, the program finds the module of its own package.
out=$(bash "$(dirname "$0")/full_screen_starts.sh" "$OUT/root/usr/bin/kalidor") ||
  fail "the packaged full screen: $out"

if command -v lintian > /dev/null; then
  # Every tag, the information ones too. Only one is expected: lintian takes
  # Coul, the help pages' abbreviation of the coulomb, for a misspelling.
  # Any other (a hardening-... one above all) is a fault.
  lintian --display-info --fail-on error,warning "$deb" > "$OUT/lintian" 2>&1 ||
    { cat "$OUT/lintian"; fail "lintian found errors or warnings"; }
  tags=$(grep -E '^[A-Z]: ' "$OUT/lintian" |
         grep -vxF 'I: kalidor: spelling-error-in-binary Coul Could [usr/bin/kalidor]')
  [ -z "$tags" ] || fail "lintian tags:"$'\n'"$tags"
else
  echo "lintian is not installed: its check is skipped"
fi
echo "PASS"
