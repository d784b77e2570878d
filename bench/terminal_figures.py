#!/usr/bin/env python3
"""Whole-process figures of the full-screen program on a pseudo-terminal.

Prints: bytes written per typed character at CONVERT WHAT? under each common
terminal type that has a terminfo entry here, bytes written for a whole
conversion on a full, scrolling screen, instructions per typed key (under
callgrind, when valgrind is installed), the time from a lone Escape key to
its echo, the time from the terminal closing to the program's exit, and the
peak resident memory after a number of conversions.

usage: terminal_figures.py path/to/kalidor [conversions]
"""
import os
import pty
import re
import select
import signal
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import fcntl
import time


# The runs keep their history in a folder of their own, never the user's.
STATE = tempfile.mkdtemp(prefix="kalidor-figures-")

TERMS = ["xterm", "xterm-256color", "screen", "screen-256color", "tmux-256color", "linux",
         "ansi", "vt100", "vt220", "rxvt", "rxvt-unicode"]


def spawn(argv, term="xterm-256color", lang="C.UTF-8"):
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = term
        os.environ["XDG_STATE_HOME"] = STATE
        os.environ.pop("KALIDOR_NO_HISTORY", None)
        os.environ.pop("LC_ALL", None)
        os.environ.pop("LC_CTYPE", None)
        os.environ["LANG"] = lang
        os.execvp(argv[0], argv)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    return pid, fd


def read_until(fd, needle, timeout=10.0):
    """Reads until the output contains needle; returns (bytes, seconds)."""
    start = time.monotonic()
    out = b""
    while needle not in out:
        left = timeout - (time.monotonic() - start)
        if left <= 0:
            raise TimeoutError(f"no {needle!r} in {out[-200:]!r}")
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            out += os.read(fd, 65536)
    return out, time.monotonic() - start


def settle(fd, quiet=0.2):
    """Reads until nothing more arrives for `quiet` seconds."""
    out = b""
    while True:
        ready, _, _ = select.select([fd], [], [], quiet)
        if not ready:
            return out
        try:
            out += os.read(fd, 65536)
        except OSError:  # the program has ended and its terminal closed
            return out


def to_prompt(fd, timeout=10.0):
    read_until(fd, b"Input Exchange Rate", timeout)
    settle(fd)
    os.write(fd, b"\r")
    read_until(fd, b"CONVERT WHAT?", timeout)
    settle(fd)


def end(pid, fd):
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    os.close(fd)


def has_terminfo(term):
    return subprocess.run(["infocmp", term], capture_output=True).returncode == 0


def bytes_per_key(binary, term):
    pid, fd = spawn([binary], term)
    try:
        to_prompt(fd)
        typed = b"62 MILES PER HOUR"
        total = 0
        for byte in typed:
            os.write(fd, bytes([byte]))
            total += len(settle(fd, 0.1))
        return total / len(typed)
    finally:
        end(pid, fd)


def bytes_per_scrolling_conversion(binary, term="xterm-256color", count=10):
    """A conversion typed key by key once the text area is full and scrolls."""
    pid, fd = spawn([binary], term)
    try:
        to_prompt(fd)
        for i in range(8):
            os.write(fd, b"%d FOOT\rINCHES\r" % (i + 1))
            read_until(fd, b"RAW answer")
        settle(fd)
        total = 0
        for i in range(count):
            for line in (b"%d FOOT\r" % (i + 1), b"INCHES\r"):
                for byte in line:
                    os.write(fd, bytes([byte]))
                    total += len(settle(fd, 0.05))
            total += len(settle(fd, 0.2))
        return total / count
    finally:
        end(pid, fd)


def callgrind_total(binary, keys):
    """Instructions of a run that types these keys at CONVERT WHAT?."""
    out = os.path.join(STATE, "callgrind.out")
    pid, fd = spawn(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, binary])
    try:
        to_prompt(fd, timeout=120)
        for byte in keys:
            os.write(fd, bytes([byte]))
            settle(fd, 0.15)
        os.write(fd, b"\x03")
        settle(fd, 0.5)
        os.waitpid(pid, 0)
    finally:
        os.close(fd)
    with open(out) as f:
        for line in f:
            if line.startswith("summary:") or line.startswith("totals:"):
                return int(line.split()[1])
    raise RuntimeError("no totals in the callgrind output")


def instructions_per_key(binary):
    few, many = b"62 MI", b"62 MILES PER HOUR TO KILO_METRES"
    return (callgrind_total(binary, many) - callgrind_total(binary, few)) / (len(many) - len(few))


def main():
    binary = sys.argv[1]
    conversions = int(sys.argv[2]) if len(sys.argv) > 2 else 1000

    print("bytes per typed character:")
    for term in TERMS:
        if has_terminfo(term):
            print(f"  {term:16s} {bytes_per_key(binary, term):5.1f}")
    print("bytes per conversion on a full, scrolling screen:")
    for term in ("xterm-256color", "xterm", "screen", "linux"):
        print(f"  {term:16s} {bytes_per_scrolling_conversion(binary, term):5.0f}")
    if shutil.which("valgrind"):
        print(f"instructions per typed key: {instructions_per_key(binary):.0f}")

    pid, fd = spawn([binary])
    to_prompt(fd)
    os.write(fd, b"62 MILES PER HOUR\r")
    read_until(fd, b"CONVERT TO?")
    os.write(fd, b"KILO_METRES PER HOUR\r")
    read_until(fd, b"RAW answer")
    settle(fd)

    os.write(fd, b"\x1b")
    _, seconds = read_until(fd, "←".encode())
    print(f"lone Escape to its echo: {seconds * 1000:.0f} ms")
    os.write(fd, b"\x08")
    settle(fd)

    for i in range(conversions):
        os.write(fd, b"%d FOOT\rINCHES\r" % (i + 1))
        read_until(fd, b"RAW answer")
    settle(fd)
    with open(f"/proc/{pid}/status") as status:
        peak = next(line for line in status if line.startswith("VmHWM")).split()[1]
    print(f"peak memory after {conversions} conversions: {int(peak) / 1024:.1f} MiB")

    start = time.monotonic()
    os.close(fd)
    _, status = os.waitpid(pid, 0)
    print(f"exit after the terminal closed: {(time.monotonic() - start) * 1000:.1f} ms "
          f"(status {os.waitstatus_to_exitcode(status)})")


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    try:
        main()
    finally:
        shutil.rmtree(STATE, ignore_errors=True)
