#pragma once
// The exchange rate taken when none is given: Canadian dollars (and units of
// the other currency) per US dollar.

namespace base {

inline constexpr double kDefaultExchangeRate = 1.344;

}  // namespace base
