#pragma once
// The renderer: values drawn on the screen model where the dialogue shows
// them. The rows themselves come from the blocks the values carry, so the
// shell prints the same rows from the same blocks.
#include <string>

#include "base/block.h"
#include "console/console.h"
#include "dialogue/outcome.h"
#include "parse/question.h"

namespace dialogue {

// A conversion's block below the row of the typed target, which the target
// as restated replaces.
void DrawResult(console::Screen& screen, const std::string& target, const base::Block& rows);

// A block over the typed line (the dimensions report restates it).
void DrawOverTypedRow(console::Screen& screen, const base::Block& rows);

// A reuse command's text and hint, from the row of the typed command.
void DrawReuseNote(console::Screen& screen, const base::Block& rows);

// Writes the question at the cursor in bright white, waits for one key (not
// echoed) and returns it; afterwards the colours are yellow on blue and the
// cursor is at column 1 of the question's row.
std::string AskQuestion(console::Console& console, const parse::UnitQuestion& question);

// A help page's rows: the screen's rows down to the cursor, the page having
// begun on a cleared screen.
Rows PageRows(const console::Screen& screen);

}  // namespace dialogue
