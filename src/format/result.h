#pragma once
// The result block: target units, the RESULT line, the single-precision
// line and the raw line.
#include <string>

#include "console/screen.h"

namespace format {

// The texts a result leaves for the next CONVERT WHAT? prompt to reuse.
struct KeptAnswer {
  std::string& RawAnswer;
  std::string& AbsAnswer;
  std::string& LastConvertedEcho;
};

// What the block showed besides its rows.
struct ShownResult {
  std::string single;  // the single-precision number text
  bool exact = false;  // the RESULT line ends with the exactness mark
};

// Writes the block with the cursor on the row below the typed target.
// TargetUnitsText gets its fixed name forms back (Hertz, Lux, ...). A value
// beyond the float range faults after RawAnswer and AbsAnswer are set.
ShownResult ShowResult(console::Screen& screen, double Amount, int MoneyFlag,
                       const std::string& QuantityEcho, std::string& TargetUnitsText,
                       KeptAnswer kept);

}  // namespace format
