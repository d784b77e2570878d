"""The page in Debian's headless Chromium through selenium: start-up, keys,
and the 25 row elements read back with their colours. Used by the browser
test and by bench/web_figures.py. Nothing here downloads a browser or a
driver, and the browser is kept off every address but the local server."""
import os
import shutil
import signal
import subprocess
import tempfile
import time

SKIP = 77

# Keys as the page hands them to the program (and as scripted_screen takes
# them): a string is typed text, a number below 256 a character, else 256
# and a scan code.
ENTER, BACKSPACE, TAB, ESCAPE = 13, 8, 9, 27
CTRL_A, CTRL_E, CTRL_K, CTRL_U, CTRL_W = 1, 5, 11, 21, 23
HOME, UP, LEFT, RIGHT, END, DOWN, INSERT, DELETE, F1 = (256 + s for s in
                                                         (71, 72, 75, 77, 79, 80, 82, 83, 59))
CTRL_LEFT, CTRL_RIGHT = 256 + 115, 256 + 116
SHIFT_TAB = 256 + 15
# Typed as Ctrl-Backspace; the program gets Ctrl-W.
CTRL_BACKSPACE = 1000 + CTRL_W

# The PC text colours (the standard VGA palette), as CSS reports them.
PALETTE = ["#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500",
           "#aaaaaa", "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff",
           "#ffff55", "#ffffff"]


def css_colour(number):
    r, g, b = (int(PALETTE[number][i:i + 2], 16) for i in (1, 3, 5))
    return f"rgb({r}, {g}, {b})"


class Missing(Exception):
    """Something the browser tests need is not on this machine."""


def import_selenium():
    try:
        from selenium import webdriver  # noqa: F401
    except ImportError:
        raise Missing("python3-selenium is not installed for " + os.sys.executable)


def find_browser():
    chromium = os.environ.get("KALIDOR_CHROMIUM") or shutil.which("chromium") or \
        shutil.which("chromium-browser")
    driver = os.environ.get("KALIDOR_CHROMEDRIVER") or shutil.which("chromedriver")
    if not chromium:
        raise Missing("chromium is not installed")
    if not driver:
        raise Missing("chromium-driver is not installed")
    return chromium, driver


class Server:
    """make serve on a free port, for as long as the with-block lasts."""

    def __init__(self, source, page):
        self.process = subprocess.Popen(
            ["make", "-s", "-C", source, "--no-print-directory", "serve", f"WEB_BUILD={page}",
             "WEB_PORT=0"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
            start_new_session=True)
        said = ""
        for line in self.process.stdout:
            said += line
            words = [w for w in line.split() if w.startswith("http://")]
            if words:
                self.url = words[0]
                return
        self.close()
        raise RuntimeError(f"make serve did not say where it serves: {said!r}")

    def close(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
        self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Browser:
    """A headless Chromium with a profile of its own, thrown away at the end."""

    def __init__(self, width=1280, height=800):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        chromium, driver = find_browser()
        self.profile = tempfile.mkdtemp(prefix="kalidor-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        for argument in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--disable-dev-shm-usage",
                         # Only the local server can be reached.
                         "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
                         f"--user-data-dir={self.profile}", f"--window-size={width},{height}"]:
            options.add_argument(argument)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        try:
            self.driver = webdriver.Chrome(service=Service(driver), options=options)
        except Exception:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


READ_ROWS = """
return Array.from(document.querySelectorAll('#screen > .row')).map(function (row) {
  var cells = [];
  row.querySelectorAll('span').forEach(function (span) {
    var style = getComputedStyle(span);
    var back = getComputedStyle(span, '::before').backgroundColor;
    var n = Array.from(span.textContent).length;
    for (var i = 0; i < n; ++i)
      cells.push([style.color, back, style.animationName !== 'none']);
  });
  return {text: row.textContent, cells: cells};
});
"""


def phone(driver, width=390, height=844):
    """The window as a phone's: its size, its pixel density, touch."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 3, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True,
                                                                  "maxTouchPoints": 5})


def desktop(driver):
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})


def heap(driver):
    """Bytes the page holds after a full garbage collection: the JS heap
    and the array buffers outside it."""
    driver.execute_cdp_cmd("HeapProfiler.enable", {})
    for _ in range(2):
        driver.execute_cdp_cmd("HeapProfiler.collectGarbage", {})
    usage = driver.execute_cdp_cmd("Runtime.getHeapUsage", {})
    return usage["usedSize"] + usage.get("backingStorageSize", 0)


class Page:
    """The page loaded in a browser, and the keys typed since it loaded."""

    def __init__(self, browser, url):
        self.driver = browser.driver
        self.url = url
        self.keys = []

    def load(self):
        self.driver.get(self.url)
        self.keys = []
        self.wait_idle()

    def wait(self, condition, what, timeout=20):
        deadline = time.monotonic() + timeout
        while True:
            if condition():
                return
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what}\n" + self.text())
            time.sleep(0.02)

    def wait_idle(self):
        """Until the program waits for a key with none left to read."""
        self.wait(lambda: self.driver.execute_script(
            "return !!(window.Module && Module.kalidor && Module.kalidor.idle())"),
            "the program to wait for a key")

    def rows(self):
        return self.driver.execute_script(READ_ROWS)

    def text(self):
        return "\n".join(row["text"] for row in self.rows())

    def cursor(self):
        """Where the block cursor is drawn: the cell it covers exactly, if any."""
        return self.driver.execute_script("""
          var c = document.getElementById('cursor').getBoundingClientRect();
          var visible = document.getElementById('cursor').className !== 'hidden';
          var rows = document.querySelectorAll('#screen > .row');
          var screen = document.getElementById('screen').getBoundingClientRect();
          var width = screen.width / 80;
          for (var r = 0; visible && r < rows.length; ++r) {
            var row = rows[r].getBoundingClientRect();
            var column = Math.round((c.left - screen.left) / width);
            if (Math.abs(row.top - c.top) < 0.5 && Math.abs(row.height - c.height) < 0.5 &&
                Math.abs(screen.left + column * width - c.left) < 0.5 &&
                Math.abs(c.width - width) < 0.5)
              return {row: r + 1, column: column + 1, visible: true};
          }
          return {row: null, column: null, visible: visible};""")

    def figures(self):
        return self.driver.execute_script("return Module.kalidor.figures")

    def type(self, *keys):
        """Types through real key events, then waits until all are read."""
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        special = {ENTER: Keys.ENTER, BACKSPACE: Keys.BACKSPACE, TAB: Keys.TAB,
                   ESCAPE: Keys.ESCAPE, HOME: Keys.HOME, UP: Keys.ARROW_UP,
                   LEFT: Keys.ARROW_LEFT, RIGHT: Keys.ARROW_RIGHT, END: Keys.END,
                   DOWN: Keys.ARROW_DOWN, INSERT: Keys.INSERT, DELETE: Keys.DELETE,
                   F1: Keys.F1}
        arrows = {CTRL_LEFT: Keys.ARROW_LEFT, CTRL_RIGHT: Keys.ARROW_RIGHT}
        control = {CTRL_A: "a", CTRL_E: "e", CTRL_K: "k", CTRL_U: "u", CTRL_W: "w"}
        actions = ActionChains(self.driver)
        for key in keys:
            if isinstance(key, str):
                actions.send_keys(key)
            elif key in special:
                actions.send_keys(special[key])
            elif key in control:
                actions.key_down(Keys.CONTROL).send_keys(control[key]).key_up(Keys.CONTROL)
            elif key in arrows:
                actions.key_down(Keys.CONTROL).send_keys(arrows[key]).key_up(Keys.CONTROL)
            elif key == SHIFT_TAB:
                actions.key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT)
            elif key == CTRL_BACKSPACE:
                actions.key_down(Keys.CONTROL).send_keys(Keys.BACKSPACE).key_up(Keys.CONTROL)
            else:
                raise ValueError(f"no key event for {key}")
        actions.perform()
        self.keys.extend(CTRL_W if key == CTRL_BACKSPACE else key for key in keys)
        self.wait_idle()

    def insert_text(self, text, types=None):
        """Text as a phone's keyboard types it into the focused text input:
        no key events, only the input's own (Chromium's IME path)."""
        self.driver.execute_cdp_cmd("Input.insertText", {"text": text})
        self.keys.append(text if types is None else types)
        self.wait_idle()

    def compose(self, text):
        """A word a phone's keyboard is still composing (and may rewrite)."""
        self.driver.execute_cdp_cmd("Input.imeSetComposition", {
            "text": text, "selectionStart": len(text), "selectionEnd": len(text)})
        self.wait_idle()

    def status(self):
        """The page's own word on its start, or None when it is hidden."""
        return self.driver.execute_script(
            "var s = document.getElementById('status'); return s.hidden ? null : s.textContent")

    def log(self):
        """The entries of the log a screen reader hears."""
        return self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#log p')).map(function (p) {"
            " return p.textContent; })")

    def paste(self, text, types):
        """A paste as the browser delivers one, with the text on the clipboard;
        `types` is the text it should be the same as typing."""
        self.driver.execute_script("""
          var data = new DataTransfer();
          data.setData('text/plain', arguments[0]);
          document.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data,
                                                              bubbles: true, cancelable: true}));
        """, text)
        self.keys.append(types)
        self.wait_idle()
