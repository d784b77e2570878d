// The line editor fed keys from any start on the screen, with earlier lines
// to recall and names to complete: the line stays within its limit, the
// cursor stays with the text through wraps and scrolls, and what Enter
// returns is what the screen shows.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/scripted_terminal.h"

namespace {

namespace key = console::key;

struct Start {
  int row, column;
  long scrolls;
};

[[noreturn]] void Fail(const char* what, const console::Screen& screen) {
  std::fprintf(stderr, "%s: cursor at row %d, column %d\n%s\n", what, screen.Row(),
               screen.Column(), screen.ToText().c_str());
  std::abort();
}

// Checks at every key wait that the cursor stands within the rows the line
// can take below its (scrolled) start.
class CheckingTerminal : public console::ScriptedTerminal {
 public:
  explicit CheckingTerminal(const Start& start) : start_(start) {}
  std::string WaitKey(const console::Screen& screen) override {
    int top = start_.row - static_cast<int>(screen.ScrollCount() - start_.scrolls);
    int lowest = std::max(top, 1);
    int rows = static_cast<int>((start_.column - 1 + console::kMaxLineLength) / console::kColumns);
    if (screen.Row() < lowest || screen.Row() > std::min(top + rows, console::kTextRows) ||
        screen.Column() < 1 || screen.Column() > console::kColumns)
      Fail("the cursor left the line", screen);
    return ScriptedTerminal::WaitKey(screen);
  }

 private:
  const Start& start_;
};

// Completions of every length, up to one that only fits a short line.
std::vector<std::string> Candidates(std::string_view word) {
  static const std::string names[] = {"KILO", "KILOGRAM", "KILOGRAMS", "K", std::string(240, 'Q'),
                                      "\x01\x1B[2J"};
  std::vector<std::string> out;
  for (const std::string& name : names)
    if (name.starts_with(word)) out.push_back(name);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  console::Screen screen;
  screen.Locate(1 + data[0] % console::kTextRows, 1 + data[1] % console::kColumns);
  Start start{screen.Row(), screen.Column(), screen.ScrollCount()};
  CheckingTerminal keys(start);
  console::Console console(screen, keys);
  console.SetCandidates(Candidates);
  for (const std::string& earlier : {std::string("1 KILOGRAM"), std::string(255, 'h'),
                                     std::string("\xB0\x07\x1B ")})
    console.Remember(console::Prompt::kConvertWhat, earlier);
  static constexpr int kScans[] = {key::kLeft, key::kRight, key::kHome,  key::kEnd,
                                   key::kInsert, key::kDelete, key::kUp, key::kDown};
  for (std::size_t i = 2; i < size; ++i) {
    uint8_t b = data[i];
    if (b < 8) keys.Press(key::Extended(kScans[b]));
    else if (b == 14) keys.Press(key::Extended(15));  // Shift-Tab
    else if (b == '\r') continue;  // Enter comes once, at the end
    else keys.Press(std::string(1, static_cast<char>(b)));
  }
  keys.Press(std::string(1, key::kEnter));
  std::string line = console.ReadWholeLine(console::Prompt::kConvertWhat);
  if (line.size() > console::kMaxLineLength) Fail("the line passed its limit", screen);
  if (screen.Column() != 1 || screen.AfterEnd()) Fail("Enter left the cursor mid-row", screen);
  // The line reads back from the screen where it started, when that row is
  // still on the screen.
  int row = start.row - static_cast<int>(screen.ScrollCount() - start.scrolls);
  if (row < 1) return 0;
  int column = start.column;
  for (char c : line) {
    if (screen.At(row, column).code != static_cast<uint8_t>(c)) Fail("the echo differs", screen);
    if (++column > console::kColumns) column = 1, ++row;
  }
  return 0;
}
