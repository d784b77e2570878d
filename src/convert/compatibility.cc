/*
 * Reports on a vector of dimension exponents, where zero means the dimension cancels out.
 * CheckCompatibility names what failed to cancel, while ReportDimensions spells the vector out,
 * positive exponents first and negative ones after "PER". Both only read the vector and write to
 * the screen at its cursor.
 */
#include "convert/compatibility.h"

#include <cstdlib>
#include <string>

#include "console/lines.h"

namespace convert {

bool CheckCompatibility(console::Screen& screen, const catalogue::DimensionVector& accumulated,
                        const catalogue::UnitCatalogue& units) {
  bool incompatible = false;
  // HighestDimension is itself a valid index, hence the inclusive bound. The loop runs on after a
  // mismatch so that each one gets its line.
  for (int d = 0; d <= units.HighestDimension; ++d) {
    if (accumulated[d] == 0) continue;
    screen.WriteLine(std::string(units.DimensionNames[static_cast<std::size_t>(d)]) +
                     " Dimension incompatibility                 ");
    incompatible = true;
  }
  return !incompatible;
}

namespace {

// "NAME " or "NAME^n " for each dimension whose exponent has this sign. Each
// piece is its own text, so one that no longer fits the row starts the next.
void WriteDimensionWords(console::Screen& screen, const catalogue::DimensionVector& v,
                         const catalogue::UnitCatalogue& units, int sign) {
  for (int d = 0; d <= units.HighestDimension; ++d) {
    // With sign -1, an exponent of -2 becomes 2 and is written as "^2", while a positive one turns
    // negative and is skipped.
    int e = v[d] * sign;
    if (e < 1) continue;
    screen.Write(units.DimensionNames[static_cast<std::size_t>(d)]);
    if (e > 1) {
      screen.Write("^");
      screen.Write(std::to_string(e));
    }
    screen.Write(" ");
  }
}

bool AnyNegative(const catalogue::DimensionVector& v, const catalogue::UnitCatalogue& units) {
  for (int d = 0; d <= units.HighestDimension; ++d)
    if (v[d] < 0) return true;
  return false;
}

}  // namespace

void ReportDimensions(console::Screen& screen, const catalogue::DimensionVector& accumulated,
                      const std::string& QuantityEcho, const catalogue::UnitCatalogue& units) {
  // Expects the cursor on the row just below the typed line.
  int typed_row = screen.Row() - 1;
  screen.Locate(typed_row, 1);
  screen.ShowCursor(true);
  // Blanked first, since a shorter echo would leave the tail of the typed text showing.
  console::BlankLine(screen);
  screen.Locate(typed_row, 1);
  screen.WriteLine(QuantityEcho);

  WriteDimensionWords(screen, accumulated, units, +1);
  // Without this test, a vector with no negative exponent would end in a stray "PER".
  if (AnyNegative(accumulated, units)) {
    screen.Write("PER ");
    WriteDimensionWords(screen, accumulated, units, -1);
  }
  screen.LineEnd();
}

}  // namespace convert
