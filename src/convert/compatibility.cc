#include "convert/compatibility.h"

#include <string>

namespace convert {

std::optional<base::Block> Incompatibility(const catalogue::DimensionVector& accumulated,
                                           const catalogue::UnitCatalogue& units) {
  std::optional<base::Block> rows;
  for (int d = 0; d <= units.HighestDimension; ++d) {
    if (accumulated[d] == 0) continue;
    if (!rows) rows.emplace();
    rows->Line(std::string(units.DimensionNames[static_cast<std::size_t>(d)]) +
               " Dimension incompatibility                 ");
  }
  return rows;
}

namespace {

// "NAME " or "NAME^n " for each dimension whose exponent has this sign. Each
// piece is its own text, so one that no longer fits the row starts the next.
void DimensionWords(base::Block& rows, const catalogue::DimensionVector& v,
                    const catalogue::UnitCatalogue& units, int sign) {
  for (int d = 0; d <= units.HighestDimension; ++d) {
    int e = v[d] * sign;
    if (e < 1) continue;
    rows.Text(units.DimensionNames[static_cast<std::size_t>(d)]);
    if (e > 1) rows.Text("^").Text(std::to_string(e));
    rows.Text(" ");
  }
}

bool AnyNegative(const catalogue::DimensionVector& v, const catalogue::UnitCatalogue& units) {
  for (int d = 0; d <= units.HighestDimension; ++d)
    if (v[d] < 0) return true;
  return false;
}

}  // namespace

base::Block DimensionsReport(const catalogue::DimensionVector& accumulated,
                             const std::string& QuantityEcho,
                             const catalogue::UnitCatalogue& units) {
  base::Block rows;
  rows.Line(QuantityEcho);
  DimensionWords(rows, accumulated, units, +1);
  if (AnyNegative(accumulated, units)) {
    rows.Text("PER ");
    DimensionWords(rows, accumulated, units, -1);
  }
  return rows.Line();
}

}  // namespace convert
