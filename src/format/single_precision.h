#pragma once
#include <string>

namespace format {

// The value as the nearest 32-bit float with seven significant digits, in
// the pattern "0.000 000 E+#0#  " (two trailing blanks). A magnitude beyond
// the float range is a base::RuntimeFault.
std::string SinglePrecisionText(double value);

}  // namespace format
