#pragma once
// The names that replace a whole term beginning with them, so that their
// own final letters are never taken for a plural.
#include <string_view>

namespace base {

struct FixedName {
  std::string_view begins;
  std::string_view name;
};

inline constexpr FixedName kFixedNames[] = {
    {"HERTZ", "Hertz"},
    {"LUX", "Lux"},
    {"OTHERCURRENC", "OtherCurrency"},
    {"SIEMEN", "Siemens"},
};

// The fixed name an upper-cased term begins with, or nullptr.
inline const FixedName* FixedNameOf(std::string_view upper) {
  for (const FixedName& fixed : kFixedNames)
    if (upper.starts_with(fixed.begins)) return &fixed;
  return nullptr;
}

}  // namespace base
