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


def test_mixed_and_reciprocal(page, tool, out):
    # A mixed target and a reciprocal conversion, as the full screen shows them.
    page.load()
    page.type(pd.ENTER, "cls", pd.ENTER, "180 cm to ft;in", pd.ENTER,
              "30 MILES PER USGALLON to LITRES PER KILO_METRE", pd.ENTER)
    expect_same_screen(page, tool, "a mixed target and a reciprocal")
    text = page.text()
    assert "RESULT:  5 Feet 10.866 141 732 283 5   Inches;" in text, text
    assert "(reciprocal conversion)" in text, text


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
    assert page.log()[-1] == notice, page.log()[-2:]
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
        ("Backspace", True, False, False, True), ("ArrowLeft", True, False, False, True),
        ("ArrowRight", True, False, False, True),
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
    # The program's files carry the build's name, so that a copy kept for
    # offline use never mixes two builds.
    names = sorted(name[len(page.url):] for name in loaded)
    version = {name.split("?v=")[1] for name in names if "?v=" in name}
    assert len(version) == 1, names
    plain = sorted(name.split("?")[0] for name in names)
    assert set(plain) <= {"DejaVuSansMono.ttf", "kalidor.js", "kalidor.wasm",
                          "manifest.webmanifest", "icon.svg"} and \
        {"DejaVuSansMono.ttf", "kalidor.js", "kalidor.wasm"} <= set(plain), names


def test_scales_to_the_window(page, tool, out):
    page.load()
    shapes = []
    for width, height in [(1280, 800), (700, 700), (1600, 500)]:
        page.driver.set_window_size(width, height)
        rect, keys, inner = page.driver.execute_script("""
          var r = document.getElementById('screen').getBoundingClientRect();
          var k = document.getElementById('keys').getBoundingClientRect();
          return [[r.left, r.top, r.width, r.height], k.height, [innerWidth, innerHeight]];""")
        left, top, w, h = rect
        assert left >= -0.5 and top >= -0.5 and left + w <= inner[0] + 0.5 and \
            top + h + keys <= inner[1] + 0.5, f"the screen {rect} leaves the window {inner}"
        # With the key row under it, it fills the window in one direction
        # or the other.
        assert w >= inner[0] - 2 or h + keys >= inner[1] - 2, f"the screen {rect} in {inner}"
        shapes.append(w / h)
    assert max(shapes) - min(shapes) < 0.02, f"the screen changed its shape: {shapes}"


def wait_for(page, condition, what, timeout=20):
    page.wait(condition, what, timeout)


def test_blocked_starts_say_why(page, tool, out):
    # Opened from a file: the browser will not let the page load its program.
    site = os.path.join(page.page_folder, "site", "index.html")
    page.driver.get("file://" + os.path.abspath(site))
    wait_for(page, lambda: page.status() and "make serve" in page.status(),
             "the message of a start from a file")
    assert "from a file" in page.status(), page.status()
    # The program's files do not arrive (the service worker's copy is passed
    # by, as on a first visit).
    driver = page.driver
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
    try:
        for blocked, named in [("*kalidor.wasm*", "kalidor.wasm"), ("*kalidor.js*", "kalidor.js")]:
            driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": [blocked]})
            driver.get(page.url)
            wait_for(page, lambda: page.status() and "did not arrive" in page.status(),
                     f"the message of a start without {named}")
            assert named in page.status() and "could not start" in page.status(), page.status()
    finally:
        driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
        driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": False})
    noscript = driver.execute_script(
        "return document.querySelector('noscript').textContent")
    assert "needs JavaScript" in noscript, noscript
    # A browser without WebAssembly (or with it switched off).
    script = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                    {"source": "delete window.WebAssembly;"})
    try:
        driver.get(page.url)
        wait_for(page, lambda: page.status() and "does not run WebAssembly" in page.status(),
                 "the message of a browser without WebAssembly")
    finally:
        driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                               {"identifier": script["identifier"]})
    # A start that works says nothing once the program waits.
    page.load()
    assert page.status() is None, page.status()


def test_slow_link_keeps_early_keys(page, tool, out):
    # At 1.6 Mbit/s the loading line shows from the first paint, and keys
    # typed before the program runs are all honoured, in order.
    driver = page.driver
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": False, "latency": 40, "downloadThroughput": 1.6e6 / 8,
        "uploadThroughput": 1.6e6 / 8})
    try:
        driver.execute_cdp_cmd("Page.navigate", {"url": page.url})
        wait_for(page, lambda: driver.execute_script(
            "return document.readyState !== 'loading' && !!document.getElementById('status')")
            and page.status() is not None, "the loading line")
        assert "Loading" in page.status(), page.status()
        page.keys = []
        assert not driver.execute_script("return !!(window.Module && Module.kalidor && "
                                         "Module.kalidor.figures.readyAt)"), "started too soon"
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        ActionChains(driver).send_keys(Keys.ENTER, "5 FEET", Keys.ENTER, "INCHES",
                                       Keys.ENTER).perform()
        page.keys = [pd.ENTER, "5 FEET", pd.ENTER, "INCHES", pd.ENTER]
        early = driver.execute_script("return !(window.Module && Module.kalidor && "
                                      "Module.kalidor.figures.readyAt)")
        page.wait_idle()
        ready = page.figures()["readyAt"]
        print(f"     load to the rate question at 1.6 Mbit/s: {ready:.0f} ms")
    finally:
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": False})
    assert early, "the keys were typed after the start, not before it"
    expect_same_screen(page, tool, "keys typed while the page loaded")
    assert "RESULT:  60. Inches" in page.text(), page.text()


def test_typing_into_the_text_input(page, tool, out):
    # A phone's keyboard: text arrives as input events into the focused
    # text input, with no key events; a word being composed may be rewritten.
    page.load()
    assert page.driver.execute_script("return document.activeElement.id") == "typing"
    label = page.driver.execute_script(
        "return document.getElementById('typing').getAttribute('aria-label')")
    assert label, "the text input has no label"
    page.type(pd.ENTER)
    page.insert_text("62 MILES PER ")
    page.compose("HOUT")
    page.compose("HO")  # rewritten: two Backspaces
    page.insert_text("HOUR")  # the word as it ends up
    expect_same_screen(page, tool, "a line typed into the text input")
    assert page.driver.execute_script("return document.getElementById('typing').value") == ""
    page.type(pd.ENTER)
    page.insert_text("KILO_METRES PER HOUR")
    page.type(pd.ENTER)
    expect_same_screen(page, tool, "a conversion typed into the text input")
    assert "RESULT:  99.779 328   KiloMetres PER Hour;" in page.text(), page.text()


def test_the_key_row(page, tool, out):
    # The keys a phone lacks, each as its key; the focus stays in the input.
    page.load()
    pd.phone(page.driver)
    try:
        page.load()
        visible = page.driver.execute_script("""
          var keys = document.getElementById('keys').getBoundingClientRect();
          var screen = document.getElementById('screen').getBoundingClientRect();
          return [keys.height > 0, keys.top >= screen.bottom - 0.5, screen.width, innerWidth];""")
        assert visible[0] and visible[1], f"the key row is not below the screen: {visible}"
        assert abs(visible[2] - visible[3]) < 2, f"the screen does not fit the width: {visible}"

        def press(label):
            page.driver.find_element("css selector", f"#keys button[aria-label='{label}']").click()
            page.wait_idle()

        page.type(pd.ENTER, "1 MET")
        press("Tab")
        page.keys.append(pd.TAB)
        press("Tab")
        page.keys.append(pd.TAB)
        expect_same_screen(page, tool, "Tab from the key row")
        page.type(pd.ENTER, "FEET", pd.ENTER)
        press("Up")
        page.keys.append(pd.UP)
        expect_same_screen(page, tool, "Up from the key row")
        press("Escape")
        page.keys.append(pd.ESCAPE)
        expect_same_screen(page, tool, "Escape from the key row")
        assert page.driver.execute_script("return document.activeElement.id") == "typing"
        page.type(pd.ENTER)
        page.load()
        page.type(pd.ENTER)
        press("Help key, question mark")
        page.keys.append("?")
        page.type(pd.ENTER)
        assert "VALID UNITS (A - G)" in page.text(), page.text()
    finally:
        pd.desktop(page.driver)


def test_the_log_tells_each_outcome(page, tool, out):
    page.load()
    log = page.driver.find_element("id", "log")
    assert log.get_attribute("role") == "log" and log.get_attribute("aria-live") == "polite"
    screen = page.driver.find_element("id", "screen")
    assert screen.get_attribute("role") == "img" and screen.get_attribute("aria-label")
    page.type(pd.ENTER)
    before = len(page.log())
    page.type("62 MILES PER HOUR", pd.ENTER, "KILO_METRES PER HOUR", pd.ENTER)
    told = "\n".join(page.log()[before:])
    for text in ["62 Miles PER Hour", "CONVERT TO?",
                 "RESULT: 99.779 328 KiloMetres PER Hour;",
                 "or: 9.977 933 E+01 KiloMetres PER Hour, (Single Precision);",
                 "x: 99.779328 KiloMetres PER Hour, (RAW answer!).", "CONVERT WHAT?"]:
        assert text in told, f"{text!r} not told:\n{told}"
    # Typed keys are not read back, and no box drawing is read at all.
    assert "62 MILES PER HOUR" not in told and "KILO_METRES" not in told, told
    drawing = [c for c in told if 0x2500 <= ord(c) <= 0x259F]
    assert not drawing, f"box drawing in the log: {drawing}"
    before = len(page.log())
    page.type("1 FOOT", pd.ENTER, "KG", pd.ENTER)
    told = "\n".join(page.log()[before:])
    assert "DISTANCE Dimension incompatibility" in told, told
    before = len(page.log())
    page.type("?", pd.ENTER)
    told = page.log()[before:]
    assert told and told[0].startswith("Page 1 of 3. VALID UNITS (A - G)"), told
    assert len("\n".join(told).split("\n")) <= 2, f"a help page is told by its title: {told}"


def test_ctrl_left_and_right_move_by_words(page, tool, out):
    page.load()
    page.type(pd.ENTER, "2 FOOT PER SECOND", pd.CTRL_LEFT, pd.CTRL_LEFT, "KILO_",
              pd.CTRL_RIGHT, "X")
    expect_same_screen(page, tool, "Ctrl-Left and Ctrl-Right")
    assert "2 FOOT KILO_PERX SECOND" in page.text(), page.text()


def test_the_cursor_shows_its_character(page, tool, out):
    page.load()
    page.type(pd.ENTER, "ABC", pd.HOME)
    expect_same_screen(page, tool, "the cursor on a character")
    cursor = page.driver.execute_script("""
      var c = document.getElementById('cursor'), style = getComputedStyle(c);
      return [c.textContent, style.color, style.backgroundColor];""")
    # Reverse: the yellow-on-blue "A" is drawn blue on yellow.
    assert cursor == ["A", pd.css_colour(1), pd.css_colour(14)], cursor


def test_heap_stays_over_a_thousand_conversions(page, tool, out):
    page.driver.execute_script("localStorage.clear()")
    page.load()
    page.type(pd.ENTER, "1 FOOT PER SECOND", pd.ENTER, "INCHES PER MINUTE", pd.ENTER)
    driver = page.driver
    driver.set_script_timeout(300)
    run = """
      var done = arguments[arguments.length - 1], n = arguments[0], first = arguments[1], i = 0;
      function key(k) {
        document.dispatchEvent(new KeyboardEvent('keydown', {key: k, bubbles: true,
                                                             cancelable: true}));
      }
      function paste(text) {
        var data = new DataTransfer();
        data.setData('text/plain', text);
        document.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data,
                                                            bubbles: true, cancelable: true}));
      }
      function step() {
        if (!Module.kalidor.idle()) { setTimeout(step, 0); return; }
        if (i === n) { done(document.getElementById('screen').textContent); return; }
        // Every line new, so that every conversion rewrites the history.
        paste((first + i) + ' FOOT PER SECOND'); key('Enter');
        paste('INCHES PER MINUTE'); key('Enter');
        ++i;
        setTimeout(step, 0);
      }
      step();"""
    driver.execute_async_script(run, 50, 1)  # everything a run makes once is made
    before = pd.heap(driver)
    driver.execute_async_script(run, 1000, 100)
    after = pd.heap(driver)
    assert "RESULT:   791,280. Inches PER Minute" in page.text(), page.text()
    stored = driver.execute_script("return localStorage.getItem('kalidor-history')")
    assert "W 1099 FOOT PER SECOND\n" in stored, stored[-200:]
    print(f"     heap before {before / 1e6:.2f} MB, after 1,000 conversions {after / 1e6:.2f} MB")
    assert after - before < 2e6, f"the heap grew from {before:,} to {after:,} bytes"


def test_stored_history_faults(page, tool, out):
    # Too large to be a history: ignored, said so, the page starts.
    page.driver.execute_script(
        "localStorage.setItem('kalidor-history', 'W ' + 'x'.repeat(3 * 1024 * 1024) + '\\n')")
    page.load()
    told = page.driver.execute_script("var t = document.getElementById('told');"
                                      "return t.hidden ? null : t.textContent")
    assert told and "larger" in told, told
    assert "Input Exchange Rate" in page.text(), page.text()
    page.type(pd.ENTER, pd.UP)
    assert page.driver.execute_script("return document.getElementById('told').hidden")
    assert "xxxx" not in page.text(), "the oversized history was loaded"
    # Unreadable lines: said so, and the good ones are still recalled.
    page.driver.execute_script(
        "localStorage.setItem('kalidor-history', 'garbage\\nW 5 FEET\\nT \\ud800\\n')")
    page.load()
    told = page.driver.execute_script("return document.getElementById('told').textContent")
    assert "2 lines" in told, told
    page.type(pd.ENTER, pd.UP)
    assert any(row.startswith("5 FEET ") for row in page.text().split("\n")), page.text()


def test_a_huge_paste_is_cut(page, tool, out):
    page.load()
    page.type(pd.ENTER)
    page.paste("7" * 100 * 1024, "7" * 255)
    expect_same_screen(page, tool, "a paste of 100 KB")
    page.type(pd.ENTER, pd.ENTER)
    expect_same_screen(page, tool, "after the paste of 100 KB")


def test_clearing_the_history(page, tool, out):
    page.load()
    page.type(pd.ENTER, "3 YARDS", pd.ENTER)
    assert "W 3 YARDS" in page.driver.execute_script(
        "return localStorage.getItem('kalidor-history')")
    page.driver.find_element("css selector", "#keys button[data-forget]").click()
    page.driver.switch_to.alert.accept()
    page.wait_idle()
    assert page.driver.execute_script("return localStorage.getItem('kalidor-history')") is None
    page.keys = []
    page.type(pd.ENTER, pd.UP)
    assert "3 YARDS" not in page.text(), page.text()


def test_only_the_site_is_served(page, tool, out):
    import urllib.error
    import urllib.request
    site = os.path.join(page.page_folder, "site")
    for path in ["CMakeCache.txt", "build.ninja", "src/", "site/index.html", "../CMakeCache.txt",
                 "%2e%2e/CMakeCache.txt"]:
        try:
            with urllib.request.urlopen(page.url + path) as answer:
                raise AssertionError(f"/{path} is served ({answer.status})")
        except urllib.error.HTTPError as error:
            assert error.code == 404, f"/{path}: {error.code}"
    # Every file of the site, gzipped where the browser takes it; the page
    # is well under 500 KB so.
    total = 0
    for name in sorted(os.listdir(site)):
        request = urllib.request.Request(page.url + name, headers={"Accept-Encoding": "gzip"})
        with urllib.request.urlopen(request) as answer:
            body = answer.read()
            assert answer.headers["Content-Encoding"] == "gzip", name
            import gzip
            with open(os.path.join(site, name), "rb") as f:
                assert gzip.decompress(body) == f.read(), name
            total += len(body)
    print(f"     the site's files, gzipped: {total:,} bytes")
    assert total < 500 * 1024, total


def test_the_font_holds_the_screens_glyphs(page, tool, out):
    try:
        from fontTools.ttLib import TTFont
    except ImportError:
        print("     (fonttools is not installed: the font is not looked into)")
        return
    font = TTFont(os.path.join(page.page_folder, "site", "DejaVuSansMono.ttf"))
    have = set(font.getBestCmap())
    # Code page 437 as Python's codec reads it, for the printable codes;
    # the glyphs of the control codes, as the PC shows them.
    wanted = {ord(bytes([b]).decode("cp437")) for b in range(0x20, 0x100) if b != 0x7F}
    wanted |= {ord(c) for c in "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂"}
    missing = sorted(hex(cp) for cp in wanted - have)
    assert not missing, f"glyphs missing from the font: {missing}"
    # Cut down to those: the whole font has some 3,300.
    assert len(font.getGlyphOrder()) < 300, len(font.getGlyphOrder())


def test_offline_after_one_visit(page, tool, out):
    # A server of its own: the page at its address works once it is gone.
    driver = page.driver
    with pd.Server(page.source, page.page_folder) as server:
        offline = pd.Page(page, server.url)
        offline.load()
        driver.set_script_timeout(30)
        driver.execute_async_script("""
          var done = arguments[0];
          navigator.serviceWorker.ready.then(function () { done(); });""")
        offline.wait(lambda: driver.execute_script(
            "return !!navigator.serviceWorker.controller"), "the service worker to take charge")
        errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        assert errors["installabilityErrors"] == [], errors
    offline.load()  # the server is gone
    assert "Input Exchange Rate" in offline.text(), offline.text()
    offline.type(pd.ENTER, "62 MILES PER HOUR", pd.ENTER, "KILO_METRES PER HOUR", pd.ENTER)
    assert "RESULT:  99.779 328   KiloMetres PER Hour;" in offline.text(), offline.text()


def test_phone_screenshot(page, tool, out):
    pd.phone(page.driver)
    try:
        page.load()
        page.type(pd.ENTER)
        page.insert_text("62 MILES PER HOUR")
        page.type(pd.ENTER)
        page.insert_text("KILO_METRES PER HOUR")
        page.type(pd.ENTER)
        # The result, readable: in the log under the keys, at 16 px.
        shown = page.driver.execute_script("""
          var log = document.getElementById('log'), r = log.getBoundingClientRect();
          var keys = document.getElementById('keys').getBoundingClientRect();
          return [r.top >= keys.bottom - 0.5, r.height, parseFloat(getComputedStyle(log).fontSize),
                  log.innerText];""")
        assert shown[0] and shown[1] > 100 and shown[2] >= 14, shown[:3]
        assert "RESULT: 99.779 328 KiloMetres PER Hour;" in shown[3], shown[3]
        for path in [os.path.join(out, "web-390x844.png"), page.screenshot_path]:
            if path:
                page.driver.save_screenshot(path)
    finally:
        pd.desktop(page.driver)


TESTS = [test_conversion, test_history_after_reload, test_history_limits_and_two_tabs,
         test_editing_keys, test_help_ring,
         test_question, test_numbers_and_the_error_trap, test_everyday_input,
         test_mixed_and_reciprocal, test_paste, test_exit_and_restart,
         test_keys_left_to_the_browser, test_nothing_from_the_network, test_scales_to_the_window,
         test_blocked_starts_say_why, test_slow_link_keeps_early_keys,
         test_typing_into_the_text_input, test_the_key_row, test_the_log_tells_each_outcome,
         test_ctrl_left_and_right_move_by_words, test_the_cursor_shows_its_character,
         test_heap_stays_over_a_thousand_conversions, test_stored_history_faults,
         test_a_huge_paste_is_cut, test_clearing_the_history, test_only_the_site_is_served,
         test_the_font_holds_the_screens_glyphs, test_phone_screenshot,
         test_offline_after_one_visit]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--scripted", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--screenshot", help="where to save the phone's screenshot too")
    parser.add_argument("--only", help="run only the tests whose names hold this")
    args = parser.parse_args()
    try:
        pd.import_selenium()
        pd.find_browser()
        for name in ("index.html", "kalidor.js", "kalidor.wasm"):
            if not os.path.exists(os.path.join(args.page, "site", name)):
                raise pd.Missing(f"no {name} in {args.page}/site (make web; emscripten installed?)")
    except pd.Missing as missing:
        print(f"SKIPPED: {missing}")
        return pd.SKIP
    failed = 0
    with pd.Server(args.source, args.page) as server, pd.Browser() as browser:
        page = pd.Page(browser, server.url)
        page.source, page.page_folder, page.screenshot_path = \
            args.source, args.page, args.screenshot
        for test in TESTS:
            if args.only and args.only not in test.__name__:
                continue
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
