#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/block.h"
#include "catalogue/catalogue.h"

namespace convert {

// The refusal's rows when source and target differ in dimensions: one row
// per dimension that differs. Nothing when they agree.
std::optional<base::Block> Incompatibility(const catalogue::DimensionVector& accumulated,
                                           const catalogue::UnitCatalogue& units);

// The restated quantity, then the dimensions in words, such as
// "DISTANCE^2 MASS PER TIME^3 ".
base::Block DimensionsReport(const catalogue::DimensionVector& accumulated,
                             const std::string& QuantityEcho,
                             const catalogue::UnitCatalogue& units);

// The dimensions as one text, each dimension named by `names` (in the
// order of the catalogue's dimensions): "Metre^2 KiloGram PER Second^3".
// Empty for no dimensions.
std::string DimensionText(const catalogue::DimensionVector& v,
                          std::span<const std::string_view> names,
                          const catalogue::UnitCatalogue& units);

}  // namespace convert
