#pragma once
// The canonical display of unit texts: catalogue names, long prefixes,
// singular or plural agreeing with the typed number or with the result.
#include <string_view>

#include "parse/state.h"

namespace parse {

// Sets UnitDisplay from the catalogue name as the number (the value of
// conversion.NumberText) asks.
void ChooseUnitNameForm(Conversion& conversion, std::string_view name, double number);
void ComposeUnitsDisplay(Conversion& conversion, Echo& echo, double PerSign);
void AdjustTargetNameForm(Conversion& conversion, Echo& echo);
void AgreeTargetPlural(Conversion& conversion, Echo& echo);

}  // namespace parse
