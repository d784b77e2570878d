#pragma once
// A switch given in the environment, read one way for every variable: 1,
// yes and true turn it on; 0, no, false and nothing turn it off; any other
// value is off too, with a warning that names the variable.
#include <optional>
#include <string>
#include <string_view>

namespace base {

struct EnvironmentFlag {
  bool on = false;
  std::optional<std::string> warning;  // one line, without the program name
};

// `value` is the variable's value, or nullptr when it is not set.
EnvironmentFlag ReadEnvironmentFlag(std::string_view name, const char* value);

}  // namespace base
