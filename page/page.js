// The page's side of KALIDOR's web terminal, put in front of the program's
// script: it draws what the program presents into the 25 row elements and
// the cursor, turns key events, text typed into the page's text input (a
// phone's keyboard), its key row and pastes into the program's input,
// keeps the log of outcomes for a screen reader, and keeps the program's
// history file in localStorage.
Module.kalidor = (function () {
  "use strict";
  var HISTORY_KEY = "kalidor-history";
  var HISTORY_PATH = "/kalidor/history";  // as the program names it
  // Scan codes of the cursor and function keys the dialogue knows.
  var SCAN = {
    Home: 71, ArrowUp: 72, ArrowLeft: 75, ArrowRight: 77, End: 79, ArrowDown: 80,
    Insert: 82, Delete: 83, F1: 59
  };
  var SHIFT_TAB = 15, CTRL_LEFT = 115, CTRL_RIGHT = 116;
  // A stored history larger than the program ever writes (1,000 lines per
  // prompt of at most 255 glyphs) is no history of its.
  var HISTORY_MOST = 2 * 1024 * 1024;
  // The terminal's bound for a paste; no line takes even a part as large.
  var PASTE_MOST = 64 * 1024;
  // The log keeps the newest outcomes only, however long the page runs.
  var LOG_MOST = 50;
  // The readline keys the line editor takes; every other Ctrl key stays the
  // browser's (Ctrl-R, Ctrl-T, Ctrl-C ...).
  var CTRL = { a: 1, e: 5, k: 11, u: 21, w: 23 };

  var rows = [];
  var cursor = null;
  var notice = null;
  var told = null;      // the page's own word on the stored history
  var log = null;
  var typing = null;    // the text input
  var sent = "";        // what the text input holds that the program has
  var composing = false;
  var stopped = "";     // why the program stopped, when a fault ended it
  var queue = [];       // numbers (keys) and strings (text), oldest first
  var waiting = null;   // the program's wake-up while it waits for input
  var savedFile = null;  // the history file last copied
  var forgotten = false;  // the stored history is cleared: nothing more is copied
  var figures = { readyAt: null, keyToDraw: [], keyToFrame: [] };

  function storedHistory() {
    try {
      return window.localStorage.getItem(HISTORY_KEY);
    } catch (e) {
      return null;  // storage refused (a private window, a policy): in memory only
    }
  }

  function saveHistory() {
    try {
      window.localStorage.setItem(HISTORY_KEY, FS.readFile(HISTORY_PATH, { encoding: "utf8" }));
    } catch (e) {
      // full or refused: the lines stay in this page's memory
    }
  }

  function loadHistory(text) {
    try {
      FS.writeFile(HISTORY_PATH, text);
    } catch (e) {
      // no file: the program starts with no history, as with a missing one
    }
  }

  // What is wrong with a stored history, or null: too large to be one, or
  // lines that are no records (the program passes over those).
  function historyFault(text) {
    if (lengthBytesUTF8(text) > HISTORY_MOST)
      return "The stored history is larger than any the program writes (" +
          Math.round(lengthBytesUTF8(text) / 1024) + " KB) and is ignored; the next line " +
          "you enter replaces it.";
    var bad = text.split("\n").filter(function (line) {
      return line !== "" && line.charAt(0) !== "#" &&
          !/^[WT] [^\u0000-\u001f\ud800-\udfff]*$/.test(line.replace(/\r$/, "")
            .replace(/[\ud800-\udbff][\udc00-\udfff]/g, "x"));
    }).length;
    if (bad === 0) return null;
    return "The stored history has " + bad + (bad === 1 ? " line" : " lines") +
        " that cannot be read; they are passed over.";
  }

  Module.preRun = (Module.preRun || []).concat(function () {
    FS.mkdirTree("/kalidor");
    var text = storedHistory();
    if (text !== null) {
      var fault = historyFault(text);
      if (fault !== null) say(fault);
      if (fault === null || lengthBytesUTF8(text) <= HISTORY_MOST) loadHistory(text);
    }
    savedFile = historyFile();
  });

  // A word of the page's own, until the next key.
  function say(text) {
    told.textContent = text;
    told.hidden = false;
    tell(text);
  }

  function forgetHistory() {
    if (!window.confirm("Clear the stored history of both prompts? The page starts again."))
      return;
    try {
      window.localStorage.removeItem(HISTORY_KEY);
    } catch (e) {
      // storage refused: nothing was stored
    }
    forgotten = true;
    location.reload();
  }

  // A line of the log: the outcome's text, as the program shows it.
  function tell(text) {
    var entry = document.createElement("p");
    entry.textContent = text;
    log.appendChild(entry);
    while (log.childNodes.length > LOG_MOST) log.removeChild(log.firstChild);
    log.scrollTop = log.scrollHeight;
  }

  // Which file the history path names now: the program writes a new one and
  // renames it into place whenever it adds a line.
  function historyFile() {
    try {
      var stat = FS.stat(HISTORY_PATH);
      return stat.ino + ":" + stat.mtime.getTime() + ":" + stat.size;
    } catch (e) {
      return null;
    }
  }

  // Called at every key wait: a history file that changed since the last
  // copy is copied again.
  function keepHistory() {
    if (forgotten) return;
    var file = historyFile();
    if (file === savedFile) return;
    savedFile = file;
    saveHistory();
  }

  // Another tab of the page added lines: the next write here keeps them.
  window.addEventListener("storage", function (event) {
    if (event.key !== HISTORY_KEY || event.newValue === null) return;
    loadHistory(event.newValue);
    savedFile = historyFile();
  });

  function setUp() {
    var screen = document.getElementById("screen");
    for (var i = 0; i < 25; ++i) {
      var row = document.createElement("div");
      row.className = "row";
      screen.appendChild(row);
      rows.push(row);
    }
    cursor = document.createElement("div");
    cursor.id = "cursor";
    screen.appendChild(cursor);
    notice = document.getElementById("notice");
    told = document.getElementById("told");
    log = document.getElementById("log");
    typing = document.getElementById("typing");
    typing.addEventListener("input", onTyped);
    typing.addEventListener("compositionstart", function () { composing = true; });
    typing.addEventListener("compositionend", function () {
      composing = false;
      onTyped();
    });
    // A tap anywhere (but on the keys) gives the focus back to the text
    // input, which opens a phone's keyboard; not one that ends a selection
    // of text to copy.
    document.addEventListener("click", function (event) {
      if (event.target.closest && event.target.closest("#keys")) return;
      if (String(window.getSelection()) !== "") return;
      typing.focus();
    });
    document.querySelectorAll("#keys button").forEach(function (button) {
      // The focus, and a phone's keyboard with it, stays with the input.
      button.addEventListener("pointerdown", function (event) { event.preventDefault(); });
      button.addEventListener("click", function () {
        if (button.hasAttribute("data-forget")) forgetHistory();
        else if (button.dataset.text) give(button.dataset.text);
        else give(Number(button.dataset.key));
        typing.focus();
      });
    });
    document.addEventListener("keydown", onKey);
    document.addEventListener("paste", onPaste);
    // Keys typed while the program's script loaded, then text a phone's
    // keyboard typed into the input meanwhile.
    if (Module.stopEarlyKeys) Module.stopEarlyKeys();
    (Module.earlyKeys || []).forEach(onKey);
    onTyped();
    typing.focus();
  }

  // Text typed into the input since the last look, as what the program
  // must be given to have the same: Backspaces for what went, then what
  // came. A phone's keyboard may rewrite the word it composes; while it
  // does, the input keeps that word, else it is emptied.
  function onTyped() {
    var value = typing.value, common = 0;
    while (common < sent.length && common < value.length &&
           sent.charCodeAt(common) === value.charCodeAt(common)) ++common;
    // Never half a surrogate pair.
    if (common > 0 && /[\ud800-\udbff]/.test(value.charAt(common - 1))) --common;
    for (var gone = Array.from(sent.slice(common)).length; gone > 0; --gone) give(8);
    if (value.length > common) give(value.slice(common));
    sent = value;
    if (!composing) {
      typing.value = "";
      sent = "";
    }
  }

  // The one text a key types, or null: a single character with no Ctrl or
  // Alt (AltGr, which reports both, types characters too).
  function typedText(event) {
    var altGraph = event.getModifierState && event.getModifierState("AltGraph");
    if ((event.ctrlKey || event.altKey || event.metaKey) && !altGraph) return null;
    return Array.from(event.key).length === 1 ? event.key : null;
  }

  function inputOf(event) {
    if (event.isComposing || event.metaKey) return null;
    if (event.ctrlKey && !event.altKey) {
      // Browsers keep Ctrl-W for closing the tab: Ctrl-Backspace also
      // deletes the word before the cursor.
      if (event.key === "Backspace") return CTRL.w;
      if (event.key === "ArrowLeft") return 256 + CTRL_LEFT;
      if (event.key === "ArrowRight") return 256 + CTRL_RIGHT;
      var letter = event.key.length === 1 ? event.key.toLowerCase() : "";
      return CTRL.hasOwnProperty(letter) ? CTRL[letter] : null;
    }
    if (event.altKey && !(event.getModifierState && event.getModifierState("AltGraph")))
      return null;
    switch (event.key) {
      case "Enter": return 13;
      case "Backspace": return 8;
      case "Escape": return 27;
      case "Tab": return event.shiftKey ? 256 + SHIFT_TAB : 9;
    }
    if (SCAN.hasOwnProperty(event.key)) return 256 + SCAN[event.key];
    return typedText(event);
  }

  function onKey(event) {
    var input = inputOf(event);
    if (input === null) return;
    event.preventDefault();
    told.hidden = true;
    var start = performance.now();
    give(input);
    // With the program waiting, it has drawn the key's effect by now; the
    // next frame shows it.
    if (waiting !== null) {
      keep(figures.keyToDraw, performance.now() - start);
      requestAnimationFrame(function () { keep(figures.keyToFrame, performance.now() - start); });
    }
  }

  // The newest figures only, however long the page runs.
  function keep(list, value) {
    if (list.length >= 1000) list.shift();
    list.push(value);
  }

  function onPaste(event) {
    var text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
    event.preventDefault();
    // The rest of a huge paste could only be dropped by the line editor.
    if (text.length > PASTE_MOST) text = Array.from(text.slice(0, PASTE_MOST + 1))
        .slice(0, PASTE_MOST).join("");
    if (text) give(text);
  }

  function give(input) {
    queue.push(input);
    if (waiting !== null) deliver();
  }

  // Hands the oldest input to the waiting program; text longer than its
  // buffer goes a piece at a time, cut between characters.
  function deliver() {
    var wake = waiting.wake, size = waiting.size;
    waiting = null;
    var input = queue.shift();
    if (typeof input === "string" && lengthBytesUTF8(input) >= size) {
      var characters = Array.from(input), piece = "", bytes = 0, n = 0;
      for (; n < characters.length; ++n) {
        var length = lengthBytesUTF8(characters[n]);
        if (bytes + length >= size) break;
        bytes += length;
        piece += characters[n];
      }
      queue.unshift(characters.slice(n).join(""));
      input = piece;
    }
    wake(input);
  }

  return {
    figures: figures,
    drawRow: function (row, markup) {
      rows[row - 1].innerHTML = markup;
    },
    placeCursor: function (row, column, visible, foreground, background, glyph) {
      cursor.style.top = "calc(" + (row - 1) + "em * var(--line))";
      cursor.style.left = (column - 1) + "ch";
      cursor.className = visible ? "c" + foreground + " r" + background : "hidden";
      cursor.textContent = glyph;
      cursor.dataset.row = row;
      cursor.dataset.column = column;
    },
    offerRestart: function (shown) {
      notice.textContent = shown ? stopped + "Press Enter to start KALIDOR again." : "";
      notice.hidden = !shown;
      if (shown) tell(notice.textContent);
      stopped = "";
    },
    showStop: function (reason) {
      stopped = "KALIDOR stopped: " + reason + ". ";
    },
    tell: tell,
    nextInput: function (wake, size) {
      if (figures.readyAt === null) {
        figures.readyAt = performance.now();
        document.getElementById("status").hidden = true;
      }
      keepHistory();
      waiting = { wake: wake, size: size };
      if (queue.length > 0) deliver();
    },
    // True while the program waits for input and none is queued.
    idle: function () {
      return waiting !== null && queue.length === 0;
    },
    setUp: setUp
  };
})();

// The page loads this script after its screen element.
Module.kalidor.setUp();
