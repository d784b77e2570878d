#pragma once
// Guidance shown when a CONVERT WHAT? line cannot be understood.
#include <string>

#include "base/block.h"
#include "console/screen.h"

namespace dialogue {

// The typed line echoed with the input-error banner, then how to write one.
base::Block InputErrorRows(const std::string& EnteredLine);

// Draws them over the entry shown above the cursor, which took
// `entry_rows` rows: all of them are erased, so a long entry does not stay
// on the screen above its own echo.
void InputErrorScreen(console::Screen& screen, const base::Block& rows, int entry_rows);

// The rows a line shown from column 1 takes (80 characters take one).
int RowsTaken(std::size_t length);

// The quantity was zero, missing or badly bracketed.
base::Block QuantityGuidance(bool unpaired);

}  // namespace dialogue
