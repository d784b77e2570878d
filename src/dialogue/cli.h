#pragma once
// The command line: one conversion or a batch of them from the shell. Both
// run the screen's own dialogue on a headless terminal and print the values
// its outcomes carry, so there is no second way of reading, parsing or
// formatting a line.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/user_data.h"

namespace dialogue {

struct CommandLine {
  enum class Mode { FullScreen, OneShot, Batch, Search, Help, Version, Usage };
  Mode mode = Mode::FullScreen;
  std::optional<std::string> rate;    // --rate, the entry for the rate question
  bool no_history = false;            // --no-history: the line history stays in memory
  bool json = false;                  // --json: JSON Lines instead of rows
  bool terse = false;                 // --terse: the value and the target's name alone
  bool strict = false;                // --strict: no everyday notation
  DataFiles data;                     // --rates FILE, --units FILE, then the environment's
  std::vector<std::string> operands;  // QUANTITY [TARGET]
  std::string search;                 // --search: the word looked for
  std::string problem;                // what is wrong, for Mode::Usage
};

// Exit statuses.
inline constexpr int kConverted = 0;   // every record converted, or the help shown
inline constexpr int kRefused = 1;     // some record was refused
inline constexpr int kUsageError = 2;  // the command line is wrong
inline constexpr int kInputOutputError = 3;  // a write or a read failed

// The arguments after the program name, read as getopt_long reads them; a
// negative quantity (-40 F) is an operand. `strict_set`: the environment
// asks for --strict.
CommandLine ReadCommandLine(const std::vector<std::string>& args, bool strict_set = false);

std::string UsageText();
// What follows a usage error's own line.
inline constexpr const char* kTryHelp = "Try 'kalidor --help'.\n";
std::string VersionText();

// Runs every mode but the full screen: the conversion rows (or JSON Lines)
// go to out, the refusals, notes and usage errors to err. Returns the exit
// status.
int RunHeadless(const CommandLine& command, std::istream& in, std::ostream& out,
                std::ostream& err);

}  // namespace dialogue
