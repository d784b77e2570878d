// The whole program driven by keys decoded from the fuzz input. The only
// exception allowed out of the dialogue is the end of the keys.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/screen.h"
#include "console/scripted_terminal.h"
#include "dialogue/program.h"

namespace {

namespace key = console::key;

void Fail(const char* what, const console::Screen& screen) {
  std::fprintf(stderr, "%s: cursor at row %d, column %d\n%s\n", what, screen.Row(),
               screen.Column(), screen.ToText().c_str());
  std::abort();
}

void CheckScreen(const console::Screen& screen) {
  if (screen.Row() < 1 || screen.Row() > console::kRows || screen.Column() < 1 ||
      screen.Column() > console::kColumns)
    Fail("cursor off the screen", screen);
}

// Checks the screen every time the program waits for a key.
class CheckingTerminal : public console::ScriptedTerminal {
 public:
  std::string WaitKey(const console::Screen& screen) override {
    CheckScreen(screen);
    return ScriptedTerminal::WaitKey(screen);
  }
};

// One key from the input, biased towards printable characters and Enter.
// A zero byte takes the next byte as the scan code of an extended key.
std::size_t DecodeKey(const uint8_t* data, std::size_t size, std::string& out) {
  static constexpr int kScans[] = {key::kLeft,  key::kRight, key::kHome,   key::kEnd,
                                   key::kInsert, key::kDelete, key::kUp,   key::kDown,
                                   key::kPageUp, key::kPageDown, key::kF1};
  uint8_t b = data[0];
  if (b == 0) {
    out = size > 1 ? key::Extended(data[1]) : key::Extended(key::kLeft);
    return size > 1 ? 2 : 1;
  }
  if (b >= 1 && b <= 7) {
    out = key::Extended(kScans[b - 1]);
  } else if (b >= 0x0E && b <= 0x11) {
    out = key::Extended(kScans[b - 0x0E + 7]);
  } else if (b == 0x08 || b == 0x7F) {
    out = std::string(1, key::kBackspace);
  } else if (b == '\t' || b == key::kEscape || (b >= 0x20 && b < 0x7F) || b >= 0xE0) {
    out = std::string(1, static_cast<char>(b));
  } else if (b >= 0x80) {
    out = std::string(1, static_cast<char>(0x20 + (b - 0x80) % 95));
  } else {
    out = std::string(1, key::kEnter);  // '\n', '\r' and the other control bytes
  }
  return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  console::Screen screen;
  CheckingTerminal keys;
  console::Console console(screen, keys);
  dialogue::Program program(console);

  // The first line, when short, answers the exchange-rate question, so the
  // rest always reaches the dialogue; otherwise the default rate is taken.
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t newline = input.find('\n');
  if (newline != std::string_view::npos && newline <= 24) {
    keys.Type(input.substr(0, newline));
    data += newline + 1;
    size -= newline + 1;
  }
  keys.Press(std::string(1, key::kEnter));

  std::string k;
  while (size > 0) {
    std::size_t used = DecodeKey(data, size, k);
    keys.Press(k);
    data += used;
    size -= used;
  }

  try {
    program.Run();
  } catch (const console::InputEnded&) {
  }
  CheckScreen(screen);
  // For triage: the screen the keys left behind.
  if (std::getenv("KALIDOR_FUZZ_SHOW")) std::fprintf(stderr, "%s\n", screen.ToText().c_str());
  return 0;
}
