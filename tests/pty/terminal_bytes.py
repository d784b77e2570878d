#!/usr/bin/env python3
"""The bytes the full-screen program writes to a pseudo-terminal, and what it
leaves to the program that reads the terminal after it.

usage: terminal_bytes.py path/to/kalidor
"""
import fcntl
import os
import pty
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

BINARY = os.path.abspath(sys.argv[1])
STATE = tempfile.mkdtemp(prefix="kalidor-pty-")
TERMS = ["xterm", "xterm-256color", "screen", "screen-256color", "tmux-256color", "linux",
         "ansi", "vt100", "vt220", "rxvt", "rxvt-unicode"]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


class Run:
    """The program (or a shell line) on a pty of the given size."""

    def __init__(self, argv, term="xterm-256color", lang="C.UTF-8", rows=25, extra_env=None):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            env = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
            env.update(TERM=term, LANG=lang, XDG_STATE_HOME=STATE, HOME=STATE)
            env.pop("NO_COLOR", None)  # the caller's choice must not decide the colours here
            env.update(extra_env or {})
            env.pop("KALIDOR_NO_HISTORY", None)
            os.execvpe(argv[0], argv, env)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, 80, 0, 0))
        self.out = b""
        self.status = None

    def read(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.fd, 65536)
        except OSError:  # the terminal closed: the program has ended
            data = b""
        if not data:
            self.reap()
            return None
        self.out += data
        return True

    def until(self, needle, timeout=10.0):
        deadline = time.monotonic() + timeout
        while needle not in self.out:
            left = deadline - time.monotonic()
            if left <= 0 or self.read(left) is None:
                raise AssertionError(f"never saw {needle!r}; last: {self.out[-300:]!r}")
        return self.out

    def settle(self, quiet=0.2):
        start = len(self.out)
        while self.read(quiet):
            pass
        return self.out[start:]

    def type(self, data):
        os.write(self.fd, data)

    def reap(self, timeout=5.0):
        deadline = time.monotonic() + timeout
        while self.status is None and time.monotonic() < deadline:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = os.waitstatus_to_exitcode(status)
            else:
                time.sleep(0.02)
        return self.status

    def ended(self, timeout=5.0):
        """Reads to the end; the exit status, or None while it runs on."""
        deadline = time.monotonic() + timeout
        while self.status is None and time.monotonic() < deadline:
            if self.read(0.1) is None:
                break
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = os.waitstatus_to_exitcode(status)
        return self.status

    def kill(self):
        if self.status is None:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        os.close(self.fd)


def at_prompt(run):
    run.until(b"Input Exchange Rate")
    run.settle()
    run.type(b"\r")
    run.until(b"CONVERT WHAT?")
    run.settle()


def bytes_per_typed_character():
    for term in TERMS:
        if subprocess.run(["infocmp", term], capture_output=True).returncode != 0:
            continue
        run = Run([BINARY], term)
        at_prompt(run)
        sizes = []
        for byte in b"62 MILES PER HOUR":
            run.type(bytes([byte]))
            sizes.append(len(run.settle(0.1)))
        print(f"  {term}: {sum(sizes) / len(sizes):.1f} bytes a typed character, at most {max(sizes)}")
        check(max(sizes) <= 16, f"{term}: typed characters cost {sizes} bytes")
        run.kill()


def sixteen_colour_entry_when_installed():
    """An 8-colour TERM gets its bright yellow text at one byte a key: from
    the type's 16-colour entry where one is installed, else from the entry
    that comes with the program, which draws the bright colours bold."""
    terminfo = os.path.join(STATE, "terminfo")
    source = os.path.join(STATE, "xterm-16color.src")
    with open(source, "w") as f:
        f.write("xterm-16color|xterm with 16 colours,\n"
                "\tcolors#16, pairs#256,\n"
                "\tsetaf=\\E[%?%p1%{8}%<%t%p1%{30}%+%e%p1%{82}%+%;%dm,\n"
                "\tsetab=\\E[%?%p1%{8}%<%t%p1%{40}%+%e%p1%{92}%+%;%dm,\n"
                "\tuse=xterm,\n")
    subprocess.run(["tic", "-o", terminfo, source], check=True, capture_output=True)
    cases = [("xterm", {"TERMINFO": terminfo}, b"\x1b[93m")]
    for term in ("xterm", "linux"):
        # Where the machine has the type's own 16-colour entry, that is used.
        if subprocess.run(["infocmp", term + "-16color"], capture_output=True).returncode != 0:
            cases.append((term, {}, b"\x1b[33;1m"))
    for term, extra, yellow in cases:
        run = Run([BINARY], term, extra_env=extra)
        at_prompt(run)
        check(yellow in run.out, f"{term} {extra}: text not drawn in {yellow!r}")
        sizes = []
        for byte in b"1 FOOT":
            run.type(bytes([byte]))
            sizes.append(len(run.settle(0.1)))
        check(max(sizes) <= 16, f"{term} {extra}: typed characters cost {sizes} bytes")
        # The dark colours turn the bold off again: the grey of the rate's
        # default is no bright white.
        if yellow == b"\x1b[33;1m":
            check(b"\x1b[37;22m" in run.out, f"{term}: the grey is not drawn without bold")
        run.kill()


SGR = re.compile(rb"\x1b\[([0-9;]*)m")
ATTRIBUTE_NAMES = {1: "bold", 2: "dim", 5: "blink", 7: "reverse"}


def sgr_parameters(sequence_match):
    """The parameters of one SGR sequence; a colour's own numbers (38;5;n,
    38;2;r;g;b) kept with it, as one tuple."""
    params = [int(p) if p else 0 for p in sequence_match.group(1).split(b";")]
    out = []
    while params:
        p = params.pop(0)
        if p in (38, 48) and params:
            take = 1 if params[0] == 5 else 3
            out.append((p, *params[:take + 1]))
            del params[:take + 1]
        else:
            out.append(p)
    return out


def colour_sequences(out):
    """The SGR sequences that set a colour, the terminal's default included."""
    return [m.group(0) for m in SGR.finditer(out)
            if any(isinstance(p, tuple) or 30 <= p <= 49 or 90 <= p <= 107
                   for p in sgr_parameters(m))]


def attributes_at(out, text, start=0):
    """The attributes SGR has set where the text is next written after start."""
    at = out.find(text, start)
    if at < 0:
        raise AssertionError(f"never saw {text!r}")
    on = set()
    for m in SGR.finditer(out, 0, at):
        for p in sgr_parameters(m):
            if p == 0:
                on.clear()
            elif p in ATTRIBUTE_NAMES:
                on.add(p)
            elif p == 22:
                on -= {1, 2}
            elif p in (25, 27):
                on.discard(p - 20)
    return {ATTRIBUTE_NAMES[p] for p in on}


def no_colour_when_asked():
    """NO_COLOR set and not empty: not one colour sequence, from the first
    frame to the page left at the exit, and the screens' colours become
    attributes. Set but empty, or unset, the colours are drawn."""
    for value in (None, "", "1"):
        run = Run([BINARY], "xterm-256color",
                  extra_env={} if value is None else {"NO_COLOR": value})
        at_prompt(run)
        run.type(b"/\r")
        check(run.ended() == 0, f"NO_COLOR={value!r}: the exit failed")
        colours = colour_sequences(run.out)
        if value:
            check(not colours, f"NO_COLOR={value!r}: colour sequences {sorted(set(colours))}")
            # Each text after the one that comes before it on the screen.
            for after, text, want, what in (
                    (b"", b"Overwrite New Exchange Rate", {"bold"}, "the rate's reminder row"),
                    (b"1 US_$ =", b"1.344", {"dim"}, "the rate's default entry"),
                    (b"", b"Input Exchange Rate", set(), "the ordinary text"),
                    (b"", b"? 3", {"bold"}, "the banner's keys"),
                    (b"", b"\xe2\x99\xa6 \xe2\x99\xa6", {"blink"}, "the loading notice's marks"),
                    (b"CONVERT WHAT?", b"? [", {"bold"}, "the prompt's reminder row")):
                got = attributes_at(run.out, text, run.out.find(after))
                check(got == want, f"NO_COLOR={value!r}: {what} drawn {got or 'plain'}, not {want}")
        else:
            check(b"\x1b[93m" in colours or b"\x1b[38;5;11m" in colours,
                  f"NO_COLOR={value!r}: the text is not bright yellow: {sorted(set(colours))}")
        check(b"Use of this program acknowledges" in run.out, f"NO_COLOR={value!r}: no exit page")
        run.kill()


def paste_with_exit_inside():
    run = Run([BINARY], "xterm-256color")
    at_prompt(run)
    check(b"\x1b[?2004h" in run.out, "bracketed paste was not turned on")
    paste = b"1 FOOT\r/\r" + b"#" * 300 + b"\recho INJECTED > F\r"
    run.type(b"\x1b[200~" + paste + b"\x1b[201~")
    run.until(b"#" * 20)
    # Past the line's 255 characters the paste is cut, and a row says so.
    check(seen_after(run, b"the rest was dropped.)", 0), "the cut paste showed no notice")
    run.settle(0.5)
    check(run.status is None, "the paste ended the program")
    check(b"Use of this program acknowledges" not in run.out, "the paste showed the exit page")
    # The paste is one line waiting for Enter; the user's own exit still works.
    run.type(b"\x15/\r")
    check(run.ended() == 0, "the exit typed after a paste did not end the program")
    check(b"\x1b[?2004l" in run.out, "bracketed paste was not turned off at exit")
    run.kill()


def paste_without_its_end_lets_the_keys_go():
    """A paste whose end marker never comes ends 2 s after its last byte:
    Enter then converts what was pasted. Enter is tried every 2.5 s, as
    each one inside the paste is a blank and input of the paste."""
    run = Run([BINARY], "xterm-256color")
    at_prompt(run)
    run.type(b"\x1b[200~5 FEET")
    check(seen_after(run, b"5 FEET", 0), "the pasted text never showed")
    mark = len(run.out)
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline and run.status is None:
        run.type(b"\r")
        if seen_after(run, b"CONVERT TO?", mark, 2.5):
            break
    check(b"CONVERT TO?" in run.out[mark:], "Enter never acted after a paste without its end")
    check(b"Use of this program acknowledges" not in run.out, "the paste left the program")
    check(b"the rest was dropped" not in run.out, "a paste that fitted showed the notice of a cut")
    run.kill()


def typed_ahead_never_reaches_the_next_reader():
    line = f"'{BINARY}'; read -t 2 next; echo \"NEXT[$next]\""
    run = Run(["bash", "--norc", "--noprofile", "-c", line], "xterm-256color")
    at_prompt(run)
    # More than one read takes, so that some is still unread at the exit.
    run.type(b"/\r" + b"#" * 900 + b"\recho INJECTED\r")
    run.until(b"NEXT[", 10)
    run.settle(0.3)
    check(b"NEXT[]" in run.out, f"keys typed ahead reached the next reader: {run.out[-80:]!r}")
    run.kill()


def no_eight_bit_byte_under_lang_c():
    for term in ("xterm", "linux", "vt100"):
        run = Run([BINARY], term, lang="C")
        at_prompt(run)
        run.type(b"1 FOOT\r")
        run.until(b"CONVERT TO?")
        run.type(b"INCHES\r")
        run.until(b"RAW answer")
        run.type(b"/\r")
        check(run.ended() == 0, f"{term}: the exit under LANG=C failed")
        high = [b for b in run.out if b >= 0x80]
        check(not high, f"{term}: {len(high)} bytes above 0x7F under LANG=C")
        check(b"Use of this program acknowledges" in run.out, f"{term}: no exit page under LANG=C")
        if term == "xterm":
            # Boxes through the terminal's line-drawing set, not as '+' and '-'.
            check(b"\x1b(0" in run.out, "xterm: the line-drawing set was never used")
        run.kill()


def latin1_locale():
    """A Latin-1 locale made for these runs (LOCPATH), or None when the
    system cannot make one."""
    folder = os.path.join(STATE, "locale")
    name = "en_US.ISO-8859-1"
    if not os.path.isdir(os.path.join(folder, name)):
        os.makedirs(folder, exist_ok=True)
        try:
            made = subprocess.run(["localedef", "-i", "en_US", "-f", "ISO-8859-1",
                                   os.path.join(folder, name)], capture_output=True)
        except OSError:
            return None
        if made.returncode > 1:  # 1 is warnings only
            return None
    return {"LANG": name, "LOCPATH": folder}


def latin1_characters_typed():
    """Typed in a Latin-1 terminal, 5, a blank, the byte 0xB5 and m are five
    micrometres; without such a locale, under LANG=C, the byte stays in the
    line and is refused."""
    locale = latin1_locale()
    if locale is None:
        print("  (no Latin-1 locale to be had: LANG=C only)")
        run = Run([BINARY], "xterm", lang="C")
        at_prompt(run)
        run.type(b"5 \xb5m\r")
        run.until(b"Undefined prefix OR unit")
        check(b"5 Metres" not in run.out, "LANG=C: a byte above 0x7F was dropped from the line")
        run.kill()
        return
    run = Run([BINARY], "xterm", lang=locale["LANG"], extra_env={"LOCPATH": locale["LOCPATH"]})
    at_prompt(run)
    run.type(b"5 \xb5m\r")
    run.until(b"CONVERT TO?")
    check(b"5 MicroMetres" in run.out, f"Latin-1 \\xb5m not read as micrometres: {run.out[-200:]!r}")
    run.kill()


def seen_after(run, needle, mark, timeout=5.0):
    """Whether the needle is written after out[mark], waiting for it while
    the program runs."""
    deadline = time.monotonic() + timeout
    while needle not in run.out[mark:] and time.monotonic() < deadline:
        if run.read(min(0.1, max(0.0, deadline - time.monotonic()))) is None:
            break
    return needle in run.out[mark:]


def slow_arrow_key_is_no_escape():
    """An arrow whose bytes come 40 ms apart (a slow link) is the arrow: Up
    and Enter convert the line before again. ESCDELAY waits longer, or less:
    with 10 ms the same bytes are the Escape key and two characters, and
    Enter leaves the program."""
    for escdelay, gap, recalled in ((None, 0.04, True), ("500", 0.15, True), ("10", 0.04, False)):
        what = f"ESCDELAY={escdelay}, {gap * 1000:.0f} ms"
        run = Run([BINARY], "xterm-256color",
                  extra_env={} if escdelay is None else {"ESCDELAY": escdelay})
        at_prompt(run)
        run.type(b"1 FOOT\r")
        run.until(b"CONVERT TO?")
        run.type(b"INCHES\r")
        run.until(b"RAW answer")
        run.settle()
        mark = len(run.out)
        run.type(b"\x1b")
        time.sleep(gap)  # the gap inside the key is what is tested
        run.type(b"[A")
        if recalled:
            check(seen_after(run, b"1 FOOT", mark), f"{what}: Up did not recall the line")
        run.type(b"\r")
        seen_after(run, b"CONVERT TO?", mark)
        exit_page = b"Use of this program acknowledges" in run.out
        if recalled:
            check(run.status is None and not exit_page,
                  f"{what}: a split arrow key ended the program")
            check(b"CONVERT TO?" in run.out[mark:], f"{what}: the recalled line was not converted")
        else:
            check(run.ended() == 0 and exit_page, f"{what}: a lone Escape did not leave")
        run.kill()


def notice_at_24_rows_left_by_the_exit_keys():
    for key, name in ((b"/", "/"), (b"\x1b", "Escape")):
        run = Run([BINARY], "xterm", rows=24)
        run.until(b"this one is 80 by")
        run.until(b"Ctrl-C.")
        check(b"resize -s 25 80" in run.out, "the notice does not say how to get 25 rows")
        run.type(b"x")  # an ordinary key stays dropped
        run.settle(0.2)
        check(run.status is None, "an ordinary key ended the program at the notice")
        run.type(key)
        check(run.ended() == 0, f"{name} did not end the program at the notice")
        check(b"Use of this program acknowledges" in run.out, f"{name}: no exit page")
        run.kill()


def exited_at_the_prompt(term):
    """The whole output of a run left with / at its first prompt."""
    run = Run([BINARY], term)
    at_prompt(run)
    run.type(b"/\r")
    check(run.ended() == 0, f"{term}: the exit failed")
    return run


def cursor_shape_given_back():
    run = exited_at_the_prompt("xterm-256color")
    check(b"\x1b[1 q" in run.out, "the block cursor was never asked for")
    tail = run.out[run.out.rfind(b"\x1b[1 q"):]
    check(b"\x1b[0 q" in tail, "the cursor shape was not given back as the terminal's default")
    check(b"\x1b[2 q" not in tail, "the cursor was left a steady block")
    run.kill()


def cleared_at_exit_without_an_alternate_screen():
    run = exited_at_the_prompt("vt100")
    clear = subprocess.run(["tput", "-T", "vt100", "clear"], capture_output=True).stdout
    page = run.out.rfind(b"Use of this program acknowledges")
    check(clear and run.out.rfind(clear, 0, page) > run.out.rfind(b"CONVERT WHAT?", 0, page),
          "the screen was not cleared before the exit page")
    run.kill()


def unknown_terminal_type_named():
    run = Run([BINARY], "nosuch")
    check(run.ended() == 1, "an unknown TERM did not give status 1")
    check(b"nosuch" in run.out and b"unknown" in run.out, f"message: {run.out!r}")
    check(b"cannot place the cursor" not in run.out, "an unknown TERM was called unable to place the cursor")
    run.kill()


def control_bytes_of_term_escaped():
    """TERM comes from outside: the message that names it shows its control
    bytes escaped, and not one reaches the terminal."""
    for term, shown in (("xterm\x1b[2J", b"xterm\\e[2J"), ("vt\x07100", b"vt\\x07100"),
                        ("x\x1b]0;T\x07", b"x\\e]0;T\\x07")):
        run = Run([BINARY], term)
        check(run.ended() == 1, f"TERM={term!r}: status {run.status}, expected 1")
        check(shown in run.out, f"TERM={term!r}: {shown!r} not in the message {run.out!r}")
        check(not any(b < 0x20 for b in run.out.rstrip(b"\r\n")),
              f"TERM={term!r}: a control byte reached the terminal: {run.out!r}")
        run.kill()


def without_its_curses_module():
    """A program without its curses module beside it or in its installation
    says so in one line, status 1, and writes nothing else to the terminal.
    A module in the current directory or on LD_LIBRARY_PATH is never taken
    instead."""
    module = os.path.join(os.path.dirname(BINARY), "kalidor-curses.so")
    if not os.path.exists(module):
        print("  (a build with curses linked in: no module to miss)")
        return
    lure = os.path.join(STATE, "lure")
    os.makedirs(lure)
    shutil.copy(module, lure)
    # The path the message names is where the installed layout keeps the
    # module, beside the program's folder, whatever bytes its folders' names
    # hold: those are shown escaped.
    for name, shown in (("plain", b"/plain/lib/kalidor/modules/"),
                        ("odd\x1b[2J", b"/odd\\e[2J/lib/kalidor/modules/")):
        alone = os.path.join(STATE, name, "bin")
        os.makedirs(alone)
        shutil.copy(BINARY, alone)
        program = os.path.join(alone, os.path.basename(BINARY))
        line = f"cd '{lure}' && exec '{program}'"
        run = Run(["sh", "-c", line], "xterm-256color", extra_env={"LD_LIBRARY_PATH": lure})
        check(run.ended() == 1, f"{name!r}: status {run.status} without the module, expected 1")
        check(run.out.startswith(b"kalidor: ") and run.out.endswith(b"\r\n")
              and run.out.count(b"\n") == 1, f"{name!r}: not one line: {run.out!r}")
        check(b"kalidor-curses.so" in run.out,
              f"{name!r}: the message does not name the module: {run.out!r}")
        check(shown in run.out, f"{name!r}: the message does not name the folder: {run.out!r}")
        check(b"\x1b" not in run.out, f"{name!r}: the terminal was written to: {run.out!r}")
        run.kill()


try:
    for test in (bytes_per_typed_character, sixteen_colour_entry_when_installed,
                 no_colour_when_asked,
                 paste_with_exit_inside, paste_without_its_end_lets_the_keys_go,
                 typed_ahead_never_reaches_the_next_reader, no_eight_bit_byte_under_lang_c,
                 latin1_characters_typed, slow_arrow_key_is_no_escape,
                 notice_at_24_rows_left_by_the_exit_keys, cursor_shape_given_back,
                 cleared_at_exit_without_an_alternate_screen, unknown_terminal_type_named,
                 control_bytes_of_term_escaped, without_its_curses_module):
        print(test.__name__)
        try:
            test()
        except AssertionError as e:
            check(False, f"{test.__name__}: {e}")
finally:
    shutil.rmtree(STATE, ignore_errors=True)
print("FAIL" if failures else "PASS")
sys.exit(1 if failures else 0)
