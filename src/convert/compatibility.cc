/*
 * Puts dimension vectors into words: as the rows of a refusal, as a report block or as one string.
 * The walks run from dimension 0 to HighestDimension inclusive, so the names must reach that index
 * too. The report and the string go through ForEachDimension twice, first for the positive
 * exponents and then, after PER, for the negative ones.
 */
#include "convert/compatibility.h"

#include <string>

namespace convert {

std::optional<base::Block> Incompatibility(const catalogue::DimensionVector& accumulated,
                                           const catalogue::UnitCatalogue& units) {
  std::optional<base::Block> rows;
  for (int d = 0; d <= units.HighestDimension; ++d) {
    if (accumulated[d] == 0) continue;
    // The block is made at the first exponent that is not 0, so agreement gives an empty optional
    // and not a block without rows.
    if (!rows) rows.emplace();
    rows->Line(std::string(units.DimensionNames[static_cast<std::size_t>(d)]) +
               " Dimension incompatibility                 ");
  }
  return rows;
}

namespace {

// Each dimension whose exponent has this sign, with its exponent's size.
template <class Piece>
void ForEachDimension(const catalogue::DimensionVector& v, const catalogue::UnitCatalogue& units,
                      int sign, Piece piece) {
  // Multiplying by the sign makes the wanted exponents positive: with sign -1 an exponent of -3
  // gives 3, while 2 gives -2 and is passed over, as is 0.
  for (int d = 0; d <= units.HighestDimension; ++d)
    if (int e = v[d] * sign; e >= 1) piece(static_cast<std::size_t>(d), e);
}

// "NAME " or "NAME^n " for each dimension whose exponent has this sign. Each
// piece is its own text, so one that no longer fits the row starts the next.
void DimensionWords(base::Block& rows, const catalogue::DimensionVector& v,
                    const catalogue::UnitCatalogue& units, int sign) {
  ForEachDimension(v, units, sign, [&rows, &units](std::size_t d, int e) {
    rows.Text(units.DimensionNames[d]);
    if (e > 1) rows.Text("^").Text(std::to_string(e));
    rows.Text(" ");
  });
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
  // Asked beforehand so that PER is not printed with nothing after it.
  if (AnyNegative(accumulated, units)) {
    rows.Text("PER ");
    DimensionWords(rows, accumulated, units, -1);
  }
  return rows.Line();
}

std::string DimensionText(const catalogue::DimensionVector& v,
                          std::span<const std::string_view> names,
                          const catalogue::UnitCatalogue& units) {
  std::string text;
  for (int sign : {+1, -1}) {
    bool first = true;
    ForEachDimension(v, units, sign, [&](std::size_t d, int e) {
      // Only the first negative dimension after positive ones gets PER before it, later ones a
      // blank. With nothing positive the text is still empty here, and the next line starts it:
      // "PER Second".
      if (!text.empty()) text += first && sign < 0 ? " PER " : " ";
      if (text.empty() && sign < 0) text = "PER ";
      first = false;
      text += names[d];
      if (e > 1) text += "^" + std::to_string(e);
    });
  }
  return text;
}

}  // namespace convert
