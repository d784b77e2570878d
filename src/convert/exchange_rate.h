#pragma once
#include <optional>
#include <string>
#include <string_view>


namespace convert {

// The rate a field typed at the start-up question gives (in capitals), or
// 0 when it is to be replaced by the default: nothing readable, a negative
// rate and one beyond the double range all qualify.
double TypedRate(const std::string& field);

// A rate given as a whole text (the command line's): a positive number with
// digits, at most one point and an exponent after E or D, nothing more,
// that the rate question would take as it stands. Nothing when it is no
// such rate.
std::optional<double> GivenRate(std::string_view text);

// A rate as the reminders print it: the mask "#.#####".
std::string RateText(double rate);

}  // namespace convert
