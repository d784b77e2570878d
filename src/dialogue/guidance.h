#pragma once
// Guidance printed when a CONVERT WHAT? line cannot be understood.
#include <string>

#include "console/screen.h"

namespace dialogue {

// The typed line echoed with the input-error banner, then how to write one.
// The entry shown above the cursor took `entry_rows` rows; all of them are
// erased, so a long entry does not stay on the screen above its own echo.
void InputErrorScreen(console::Screen& screen, const std::string& EnteredLine,
                      int entry_rows);

// The rows a line shown from column 1 takes (80 characters take one).
int RowsTaken(std::size_t length);

// The quantity was zero, missing or badly bracketed.
void QuantityGuidance(console::Screen& screen);

// Writes a text character by character: it continues on the cursor's row
// and wraps at column 80 instead of moving whole to the next row.
void WriteFlowing(console::Screen& screen, const std::string& text);

}  // namespace dialogue
