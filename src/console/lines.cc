/*
 * Writes a prebuilt string of kColumns codes, then a line end that leaves the filled row.
 */
#include "console/lines.h"

#include <string>

namespace console {

namespace {
const std::string kRule(kColumns, '\xC4');
const std::string kBlanks(kColumns, ' ');
}  // namespace

void RuleLine(Screen& screen) { screen.WriteLine(kRule); }

void BlankLine(Screen& screen) { screen.WriteLine(kBlanks); }

}  // namespace console
