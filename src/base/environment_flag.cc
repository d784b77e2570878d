#include "base/environment_flag.h"

#include "base/text_case.h"

namespace base {

EnvironmentFlag ReadEnvironmentFlag(std::string_view name, const char* value) {
  EnvironmentFlag flag;
  if (value == nullptr) return flag;
  const std::string_view text(value);
  for (std::string_view on : {"1", "YES", "TRUE"})
    if (SameLetters(text, on)) flag.on = true;
  if (flag.on || text.empty()) return flag;
  for (std::string_view off : {"0", "NO", "FALSE"})
    if (SameLetters(text, off)) return flag;
  // Shown as typed would let control bytes reach the terminal: only the
  // variable's name is given.
  flag.warning = std::string(name) +
                 " is neither on (1, yes, true) nor off (0, no, false, empty); taken as off";
  return flag;
}

}  // namespace base
