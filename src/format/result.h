#pragma once
// The result block: target units, the RESULT line, the single-precision
// line and the raw line, as a value.
#include <optional>
#include <string>
#include <string_view>

#include "base/block.h"

namespace format {

struct ConversionResult {
  // The target units with their fixed name forms back (Hertz, Lux, ...).
  std::string target;
  // The block from the RESULT row on, below the target's row; without
  // `single` it is the RESULT row alone: the fault stopped the block at the
  // single-precision row.
  base::Block rows;
  // The texts the next CONVERT WHAT? prompt may reuse.
  std::string raw_answer, abs_answer;
  // The cleaned number of the RESULT row without its group blanks: the
  // number of abs_answer.
  std::string cleaned;
  // The cleaned number as a double: what the RESULT row shows (12 for a
  // foot in inches, where the amount may carry noise in its last bit).
  double value = 0;
  // The single-precision number text; nothing when the value is beyond the
  // float range, a run-time fault after the raw and cleaned answers.
  std::optional<std::string> single;
  bool exact = false;  // the RESULT line ends with the exactness mark
};

ConversionResult FormatResult(double Amount, bool money, std::string_view target_units);
// The same into a result whose texts keep their room for it.
void FormatResult(double Amount, bool money, std::string_view target_units,
                  ConversionResult& result);

}  // namespace format
