#!/usr/bin/env python3
"""Whole-process figures of the full-screen program on a pseudo-terminal.

Prints: bytes written per typed character at CONVERT WHAT?, the time from a
lone Escape key to its echo, the time from the terminal closing to the
program's exit, and the peak resident memory after a number of conversions.

usage: terminal_figures.py path/to/kalidor [conversions]
"""
import os
import pty
import select
import signal
import shutil
import struct
import sys
import tempfile
import termios
import fcntl
import time


# The runs keep their history in a folder of their own, never the user's.
STATE = tempfile.mkdtemp(prefix="kalidor-figures-")


def spawn(binary):
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        os.environ["XDG_STATE_HOME"] = STATE
        os.environ.pop("KALIDOR_NO_HISTORY", None)
        os.environ.setdefault("LANG", "C.UTF-8")
        os.execv(binary, [binary])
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
        out += os.read(fd, 65536)


def main():
    binary = sys.argv[1]
    conversions = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    pid, fd = spawn(binary)
    read_until(fd, b"Input Exchange Rate")
    settle(fd)
    os.write(fd, b"\r")
    read_until(fd, b"CONVERT WHAT?")
    settle(fd)

    typed = b"62 MILES PER HOUR"
    total = 0
    for byte in typed:
        os.write(fd, bytes([byte]))
        total += len(settle(fd, 0.1))
    print(f"bytes per typed character: {total / len(typed):.1f}")

    os.write(fd, b"\r")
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
