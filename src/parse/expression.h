#pragma once
#include <string>

#include "console/screen.h"

namespace parse {

// Evaluates the quantity at the start of the line, strictly left to right,
// reducing bracket groups in the line itself. Sets and returns Amount. On a
// pairing error it writes the pairing message and returns 0. Arithmetic
// faults are base::RuntimeFault.
double EvaluateExpression(std::string& InputLine, double& Amount, console::Screen& screen);

}  // namespace parse
