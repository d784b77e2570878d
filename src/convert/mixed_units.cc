#include "convert/mixed_units.h"

#include <cmath>

#include "base/fault.h"
#include "format/number_text.h"
#include "format/read_number.h"
#include "format/result.h"

namespace convert {
namespace {

// One unit of the value's 15th significant digit: finer than that the
// value tells nothing. Zero for a value too small for its digit to be a
// normal double.
double LastDigit(double size) {
  if (size == 0) return 0;
  const double digit = std::pow(10.0, std::floor(std::log10(size)) - 14);
  return std::isnormal(digit) ? digit : 0;
}

// What is left cut to whole steps of the value's last digit.
double CutToDigit(double rest, double digit) {
  if (digit == 0) return rest;
  const double steps = std::round(rest / digit);
  return std::isfinite(steps) ? steps * digit : rest;
}

// A rest that the RESULT row shows as one whole unit before it (59.9999
// seconds shown as 60) is carried into that unit, and on up while a unit
// fills the one before it.
void Carry(MixedSplit& split, std::span<const double> sizes, double digit) {
  if (sizes.empty()) return;
  const double shown = format::FormatResult(split.last, false, "").value;
  if (shown < sizes.back() - digit) return;
  split.last = 0;
  split.wholes.back() += 1;
  for (std::size_t k = sizes.size() - 1; k > 0; --k) {
    if (split.wholes[k] * sizes[k] < sizes[k - 1] - digit) return;
    split.wholes[k] -= std::round(sizes[k - 1] / sizes[k]);
    split.wholes[k - 1] += 1;
  }
}

// Where the exact product starts: an empty one has changed nothing, and the
// amount is its own start.
double StartOf(const parse::Conversion& c) { return c.Scale.Empty() ? c.Amount : c.Start; }

}  // namespace

double AmountRatio(const parse::Conversion& a, const parse::Conversion& b) {
  catalogue::ExactScale scale = a.Scale;
  scale.Multiply(b.Scale, -1);
  const double ratio = scale.Apply(StartOf(a) / StartOf(b));
  if (!std::isfinite(ratio)) throw base::RuntimeFault("ratio out of range");
  return ratio;
}

bool TargetIsInverse(const catalogue::DimensionVector& quantity,
                     const catalogue::DimensionVector& accumulated) {
  if (quantity.IsZero()) return false;
  for (int d = 0; d < catalogue::kDimensions; ++d)
    if (int{accumulated[d]} != 2 * int{quantity[d]}) return false;
  return true;
}

double ReciprocalAmount(const parse::Conversion& before, const parse::Conversion& after) {
  if (before.Amount == 0) throw base::RuntimeFault("reciprocal of zero");
  const double start = StartOf(before);
  double amount;
  if (StartOf(after) == start && start != 0) {
    // after = start × source × target, before = start × source: the
    // target's factors over start × source.
    catalogue::ExactScale scale = after.Scale;
    scale.Multiply(before.Scale, -2);
    scale.Multiply(catalogue::ExactScale(catalogue::ExactFactor{start, 0, 0}), -1);
    amount = scale.Apply(1);
  } else {
    // A fractional power started the product afresh: the doubles.
    amount = after.Amount / before.Amount / before.Amount;
  }
  if (!std::isnormal(amount)) throw base::RuntimeFault("reciprocal out of range");
  return amount;
}

MixedSplit SplitMixed(double value, std::span<const double> sizes) {
  MixedSplit split;
  split.negative = value < 0;
  // The value as its text gives it: the noise below its 15 digits goes.
  double rest = format::ReadLeadingNumber(format::NumberToText(std::fabs(value)));
  const double digit = LastDigit(rest);
  for (double size : sizes) {
    double whole = std::floor(rest / size);
    if ((whole + 1) * size - rest <= digit) whole += 1;
    rest = std::fmax(rest - whole * size, 0.0);
    split.wholes.push_back(whole);
  }
  split.last = rest <= digit && !sizes.empty() ? 0 : CutToDigit(rest, digit);
  Carry(split, sizes, digit);
  return split;
}

}  // namespace convert
