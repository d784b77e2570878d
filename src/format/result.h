#pragma once
// The result block: target units, the RESULT line, the single-precision
// line and the raw line, as a value.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A unit of a mixed target but its last, with its whole number.
struct MixedWhole {
  double value = 0;
  std::string units;  // as the number asks (1 Foot, 5 Feet)
};

// A value given in a mixed target (FEET;INCHES).
struct MixedShown {
  bool negative = false;  // the whole quantity is below zero; the numbers are its size
  std::vector<MixedWhole> wholes;
  double last = 0;  // in the last unit
  std::string last_units;
  // The whole value in the last unit, what the single-precision and raw
  // rows show, and its units as that value asks.
  double value = 0;
  std::string value_units;
};

ConversionResult FormatResult(double Amount, bool money, std::string_view target_units);
// The same into a result whose texts keep their room for it.
void FormatResult(double Amount, bool money, std::string_view target_units,
                  ConversionResult& result);

// The block of a mixed target: the RESULT row gives every unit but the
// last as a whole number and the last in full, cleaned as a RESULT row
// cleans its number; the single-precision and raw rows, and the answers
// kept for reuse, give the whole value in the last unit. `target` is the
// value's units (as `value_units`).
void FormatMixedResult(const MixedShown& shown, ConversionResult& result);

}  // namespace format
