#pragma once
#include <string>

#include "catalogue/catalogue.h"
#include "console/screen.h"

namespace convert {

// One line per dimension in which source and target differ. Returns true
// when they agree and the result may be shown.
bool CheckCompatibility(console::Screen& screen, const catalogue::DimensionVector& accumulated,
                        const catalogue::UnitCatalogue& units);

// Rewrites the typed "?" line as the echo, then the dimensions in words,
// such as "DISTANCE^2 MASS PER TIME^3 ".
void ReportDimensions(console::Screen& screen, const catalogue::DimensionVector& accumulated,
                      const std::string& QuantityEcho, const catalogue::UnitCatalogue& units);

}  // namespace convert
