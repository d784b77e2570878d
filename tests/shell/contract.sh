#!/usr/bin/env bash
# The shell contract of the headless modes, as one table: what is typed and
# how the program is run, against the exit status and what stdout and stderr
# must (and, after "!", must not) match as extended regular expressions.
#
#   tests/shell/contract.sh path/to/kalidor
set -u
K=$1
WORK=$(mktemp -d /tmp/kalidor-contract.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
failures=0

# name @ stdin (printf format, "-" for none) @ command ($K is the program) @
# status @ stdout pattern @ stderr pattern
CASES=$(cat <<'TABLE'
answer command first@x\n1 METRE\nFEET\n@$K --batch@0@3\.28083989501312 Feet@!keeps waiting
answer command alone@-@$K x@0@^$@To reuse this RAW answer
answer after a wrapped hint@1 LITRE PER LITRE\nCANHOSPITALTABLESPOONS^1.0000 PER CANHOSPITALTEASPOON^1.00\nx\n1 METRE\nFEET\n@$K -b@0@3\.28083989501312 Feet@!keeps waiting
help page on stdout@-@$K '?1'@0@DESCRIPTION OF PROGRAM, Page 1 of 1@^$
help row once@-@$K '?1' | grep -c 'kilo_metres^2'@0@^1$@^$
help subject whole@-@$K '?2'@0@Abbreviated│Pseudo Units \(page 3/3\)@^$
help subject once@-@$K '?2' | grep -c 'PRESS ENTER'@0@^6$@^$
exit at target@-@$K '1 METRE' /@1@^$@exit command ended the run
clear screen alone@-@$K CLS@2@^$@shows nothing
rate with a comma@-@$K --rate 1,37 '100 US$' CANDOLLARS@2@^$@--rate '1,37' is not a usable
rate with a tail@-@$K --rate 1.37x '100 US$' CANDOLLARS@2@^$@--rate '1\.37x'
rate no number@-@$K --rate abc '100 US$' CANDOLLARS@2@^$@--rate 'abc'
rate zero@-@$K --rate 0 '100 US$' CANDOLLARS@2@^$@--rate '0'
rate negative@-@$K --rate -1 '100 US$' CANDOLLARS@2@^$@--rate '-1'
rate nan@-@$K --rate nan '100 US$' CANDOLLARS@2@^$@--rate 'nan'
rate empty@-@$K --rate '' '100 US$' CANDOLLARS@2@^$@--rate ''
rate taken@-@$K --rate 1.37 '100 US$' CANDOLLARS@0@137\. CanDollars@^$
full disk@-@$K '3 FOOT' INCHES > /dev/full@3@^$@standard output: No space left on device
full disk batch@3 FOOT\nINCHES\n@$K --batch > /dev/full@3@^$@No space left on device
full disk help@-@$K --help > /dev/full@3@^$@No space left on device
full disk version@-@$K --version > /dev/full@3@^$@No space left on device
closed stdout@-@$K '3 FOOT' INCHES >&-@3@^$@standard output: Bad file descriptor
broken pipe@-@trap '' PIPE; yes '3 FOOT to INCHES' | head -n 20000 | $K --batch | head -c1 > /dev/null; exit ${PIPESTATUS[2]}@3@^$@standard output: Broken pipe
stdin a folder@-@$K --batch < .@3@^$@standard input: Is a directory
refusal keeps its target@3 FOOBAR\nMETRE\n3 FOOT\nINCH\n@$K -b@1@36 Inches@!Input Error
refused target not asked again@3 FOOT\n2 KM\n100 C\n@$K -b@1@A TEMPERATURE of +\+100@numeric prefix
large result for scripts@-@$K --json '1 PARSEC' METRES@0@"value":30856775814913700,"raw":30856775814913670,@^$
one-line record@-@$K '5 km to miles'@0@3\.10685596118667 Miles@^$
one-line batch record@5 km TO miles\n@$K -b@0@3\.10685596118667 Miles@^$
converted@-@$K '62 MILES PER HOUR' 'KILO_METRES PER HOUR'@0@99\.779328 KiloMetres PER Hour@^$
refused@-@$K '3 FOOT' KILOGRAM@1@^$@DISTANCE Dimension incompatibility
usage@-@$K --bogus@2@^$@^kalidor: unrecognized option '--bogus'$
usage hint@-@$K --bogus 2>&1 | tail -n 1; exit ${PIPESTATUS[0]}@2@^Try 'kalidor --help'\.$@^$
usage in two lines@-@$K --bogus 2>&1 | wc -l; exit ${PIPESTATUS[0]}@2@^ *2$@^$
value attached@-@$K -r1.5 '100 US$' CANDOLLARS@0@150 CanDollars,  \(RAW@^$
options combined@100 US$\nCANDOLLARS\n@$K -br1.5@0@150 CanDollars,  \(RAW@^$
long option cut short@-@$K --ra 1.5 '100 US$' CANDOLLARS@0@150 CanDollars,  \(RAW@^$
the reading shown@-@$K '5 gallons to litres'@0@^5 UsGallons$@^$
the target shown@-@$K '5 gallons to litres'@0@^Litres$@^$
terse@-@$K -t '5 km to miles'@0@^3\.10685596118667 Miles$@^$
terse refusal@-@$K --terse '3 FOOT' KILOGRAM@1@^$@^kalidor: DISTANCE Dimension incompatibility$
refusal named by its line@3 FOOT\nINCHES\n3 FOOT\nKILOGRAM\n@$K -b@1@36 Inches@^kalidor: line 3: DISTANCE Dimension incompatibility$
exit with input left@3 FOOT\nINCHES\n/\n5 FOOT\nINCHES\n@$K --batch@1@36 Inches@^kalidor: line 3: exit command; the lines after it were not read$
untypeable takes its target@3 FO\001OT\nINCHES\n2 FOOT\nINCHES\n@$K --batch --json@1@"input_target":"INCHES","kind":"untypeable"@^$
untypeable leaves no record behind@3 FO\001OT\nINCHES\n2 FOOT\nINCHES\n@$K --batch --json@1@!"input":"INCHES"@^$
switch off@-@KALIDOR_NO_HISTORY=0 $K '1 FOOT' INCHES@0@12 Inches@^$
switch not understood@-@KALIDOR_NO_HISTORY=maybe $K '1 FOOT' INCHES@0@12 Inches@^kalidor: warning: KALIDOR_NO_HISTORY is neither on
strict by yes@-@KALIDOR_STRICT=yes $K '60 mph' 'km/h'@1@^$@\?mph\?
strict off by 0@-@KALIDOR_STRICT=0 $K '60 mph' 'km/h'@0@96\.56064 KiloMetres PER Hour@^$
fault shows its result@-@$K '1E39 M' M@1@^ RESULT:  1\.D\+39  Metres;@^kalidor: OVERFLOW or DIVIDE BY ZERO
fault record carries the value@-@$K --json '1E39 M' M@1@"kind":"fault".*"value":1e\+39,"rows":\[" RESULT:  1\.D\+39@^$
subnormal is a result@-@$K '2.2E-308 M' MILES@0@^ RESULT:  1\.367 016 622 92 D-311  Mile;@^$
subnormal record@-@$K --json '2.2E-308 M' MILES@0@"type":"conversion".*"single":"\(underflow\)"@^$
streams in order@3 FOOT\nINCH\n3 FOOBAR\nMETRE\n1 FOOT\nINCH\n@$K -b 2>&1 | tr '\n' ' '@0@36 Inches.*OOBAR.*12 Inches@^$
TABLE
)

matches() {  # text pattern: a pattern with a leading ! must not match
  if [ "${2:0:1}" = "!" ]; then ! grep -Eq -- "${2:1}" <<< "$1"; else grep -Eq -- "$2" <<< "$1"; fi
}

while IFS='@' read -r name input command status out_re err_re; do
  [ -z "$name" ] && continue
  if [ "$input" = "-" ]; then input_file=/dev/null; else
    input_file=$WORK/in; printf "$input" > "$input_file"; fi
  (cd "$WORK" && K=$K bash -c "$command" < "$input_file" > "$WORK/out" 2> "$WORK/err")
  got=$?
  out=$(cat "$WORK/out"); err=$(cat "$WORK/err")
  if [ "$got" != "$status" ] || ! matches "$out" "$out_re" || ! matches "$err" "$err_re"; then
    echo "FAIL: $name: status $got (want $status)"
    echo "  stdout: ${out:0:400}"
    echo "  stderr: ${err:0:400}"
    failures=$((failures + 1))
  fi
done <<< "$CASES"

# A program that feeds one line at a time and waits gets each answer before
# the next line: the output is never held while the input must be waited for.
coproc KALIDOR { "$K" --batch 2> /dev/null; }
for record in '1 FOOT to INCHES' '2 FOOT to INCHES'; do
  echo "$record" >&"${KALIDOR[1]}"
  answered=
  while IFS= read -r -t 10 line <&"${KALIDOR[0]}"; do
    case $line in *'RAW answer'*) answered=yes; break ;; esac
  done
  if [ -z "$answered" ]; then
    echo "FAIL: answer to '$record' not written while the next line is awaited"
    failures=$((failures + 1))
    break
  fi
done
exec {KALIDOR[1]}>&-
wait "$KALIDOR_PID"

[ "$failures" -eq 0 ] && echo PASS
exit $((failures > 0))
