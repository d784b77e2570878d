// The options, the operands and the usage text.
#include "convert/exchange_rate.h"
#include "dialogue/cli.h"

namespace dialogue {

CommandLine ReadCommandLine(const std::vector<std::string>& args, bool strict_set) {
  CommandLine command;
  command.strict = strict_set;
  bool batch = false;
  bool options_end = false;
  auto usage = [&](std::string problem) {
    command.mode = CommandLine::Mode::Usage;
    command.problem = std::move(problem);
    return command;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A leading minus before a digit or point is a negative temperature.
    bool option = !options_end && a.size() > 1 && a[0] == '-' &&
                  !(a[1] >= '0' && a[1] <= '9') && a[1] != '.';
    if (!option) {
      command.operands.push_back(a);
    } else if (a == "--") {
      options_end = true;
    } else if (a == "--help" || a == "-h") {
      command.mode = CommandLine::Mode::Help;
      return command;
    } else if (a == "--version") {
      command.mode = CommandLine::Mode::Version;
      return command;
    } else if (a == "--batch" || a == "-b") {
      batch = true;
    } else if (a == "--json") {
      command.json = true;
    } else if (a == "--rate" || a == "-r") {
      if (i + 1 == args.size()) return usage("--rate needs a value");
      command.rate = args[++i];
    } else if (a.starts_with("--rate=")) {
      command.rate = a.substr(7);
    } else if (a == "--no-history") {
      command.no_history = true;
    } else if (a == "--strict") {
      command.strict = true;
    } else {
      return usage("unknown option; see the usage below");
    }
  }
  if (command.rate && !convert::GivenRate(*command.rate))
    return usage("--rate '" + *command.rate +
                 "' is not a usable exchange rate: give a positive number such as 1.37");
  if (batch && !command.operands.empty())
    return usage("--batch reads its input and takes no QUANTITY");
  if (command.operands.size() > 2)
    return usage("too many arguments: put the QUANTITY and the TARGET each in quotes");
  if (batch)
    command.mode = CommandLine::Mode::Batch;
  else if (!command.operands.empty())
    command.mode = CommandLine::Mode::OneShot;
  if (command.json && (command.mode == CommandLine::Mode::FullScreen))
    return usage("--json is for a QUANTITY or --batch");
  return command;
}

std::string UsageText() {
  return "Usage: kalidor [--rate R] [--no-history]          the full-screen converter\n"
         "       kalidor [--rate R] [--json] QUANTITY [TARGET]   one conversion\n"
         "       kalidor [--rate R] [--json] 'QUANTITY to TARGET'\n"
         "       kalidor [--rate R] [--json] --batch < FILE  one input per line\n"
         "       kalidor --help | --version\n"
         "\n"
         "  -b, --batch    read the lines typed at CONVERT WHAT? from standard input;\n"
         "                 a line 'QUANTITY to TARGET' is one whole conversion, and\n"
         "                 after any other the next line answers CONVERT TO?\n"
         "  --json         one JSON object per record (JSON Lines) instead of rows\n"
         "  -r, --rate R   Canadian dollars (and other currency) per US dollar,\n"
         "                 a positive number such as 1.37\n"
         "  --no-history   keep the lines typed at the two prompts for this run only\n"
         "                 (also KALIDOR_NO_HISTORY=1); the history is otherwise in\n"
         "                 $XDG_STATE_HOME/kalidor/ or ~/.local/state/kalidor/\n"
         "  --strict       read only the catalogue's own vocabulary: no symbols such as\n"
         "                 mph or kWh, no m/s, no 'QUANTITY to TARGET' (also\n"
         "                 KALIDOR_STRICT=1)\n"
         "  -h, --help     this text\n"
         "      --version  the program's version\n"
         "\n"
         "Examples:\n"
         "  kalidor '62 MILES PER HOUR' 'KILO_METRES PER HOUR'\n"
         "  kalidor '5 km to miles'\n"
         "  printf '100 C\\n3 FOOT\\nINCHES\\n' | kalidor --batch\n"
         "\n"
         "Exit status: 0 every record converted (or the help shown), 1 some record\n"
         "refused, 2 usage error, 3 a write or read failed.\n";
}

std::string VersionText() { return std::string("kalidor ") + KALIDOR_VERSION + "\n"; }

}  // namespace dialogue
