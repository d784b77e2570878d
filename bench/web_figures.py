#!/usr/bin/env python3
"""The page's figures in Debian's headless Chromium (make web-figures):

- load to rate question: from the start of navigation until the program
  waits at the exchange-rate question, over several loads from the server
  (the service worker passed by), and until the font has arrived; then
  from the service worker's copy, and over a 1.6 Mbit/s link;
- bytes served: every file of the page's folder, whole and gzipped (as
  make serve sends them to a browser that takes gzip);
- key to echo: from a key's event until the program has drawn its effect
  into the rows (the key is handled within that event), and until the next
  frame starts, for the keys of two conversions."""
import argparse
import gzip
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
        driver = browser.driver
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
        ready, font = [], []
        for _ in range(args.loads):
            page.load()
            ready.append(page.figures()["readyAt"])
            font.append(driver.execute_async_script(
                "var done = arguments[0]; document.fonts.ready.then(function () {"
                " done(performance.getEntriesByType('resource').filter(function (e) {"
                " return e.name.indexOf('DejaVuSansMono.ttf') >= 0; })[0].responseEnd); });"))
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 40, "downloadThroughput": 1.6e6 / 8,
            "uploadThroughput": 1.6e6 / 8})
        slow = []
        for _ in range(3):
            page.load()
            slow.append(page.figures()["readyAt"])
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": False})
        page.load()
        driver.execute_async_script(
            "var done = arguments[0]; navigator.serviceWorker.ready.then(function () { done(); });")
        kept = []
        for _ in range(args.loads):
            page.load()
            kept.append(page.figures()["readyAt"])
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
    print(f"load to rate question from the service worker's copy: {summary(kept)}")
    print(f"load to rate question at 1.6 Mbit/s: {summary(slow)}")
    total = packed = 0
    site = os.path.join(args.page, "site")
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        size, zipped = len(data), len(gzip.compress(data, compresslevel=9, mtime=0))
        print(f"  {size:>9,} bytes, {zipped:>9,} gzipped  {name}")
        total += size
        packed += zipped
    print(f"bytes served: {total:,}, {packed:,} gzipped, in {len(os.listdir(site))} files")
    print(f"typed character to echo drawn: {summary(draw)}")
    print(f"typed character to next frame: {summary(frame)} "
          f"(a frame is {frame_interval:.1f} ms here)")
    print(f"Enter to its screen drawn: {summary(enter_draw)}")
    print(f"Enter to next frame: {summary(enter_frame)}")


if __name__ == "__main__":
    main()
