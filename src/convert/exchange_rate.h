#pragma once
#include <optional>
#include <string>

#include "console/console.h"

namespace convert {

// The start-up question for the rate. Returns the rate to use, or nothing
// when the user asked to leave the program.
std::optional<double> ExchangeRateDialogue(console::Console& console);

// A rate as the reminders print it: the mask "#.#####".
std::string RateText(double rate);

}  // namespace convert
