#pragma once
// The canonical display of unit texts: catalogue names, long prefixes,
// singular or plural agreeing with the typed number or with the result.
#include "parse/state.h"

namespace parse {

// The number is the value of conversion.NumberText.
void ChooseUnitNameForm(Conversion& conversion, double number);
void ComposeUnitsDisplay(Conversion& conversion, Session& session, double PerSign);
void AdjustTargetNameForm(Conversion& conversion, Session& session);
void AgreeTargetPlural(Conversion& conversion, Session& session);

}  // namespace parse
