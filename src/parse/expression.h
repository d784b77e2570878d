#pragma once
#include <string>
#include <string_view>

namespace parse {

// The row that says a quantity's brackets do not pair.
inline constexpr std::string_view kPairingMessage =
    "ERROR! ... Parentheses (), brackets[] or braces {} are not properly paired.";

// Evaluates the quantity at the start of the line, strictly left to right,
// reducing bracket groups in the line itself. Sets and returns Amount. On a
// pairing error it sets `unpaired` and returns 0. Arithmetic faults are
// base::RuntimeFault.
double EvaluateExpression(std::string& InputLine, double& Amount, bool& unpaired);

}  // namespace parse
