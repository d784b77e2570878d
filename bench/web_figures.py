#!/usr/bin/env python3
"""The page's figures in Debian's headless Chromium (make web-figures):

- load to rate question: from the start of navigation until the program
  waits at the exchange-rate question, over several fresh loads, and until
  the font has arrived;
- bytes served: every file the page loads (the server sends them whole);
- key to echo: from a key's event until the program has drawn its effect
  into the rows (the key is handled within that event), and until the next
  frame starts, for the keys of two conversions."""
import argparse
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
try:
    import selenium  # noqa: F401
except ImportError:
    if os.path.exists("/usr/bin/python3") and not os.environ.get("KALIDOR_REEXEC"):
        os.environ["KALIDOR_REEXEC"] = "1"
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
import page_driver as pd  # noqa: E402


def summary(values, unit="ms"):
    values = sorted(values)
    return (f"median {statistics.median(values):.1f} {unit}, "
            f"max {values[-1]:.1f} {unit} ({len(values)} samples)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--loads", type=int, default=10)
    args = parser.parse_args()
    with pd.Server(args.source, args.page) as server, pd.Browser() as browser:
        page = pd.Page(browser, server.url)
        ready, font = [], []
        for _ in range(args.loads):
            page.load()
            ready.append(page.figures()["readyAt"])
            font.append(browser.driver.execute_async_script(
                "var done = arguments[0]; document.fonts.ready.then(function () {"
                " done(performance.getEntriesByName(location.href + 'DejaVuSansMono.ttf')[0]"
                ".responseEnd); });"))
        loaded = browser.driver.execute_script("""
          return performance.getEntriesByType('resource').map(function (e) { return e.name; });""")
        # Typed characters echo; an Enter runs a whole step of the dialogue
        # (the first one loads the catalogue), so the two are told apart.
        keys = [pd.ENTER, *"62 MILES PER HOUR", pd.ENTER, *"KILO_METRES PER HOUR", pd.ENTER]
        draw, frame, enter_draw, enter_frame = [], [], [], []
        for _ in range(3):
            page.load()
            page.type(*keys)
            figures = page.figures()
            for key, drawn, shown in zip(keys, figures["keyToDraw"], figures["keyToFrame"]):
                (draw if isinstance(key, str) else enter_draw).append(drawn)
                (frame if isinstance(key, str) else enter_frame).append(shown)
        frame_interval = browser.driver.execute_async_script("""
          var done = arguments[0], times = [];
          function step(t) { times.push(t); if (times.length < 31) requestAnimationFrame(step);
                             else done((times[30] - times[0]) / 30); }
          requestAnimationFrame(step);""")
    print(f"load to rate question: {summary(ready)}")
    print(f"load to the font's arrival: {summary(font)}")
    total = 0
    for name in ["index.html"] + [n[len(server.url):] for n in loaded]:
        size = os.path.getsize(os.path.join(args.page, name))
        print(f"  {size:>9,} bytes  {name}")
        total += size
    print(f"bytes served: {total:,} in {len(loaded) + 1} files")
    print(f"typed character to echo drawn: {summary(draw)}")
    print(f"typed character to next frame: {summary(frame)} "
          f"(a frame is {frame_interval:.1f} ms here)")
    print(f"Enter to its screen drawn: {summary(enter_draw)}")
    print(f"Enter to next frame: {summary(enter_frame)}")


if __name__ == "__main__":
    main()
