#pragma once
// Whether a text reads as units, by the unit parser itself: what decides
// that "in" joins a quantity to its target.
#include "catalogue/catalogue.h"
#include "parse/line_reader.h"
#include "parse/state.h"

namespace parse {

class CatalogueUnitCheck final : public UnitTextCheck {
 public:
  CatalogueUnitCheck(const catalogue::UnitCatalogue& units, ReadingRules rules)
      : units_(units), rules_(rules) {}
  // Parsed as a source would be, every question taking its default without
  // being shown: the real parse asks it afterwards.
  // A mixed target (FEET;INCHES) reads as units when each of its parts does.
  bool ReadsAsUnits(std::string_view text) const override;

 private:
  bool ReadsAsOneUnitText(std::string_view text) const;
  const catalogue::UnitCatalogue& units_;
  ReadingRules rules_;
};

}  // namespace parse
