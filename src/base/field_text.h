#pragma once
// The field of a typed line, as the field read takes it: the text up to a
// comma, or between double quotes, without the blanks around it.
#include <optional>
#include <string_view>

namespace base {

// The field (a part of the line), or nothing when more follows it.
std::optional<std::string_view> ExtractField(std::string_view line);

}  // namespace base
