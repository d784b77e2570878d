#pragma once
#include "console/console.h"

namespace dialogue {

// The whole program on a console: start-up, the dialogue, the exit page.
// Returns the process exit status.
int RunProgram(console::Console& console);

}  // namespace dialogue
