#pragma once
// The start-up question for the exchange rate.
#include <optional>
#include <string>

#include "console/console.h"

namespace dialogue {

// Returns the rate to use, or nothing when the user asked to leave the
// program. A rate given beforehand (on the command line) stands in for the
// typed field: the question is not shown, the field is judged and confirmed
// as a typed one, and it cannot ask to leave.
std::optional<double> ExchangeRateDialogue(console::Console& console,
                                           const std::optional<std::string>& given = {});

// In place of the question when a rates file gives the Canadian rate: the
// hint and the confirmation, naming the file's date.
void ConfirmFileRate(console::Console& console, double rate, const std::string& note);

}  // namespace dialogue
