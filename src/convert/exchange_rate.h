#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace convert {

// The start-up question for the rate. Returns the rate to use, or nothing
// when the user asked to leave the program. A rate given beforehand (on the
// command line) stands in for the typed field: the question is not shown,
// the field is judged and confirmed as a typed one, and it cannot ask to
// leave.
std::optional<double> ExchangeRateDialogue(console::Console& console,
                                           const std::optional<std::string>& given = {});

// A rate given as a whole text (the command line's): a positive number with
// digits, at most one point and an exponent after E or D, nothing more,
// that the rate question would take as it stands. Nothing when it is no
// such rate.
std::optional<double> GivenRate(std::string_view text);

// A rate as the reminders print it: the mask "#.#####".
std::string RateText(double rate);

}  // namespace convert
