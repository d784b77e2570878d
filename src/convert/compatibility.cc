#include "convert/compatibility.h"

#include <cstdlib>

#include "console/lines.h"

namespace convert {

bool CheckCompatibility(console::Screen& screen, const catalogue::DimensionVector& accumulated,
                        const catalogue::UnitCatalogue& units) {
  bool incompatible = false;
  for (int d = 0; d <= units.HighestDimension; ++d) {
    if (accumulated[d] == 0) continue;
    screen.WriteLine(units.DimensionNames[d] + " Dimension incompatibility                 ");
    incompatible = true;
  }
  return !incompatible;
}

namespace {

// "NAME " or "NAME^n " for each dimension whose exponent has this sign.
std::string DimensionWords(const catalogue::DimensionVector& v,
                           const catalogue::UnitCatalogue& units, int sign) {
  std::string out;
  for (int d = 0; d <= units.HighestDimension; ++d) {
    int e = v[d] * sign;
    if (e < 1) continue;
    out += units.DimensionNames[d];
    if (e > 1) out += "^" + std::to_string(e);
    out += ' ';
  }
  return out;
}

}  // namespace

void ReportDimensions(console::Screen& screen, const catalogue::DimensionVector& accumulated,
                      const std::string& QuantityEcho, const catalogue::UnitCatalogue& units) {
  int typed_row = screen.Row() - 1;
  screen.Locate(typed_row, 1);
  screen.ShowCursor(true);
  console::BlankLine(screen);
  screen.Locate(typed_row, 1);
  screen.WriteLine(QuantityEcho);

  std::string line = DimensionWords(accumulated, units, +1);
  std::string below = DimensionWords(accumulated, units, -1);
  if (!below.empty()) line += "PER " + below;
  screen.WriteLine(line);
}

}  // namespace convert
