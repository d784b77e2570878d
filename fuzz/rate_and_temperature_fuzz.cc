// The exchange-rate question and the temperature display on arbitrary
// typed text: the rate is the default or a finite positive number, a
// temperature takes four or five rows, and only base::RuntimeFault or the
// end of the keys may escape.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "base/fault.h"
#include "console/scripted_terminal.h"
#include "dialogue/rate_question.h"
#include "convert/temperature.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  {
    console::Screen screen;
    console::ScriptedTerminal keys;
    console::Console console(screen, keys);
    keys.Type(input.substr(0, 300));
    keys.Type("\r\r");
    try {
      std::optional<double> rate = dialogue::ExchangeRateDialogue(console);
      if (rate && !(std::isfinite(*rate) && *rate > 0 && std::isfinite(1 / *rate))) std::abort();
    } catch (const console::InputEnded&) {
    }
    if (screen.Row() < 1 || screen.Row() > console::kRows) std::abort();
  }
  if (size == 0) return 0;
  {
    auto scale = static_cast<convert::TemperatureScale>(data[0] % 4);
    try {
      convert::TemperatureResult shown = convert::ConvertTemperature(scale, input.substr(1));
      // Every block fits the screen: a temperature's rows are four or five.
      std::size_t rows = 0;
      for (const base::Piece& piece : shown.rows.Pieces())
        rows += piece.kind == base::Piece::Kind::kLineEnd;
      if (rows < 4 || rows > 5) std::abort();
    } catch (const base::RuntimeFault&) {
    }
  }
  return 0;
}
