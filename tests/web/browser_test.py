#!/usr/bin/env python3
"""The page (make web) served by make serve, in Debian's headless Chromium.

Its 25 row elements -- texts, and colours read from their styles -- must be
the rows the scripted terminal gives for the same keys (scripted_screen).
Exits 77 (skipped) when chromium, chromium-driver, python3-selenium or the
built page is missing."""
import argparse
import json
import os
import subprocess
import sys
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

# Debian's selenium is installed for Debian's python3, which may not be the
# first python3 on PATH.
try:
    import selenium  # noqa: F401
except ImportError:
    if os.path.exists("/usr/bin/python3") and not os.environ.get("KALIDOR_REEXEC"):
        os.environ["KALIDOR_REEXEC"] = "1"
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)

import page_driver as pd  # noqa: E402


def scripted(tool, keys):
    """The screen of the scripted terminal after the keys."""
    args = [tool] + [f"t:{k}" if isinstance(k, str) else f"k:{k}" for k in keys]
    return json.loads(subprocess.run(args, check=True, capture_output=True, text=True).stdout)


def expect_same_screen(page, tool, what):
    """The page's rows and cursor are the scripted terminal's, cell by cell."""
    expected = scripted(tool, page.keys)
    rows = page.rows()
    problems = []
    if len(rows) != 25:
        problems.append(f"{len(rows)} row elements, not 25")
    for number, (got, want) in enumerate(zip(rows, expected["rows"]), start=1):
        if got["text"] != want["text"]:
            problems.append(f"row {number}:\n  page     |{got['text']}|\n"
                            f"  scripted |{want['text']}|")
            continue
        for column, (cell, fg, bg) in enumerate(zip(got["cells"], want["fg"], want["bg"]),
                                                start=1):
            colours = [pd.css_colour(fg % 16), pd.css_colour(bg), fg >= 16]
            if cell != colours:
                problems.append(f"row {number} column {column} ({want['text'][column - 1]!r}): "
                                f"page {cell}, scripted {colours}")
                break
        if len(got["cells"]) != 80:
            problems.append(f"row {number} has {len(got['cells'])} cells")
    cursor, drawn = expected["cursor"], page.cursor()
    if drawn["visible"] != cursor["visible"] or \
            (cursor["visible"] and drawn != cursor):
        problems.append(f"cursor: page {drawn}, scripted {cursor}")
    if problems:
        raise AssertionError(f"{what}: the page differs from the scripted terminal\n" +
                             "\n".join(problems[:12]))
    return expected


def test_conversion(page, tool, out):
    page.load()
    assert "Input Exchange Rate" in page.text(), "no rate question"
    expect_same_screen(page, tool, "the rate question")
    page.type(pd.ENTER, "62 MILES PER HOUR", pd.ENTER)
    assert " CONVERT TO?" in page.text()
    page.type("KILO_METRES PER HOUR", pd.ENTER)
    expect_same_screen(page, tool, "62 MILES PER HOUR to KILO_METRES PER HOUR")
    assert "RESULT:  99.779 328   KiloMetres PER Hour;" in page.text(), page.text()
    page.driver.save_screenshot(os.path.join(out, "web-result.png"))


def test_everyday_input(page, tool, out):
    # The one reader, in the page as on the screen: temperatures with a
    # target, symbols in their case, the US gallon, a decimal comma.
    page.load()
    page.type(pd.ENTER, "cls", pd.ENTER, "350 F to C", pd.ENTER, "30 C in F", pd.ENTER)
    expect_same_screen(page, tool, "temperatures with a target")
    assert "+176.6667± °C" in page.text() and "+86.0000± °F" in page.text(), page.text()
    page.type("cls", pd.ENTER, "5 ms to us", pd.ENTER, "1 gallon to pints", pd.ENTER,
              "1,5 FEET", pd.ENTER)
    expect_same_screen(page, tool, "symbols, the gallon and a comma")
    text = page.text()
    assert "5,000. MicroSeconds" in text and "8. UsPints" in text, text
    assert "write `1.5'" in text, text


def test_history_after_reload(page, tool, out):
    # Continues from the conversion: its two lines are in localStorage.
    stored = page.driver.execute_script("return localStorage.getItem('kalidor-history')")
    assert "W 62 MILES PER HOUR\n" in stored and "T KILO_METRES PER HOUR\n" in stored, stored
    page.load()
    page.type(pd.ENTER, pd.UP)
    assert page.text().count("62 MILES PER HOUR") == 1, page.text()
    page.type(pd.ENTER, pd.UP)
    assert "KILO_METRES PER HOUR" in page.text(), page.text()
    # A corrupt entry is passed over like a bad history file: what it holds
    # of good records is still recalled.
    page.driver.execute_script(
        "localStorage.setItem('kalidor-history', 'garbage\\n\\u0000W\\nW 5 FEET\\nT \\ud800\\n')")
    page.load()
    page.type(pd.ENTER, pd.UP)
    entry = page.text().split("\n")
    assert any(row.startswith("5 FEET ") for row in entry), page.text()


def stored_lines(page, mark):
    stored = page.driver.execute_script("return localStorage.getItem('kalidor-history')") or ""
    return [line[2:] for line in stored.split("\n") if line.startswith(mark + " ")]


def test_history_limits_and_two_tabs(page, tool, out):
    # The history file's limit holds in storage: the oldest lines go.
    page.driver.execute_script(
        "var t = ''; for (var i = 0; i < 1005; ++i) t += 'W ' + i + ' FEET\\n';"
        "localStorage.setItem('kalidor-history', t);")
    page.load()
    page.type(pd.ENTER, "7 INCHES", pd.ENTER)
    what = stored_lines(page, "W")
    assert len(what) == 1000 and what[0] == "6 FEET" and what[-1] == "7 INCHES", \
        (len(what), what[:2], what[-2:])
    # A line typed in another tab is kept when this one adds its own.
    first = page.driver.current_window_handle
    page.driver.switch_to.new_window("tab")
    other = pd.Page(page, page.url)  # the same browser, in the new tab
    other.load()
    other.type(pd.ENTER, "8 YARDS", pd.ENTER)
    page.driver.close()
    page.driver.switch_to.window(first)
    page.type("FEET", pd.ENTER, "9 MILES", pd.ENTER)
    what = stored_lines(page, "W")
    assert what[-3:] == ["7 INCHES", "8 YARDS", "9 MILES"], what[-3:]


def test_editing_keys(page, tool, out):
    page.driver.execute_script("localStorage.clear()")
    page.load()
    page.type(pd.ENTER, "2 FOOT PER SECXND", pd.LEFT, pd.LEFT, pd.BACKSPACE, "O",
              pd.HOME, pd.DELETE, "3", pd.END, pd.CTRL_W, "MINUTE", pd.CTRL_A, pd.RIGHT,
              pd.INSERT, "5", pd.INSERT, pd.CTRL_E, " X", pd.BACKSPACE, pd.BACKSPACE)
    expect_same_screen(page, tool, "the line editor's keys")
    page.type(pd.CTRL_A, pd.CTRL_K, "4 KILO_GR", pd.TAB)
    expect_same_screen(page, tool, "Tab")
    page.type(pd.CTRL_U, "1 MET", pd.TAB, pd.TAB, pd.SHIFT_TAB)
    expect_same_screen(page, tool, "Tab and Shift-Tab")
    page.type(pd.CTRL_U, "1 FOOT SQUARE", pd.CTRL_BACKSPACE, pd.ENTER, pd.F1, "INCH", pd.ENTER)
    expect_same_screen(page, tool, "F1 and a second conversion")


def test_help_ring(page, tool, out):
    page.load()
    page.type(pd.ENTER, "?", pd.ENTER)
    expect_same_screen(page, tool, "the help ring's first page")
    assert "VALID UNITS (A - G)" in page.text(), page.text()
    page.type(pd.ENTER)
    expect_same_screen(page, tool, "the help ring's second page")
    page.type("x")
    expect_same_screen(page, tool, "the dialogue after help")
    assert "CONVERT WHAT?" in page.text()


def test_question(page, tool, out):
    page.load()
    page.type(pd.ENTER, "1 BARREL", pd.ENTER)
    expect_same_screen(page, tool, "the BARREL question")
    assert "(C│K│U│D│B) ? U" in page.text(), page.text()
    before = page.text()
    page.type("k")  # one key, no Enter, not echoed
    expect_same_screen(page, tool, "the question's key")
    assert page.text() != before and " CONVERT TO?" in page.text()


def test_numbers_and_the_error_trap(page, tool, out):
    # The page's number texts come from the C library's path, the scripted
    # terminal's from the standard library's: tiny, huge and long numbers,
    # a temperature and a fault the error trap catches, all the same.
    page.load()
    page.type(pd.ENTER, "0.000012345678901234567 FEET", pd.ENTER, "INCH", pd.ENTER,
              "6.02D23*7 GRAMS", pd.ENTER, "TON", pd.ENTER)
    expect_same_screen(page, tool, "small and large numbers")
    page.type("-40.5 C", pd.ENTER, "1 KILO_WATT_HOUR", pd.ENTER, "BTU", pd.ENTER)
    expect_same_screen(page, tool, "a temperature and energy")
    page.type("1E300*1E300 FEET", pd.ENTER)
    expect_same_screen(page, tool, "the error trap")
    assert "OVERFLOW or DIVIDE BY ZERO" in page.text(), page.text()
    page.type("x", "=", pd.ENTER)
    expect_same_screen(page, tool, "after the error trap")


def test_paste(page, tool, out):
    page.load()
    page.type(pd.ENTER)
    # The line end of a paste is a blank: the "/" that would end the program
    # is text, and the line waits for Enter.
    page.paste("1 FOOT\n/", "1 FOOT /")
    expect_same_screen(page, tool, "a paste")
    # A long paste arrives in pieces; the line editor keeps its first 255
    # characters, as it does of typed keys.
    page.paste("\r\n" + "█" * 2000, " " + "█" * 2000)
    expect_same_screen(page, tool, "a long paste")

def test_exit_and_restart(page, tool, out):
    page.load()
    page.type(pd.ENTER, "/", pd.ENTER)
    expected = expect_same_screen(page, tool, "the exit page")
    assert expected["ended"], "the scripted program did not end"
    notice = page.driver.execute_script(
        "var n = document.getElementById('notice'); return n.hidden ? null : n.textContent")
    assert notice and "Enter" in notice, notice
    page.type("x")
    expect_same_screen(page, tool, "the exit page after another key")
    page.type(pd.ENTER)
    page.keys = []
    assert "Input Exchange Rate" in page.text(), page.text()
    expect_same_screen(page, tool, "the start after Enter")
    assert page.driver.execute_script("return document.getElementById('notice').hidden")


KEYS_LEFT = """
var results = [];
arguments[0].forEach(function (k) {
  var event = new KeyboardEvent('keydown', {key: k[0], ctrlKey: k[1], altKey: k[2],
                                            shiftKey: k[3], bubbles: true, cancelable: true});
  document.dispatchEvent(event);
  results.push(event.defaultPrevented);
});
return results;
"""


def test_keys_left_to_the_browser(page, tool, out):
    page.load()
    cases = [  # key, ctrl, alt, shift, taken by the program
        ("r", True, False, False, False), ("t", True, False, False, False),
        ("c", True, False, False, False), ("v", True, False, False, False),
        ("F5", False, False, False, False), ("ArrowLeft", False, True, False, False),
        ("F12", False, False, False, False), ("PageDown", False, False, False, False),
        ("a", True, False, False, True), ("W", True, False, True, True),
        ("x", False, False, False, True), ("Enter", False, False, False, True),
        ("F1", False, False, False, True), ("Tab", False, False, True, True),
        ("Shift", False, False, True, False), ("Dead", False, False, False, False),
        ("Backspace", True, False, False, True),
    ]
    taken = page.driver.execute_script(KEYS_LEFT, [list(c[:4]) for c in cases])
    wrong = [c[:4] for c, t in zip(cases, taken) if t != c[4]]
    assert not wrong, f"keys taken or left wrongly: {wrong}"


def test_nothing_from_the_network(page, tool, out):
    page.load()
    loaded = page.driver.execute_script(
        "return performance.getEntriesByType('resource').map(function (e) { return e.name; })")
    foreign = [name for name in loaded if not name.startswith(page.url)]
    assert not foreign, f"loaded from elsewhere: {foreign}"
    names = sorted(name[len(page.url):] for name in loaded)
    assert names == ["DejaVuSansMono.ttf", "kalidor.js", "kalidor.wasm"], names


def test_scales_to_the_window(page, tool, out):
    page.load()
    shapes = []
    for width, height in [(1280, 800), (700, 700), (1600, 500)]:
        page.driver.set_window_size(width, height)
        rect, inner = page.driver.execute_script("""
          var r = document.getElementById('screen').getBoundingClientRect();
          return [[r.left, r.top, r.width, r.height], [innerWidth, innerHeight]];""")
        left, top, w, h = rect
        assert left >= -0.5 and top >= -0.5 and left + w <= inner[0] + 0.5 and \
            top + h <= inner[1] + 0.5, f"the screen {rect} leaves the window {inner}"
        # It fills the window in one direction or the other.
        assert w >= inner[0] - 2 or h >= inner[1] - 2, f"the screen {rect} in {inner}"
        shapes.append(w / h)
    assert max(shapes) - min(shapes) < 0.02, f"the screen changed its shape: {shapes}"


TESTS = [test_conversion, test_history_after_reload, test_history_limits_and_two_tabs,
         test_editing_keys, test_help_ring,
         test_question, test_numbers_and_the_error_trap, test_everyday_input, test_paste, test_exit_and_restart,
         test_keys_left_to_the_browser, test_nothing_from_the_network, test_scales_to_the_window]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--scripted", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    try:
        pd.import_selenium()
        pd.find_browser()
        for name in ("index.html", "kalidor.js", "kalidor.wasm"):
            if not os.path.exists(os.path.join(args.page, name)):
                raise pd.Missing(f"no {name} in {args.page} (make web; emscripten installed?)")
    except pd.Missing as missing:
        print(f"SKIPPED: {missing}")
        return pd.SKIP
    failed = 0
    with pd.Server(args.source, args.page) as server, pd.Browser() as browser:
        page = pd.Page(browser, server.url)
        for test in TESTS:
            try:
                test(page, args.scripted, args.out)
                print(f"ok   {test.__name__}")
            except Exception:
                failed += 1
                print(f"FAIL {test.__name__}\n{traceback.format_exc()}")
        figures = page.figures()
    print(f"figures of the last page: {json.dumps(figures)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
