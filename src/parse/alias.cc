#include "parse/alias.h"

namespace parse {

void ResolveUnitAlias(std::string&, Conversion&) {}

}  // namespace parse
