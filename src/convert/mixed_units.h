#pragma once
// A value told out in the units of a mixed target (FEET;INCHES): each unit
// but the last a whole number, the last what is left.
#include <span>
#include <vector>

#include "catalogue/dimension_vector.h"
#include "parse/state.h"

namespace convert {

struct MixedSplit {
  bool negative = false;       // the numbers are the value's size
  std::vector<double> wholes;  // the units but the last, in the order typed
  double last = 0;             // what is left, in the last unit
};

// `value`: the quantity in the last unit; `sizes`: one of each unit but the
// last, in the last unit. The units are taken in the order typed, each the
// most whole ones that fit what the units before it left (a larger unit
// after a smaller takes what the smaller left: `in;ft`). Only the digits the
// value's own 15 significant digits hold count: what lies within them of a
// whole unit is that whole unit (72 inches are 6 feet, never 5 feet 12
// inches), and the last unit's number is cut to them.
MixedSplit SplitMixed(double value, std::span<const double> sizes);

// The amount of one conversion over another's, from the factors as the
// catalogue writes them and rounded once: with `b` a unit text read alone
// from an amount of 1 on the source side, a quantity (or one of another
// unit so read) in that unit. A foot so comes out as 12 inches exactly.
double AmountRatio(const parse::Conversion& a, const parse::Conversion& b);

// Whether the target's dimensions are exactly the inverse of the
// quantity's: the accumulated vector, the quantity's less the target's, is
// then twice the quantity's. Never for a quantity without dimensions.
bool TargetIsInverse(const catalogue::DimensionVector& quantity,
                     const catalogue::DimensionVector& accumulated);

// The reciprocal of the quantity in the target's units, from the
// conversion before the target was parsed and after; rounded once where the
// exact products allow. A zero quantity, or a result beyond the doubles,
// is a run-time fault.
double ReciprocalAmount(const parse::Conversion& before, const parse::Conversion& after);

}  // namespace convert
