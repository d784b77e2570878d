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
// A number among the terms after PER (PER 100 KiloMetre), shown as typed
// before the term it scales.
void ComposeNumberDisplay(Conversion& conversion, Echo& echo, std::string_view number);
void AdjustTargetNameForm(Conversion& conversion, Echo& echo);
void AgreeTargetPlural(Conversion& conversion, Echo& echo);

}  // namespace parse
