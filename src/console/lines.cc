#include "console/lines.h"

#include <string>

namespace console {

void RuleLine(Screen& screen) { screen.WriteLine(std::string(kColumns, '\xC4')); }

void BlankLine(Screen& screen) { screen.WriteLine(std::string(kColumns, ' ')); }

}  // namespace console
