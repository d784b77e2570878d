// The page's side of KALIDOR's web terminal, put in front of the program's
// script: it draws what the program presents into the 25 row elements and
// the cursor, turns key events and pastes into the program's input, and
// keeps the program's history file in localStorage.
Module.kalidor = (function () {
  "use strict";
  var HISTORY_KEY = "kalidor-history";
  var HISTORY_PATH = "/kalidor/history";  // as the program names it
  // Scan codes of the cursor and function keys the dialogue knows.
  var SCAN = {
    Home: 71, ArrowUp: 72, ArrowLeft: 75, ArrowRight: 77, End: 79, ArrowDown: 80,
    Insert: 82, Delete: 83, F1: 59
  };
  var SHIFT_TAB = 15;
  // The readline keys the line editor takes; every other Ctrl key stays the
  // browser's (Ctrl-R, Ctrl-T, Ctrl-C ...).
  var CTRL = { a: 1, e: 5, k: 11, u: 21, w: 23 };

  var rows = [];
  var cursor = null;
  var notice = null;
  var stopped = "";     // why the program stopped, when a fault ended it
  var queue = [];       // numbers (keys) and strings (text), oldest first
  var waiting = null;   // the program's wake-up while it waits for input
  var savedFile = null;  // the history file last copied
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

  Module.preRun = (Module.preRun || []).concat(function () {
    FS.mkdirTree("/kalidor");
    var text = storedHistory();
    if (text !== null) loadHistory(text);
    savedFile = historyFile();
  });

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
    document.addEventListener("keydown", onKey);
    document.addEventListener("paste", onPaste);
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
    placeCursor: function (row, column, visible, foreground) {
      cursor.style.top = "calc(" + (row - 1) + "em * var(--line))";
      cursor.style.left = (column - 1) + "ch";
      cursor.className = visible ? "c" + foreground : "hidden";
      cursor.dataset.row = row;
      cursor.dataset.column = column;
    },
    offerRestart: function (shown) {
      notice.textContent = shown ? stopped + "Press Enter to start KALIDOR again." : "";
      notice.hidden = !shown;
      stopped = "";
    },
    showStop: function (reason) {
      stopped = "KALIDOR stopped: " + reason + ". ";
    },
    nextInput: function (wake, size) {
      if (figures.readyAt === null) figures.readyAt = performance.now();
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
