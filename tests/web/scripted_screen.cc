// The screen the dialogue shows after the given keys, on the scripted
// terminal: what the browser test expects the page's rows to show. Each
// argument is "t:TEXT", typed key by key (UTF-8 glyphs), or "k:N", one key
// as the page numbers them (below 256 a character, else 256 and a scan
// code). Prints JSON: the 25 rows with their text and the foreground and
// background of every cell, and the cursor.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.h"
#include "base/cp437.h"
#include "console/screen.h"
#include "console/scripted_terminal.h"
#include "dialogue/program.h"

namespace {

std::string Quoted(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  console::ScriptedTerminal terminal;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.substr(0, 2) == "t:") {
      terminal.Type(base::FromUtf8(arg.substr(2)));
    } else if (arg.substr(0, 2) == "k:") {
      const int key = std::atoi(argv[i] + 2);
      terminal.Press(key >= 256 ? console::key::Extended(key - 256)
                                : std::string(1, static_cast<char>(key)));
    } else {
      std::fprintf(stderr, "scripted_screen: not a key: %s\n", argv[i]);
      return 2;
    }
  }
  console::Screen screen;
  console::Console console(screen, terminal);
  bool ended = false;
  try {
    dialogue::RunProgram(console);
    ended = true;
  } catch (const console::InputEnded&) {
    // waiting for a key the script does not have: the screen as it stands
  }
  std::string out = "{\"ended\": ";
  out += ended ? "true" : "false";
  out += ", \"rows\": [";
  for (int row = 1; row <= console::kRows; ++row) {
    out += row > 1 ? ",\n" : "\n";
    std::string foregrounds, backgrounds;
    for (int column = 1; column <= console::kColumns; ++column) {
      const console::Cell cell = screen.At(row, column);
      if (column > 1) foregrounds += ',', backgrounds += ',';
      foregrounds += std::to_string(cell.foreground);
      backgrounds += std::to_string(cell.background);
    }
    out += "{\"text\": " + Quoted(screen.RowText(row)) + ", \"fg\": [" + foregrounds +
           "], \"bg\": [" + backgrounds + "]}";
  }
  out += "],\n\"cursor\": {\"row\": " + std::to_string(screen.Row()) +
         ", \"column\": " + std::to_string(screen.Column()) +
         ", \"visible\": " + (screen.CursorVisible() ? "true" : "false") + "}}\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
