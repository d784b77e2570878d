// The options, the operands and the usage text.
#include <getopt.h>

#include <algorithm>

#include "base/message_text.h"
#include "convert/exchange_rate.h"
#include "dialogue/cli.h"

namespace dialogue {

namespace {

// A leading minus before a digit or a point is a negative quantity (-40 F),
// never an option.
bool IsNegativeQuantity(std::string_view arg) {
  // The size test comes first, so a lone "-" is no quantity and arg[1] is never read past the end.
  // "-40 F" and "-.5" pass; "-r1.37" and "--rate" do not, since a letter or a second minus
  // follows.
  return arg.size() > 1 && arg[0] == '-' && ((arg[1] >= '0' && arg[1] <= '9') || arg[1] == '.');
}

// Long options without a short form answer with these.
enum LongOnly { kJson = 256, kNoHistory, kSearch, kStrict, kVersion, kRates, kUnits };

// Every flag pointer is null, so getopt_long returns the last field of the matched entry. Options
// with a short form return that letter and share its case in the switch; the others return values
// from 256 up, which no character can equal. The all-zero entry ends the table and has to stay
// last.
constexpr option kOptions[] = {
    {"batch", no_argument, nullptr, 'b'},
    {"help", no_argument, nullptr, 'h'},
    {"json", no_argument, nullptr, kJson},
    {"no-history", no_argument, nullptr, kNoHistory},
    {"rate", required_argument, nullptr, 'r'},
    {"rates", required_argument, nullptr, kRates},
    {"search", required_argument, nullptr, kSearch},
    {"strict", no_argument, nullptr, kStrict},
    {"terse", no_argument, nullptr, 't'},
    {"units", required_argument, nullptr, kUnits},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};
// A leading colon: a missing value is told apart from an unknown option.
constexpr char kShortOptions[] = ":bhr:t";

// The message for what getopt_long refused, in the words of the system's
// own tools: `result` is what it returned, `arg` the argument it stopped at.
std::string Refused(int result, std::string_view arg) {
  const std::string quoted = base::QuotedForMessage(arg);
  const bool long_form = arg.starts_with("--");
  // getopt_long returns ':' for a missing value only because kShortOptions begins with a colon;
  // without it both kinds of refusal would come back as '?'.
  if (result == ':') {
    if (long_form) return "option '" + quoted + "' requires an argument";
    // A short option may sit inside a cluster, so the letter is taken from optopt and not from the
    // argument's text.
    return "option requires an argument -- '" + std::string(1, static_cast<char>(optopt)) + "'";
  }
  if (long_form) {
    // For "--json=1" the name is "--json"; without an '=' find gives npos and substr keeps the
    // whole argument.
    const std::string_view name = arg.substr(0, arg.find('='));
    // optopt tells the two long refusals apart: it holds the option's value when a known option
    // was given an argument it does not take, and 0 when no single option matched.
    if (optopt != 0) return "option '" + base::QuotedForMessage(name) + "' doesn't allow an argument";
    return "unrecognized option '" + quoted + "'";
  }
  return "invalid option -- '" + base::QuotedForMessage(std::string(1, static_cast<char>(optopt))) +
         "'";
}

}  // namespace

// Works in three steps: copy the arguments into an argv that getopt_long may reorder, take the
// options in a loop, then check how options and operands go together and choose the mode. The
// first problem found is returned at once, so the order of the checks decides which message is
// seen. The parser's state (optind, optopt, optarg) is global to the process, so two calls must
// not overlap.
CommandLine ReadCommandLine(const std::vector<std::string>& args, bool strict_set) {
  CommandLine command;
  // The environment's setting is the starting value; --strict can only turn it on, and no option
  // turns it off.
  command.strict = strict_set;
  bool batch = false, search = false;
  auto usage = [&](std::string problem) {
    command.mode = CommandLine::Mode::Usage;
    command.problem = std::move(problem);
    return command;
  };
  // getopt_long reorders its argv: the texts stay where they are, and a
  // negative quantity stands behind a stand-in of its own that no option
  // begins with, so that it is taken as the operand it is.
  std::vector<std::string> texts(args.begin(), args.end());
  for (std::string& text : texts) {
    // What follows "--" is operands, so it must not be rewritten as an option.
    if (text == "--") break;
    // --rate was shortened to --ra before --rates came beside it: a
    // shortening of both stays --rate's.
    const std::string_view name = std::string_view(text).substr(0, text.find('='));
    // The lengths 4 and 5 admit just "--ra" and "--rat", so "--ra=1.37" becomes "--rate=1.37". The
    // full "--rate" and "--rates" are exact names and need no help.
    if (name.size() >= 4 && name.size() < 6 && std::string_view("--rate").starts_with(name))
      text.replace(0, name.size(), "--rate");
  }
  // Sized once and never grown: argv and the lookup in original both rely on the address of each
  // string's text staying put.
  std::vector<std::string> stand_ins(args.size());
  std::string program = "kalidor";
  std::vector<char*> argv{program.data()};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (IsNegativeQuantity(texts[i])) {
      stand_ins[i] = "quantity";
      argv.push_back(stand_ins[i].data());
    } else {
      argv.push_back(texts[i].data());
    }
  }
  // argv ends in a null pointer, as main's does, and argc leaves it out.
  argv.push_back(nullptr);
  const int argc = static_cast<int>(argv.size()) - 1;
  auto original = [&](const char* text) {
    for (std::size_t i = 0; i < stand_ins.size(); ++i)
      if (stand_ins[i].data() == text) return args[i];
    return std::string(text);
  };
  // Zero rather than 1 makes glibc also drop its private state, such as a place kept within a
  // cluster by a call that returned early.
  optind = 0;  // every call reads afresh
  opterr = 0;  // the messages are this program's, on its own stream
  for (;;) {
    const int seen = optind;
    const int result = getopt_long(argc, argv.data(), kShortOptions, kOptions, nullptr);
    if (result == -1) break;
    switch (result) {
      case 'b': batch = true; break;
      // Help and version end the reading on the spot: "--help --bogus" shows the help, while
      // "--bogus --help" is a usage error.
      case 'h': command.mode = CommandLine::Mode::Help; return command;
      case kVersion: command.mode = CommandLine::Mode::Version; return command;
      case kJson: command.json = true; break;
      case 'r': command.rate = original(optarg); break;
      case kRates:
        command.data.rates = original(optarg);
        command.data.rates_named = true;
        break;
      case kUnits:
        command.data.units = original(optarg);
        command.data.units_named = true;
        break;
      case kNoHistory: command.no_history = true; break;
      case kStrict: command.strict = true; break;
      case kSearch: search = true; command.search = original(optarg); break;
      case 't': command.terse = true; break;
      default: {
        // The argument it stopped at: the one before optind, unless it stopped
        // within a cluster of short options (-bx), which optind has not left.
        const int at = std::min(std::max(optind - 1, seen), argc - 1);
        return usage(Refused(result, argv[static_cast<std::size_t>(at)]));
      }
    }
  }
  // By now getopt_long has moved the operands behind the options, so those from optind on are the
  // operands in the order typed, and "'5 km' --json" reads like "--json '5 km'".
  for (int i = optind; i < argc; ++i)
    command.operands.push_back(original(argv[static_cast<std::size_t>(i)]));
  if (command.rate && !convert::GivenRate(*command.rate))
    return usage("--rate '" + base::QuotedForMessage(*command.rate) +
                 "' is not a usable exchange rate: give a positive number such as 1.37");
  // Search is settled before the other modes because its word is the option's value, not an
  // operand. --rate, --strict, --no-history and the data files are let through beside it.
  if (search) {
    if (batch || !command.operands.empty() || command.json || command.terse)
      return usage("--search takes no QUANTITY, --batch, --json or --terse");
    command.mode = CommandLine::Mode::Search;
    return command;
  }
  if (batch && !command.operands.empty())
    return usage("--batch reads its input and takes no QUANTITY");
  // An unquoted 5 km to miles arrives as four operands and is refused here, hence the advice about
  // quotes.
  if (command.operands.size() > 2)
    return usage("too many arguments: put the QUANTITY and the TARGET each in quotes");
  // With neither --batch nor an operand the mode stays FullScreen, which the checks below rely on;
  // they have to follow this choice.
  if (batch)
    command.mode = CommandLine::Mode::Batch;
  else if (!command.operands.empty())
    command.mode = CommandLine::Mode::OneShot;
  if (command.json && command.terse) return usage("--json and --terse do not go together");
  if (command.json && command.mode == CommandLine::Mode::FullScreen)
    return usage("--json is for a QUANTITY or --batch");
  if (command.terse && command.mode == CommandLine::Mode::FullScreen)
    return usage("--terse is for a QUANTITY or --batch");
  return command;
}

std::string UsageText() {
  // One literal joined from adjacent pieces, each carrying its own line end. The doubled
  // backslashes in the printf example print as \n, so the line can be pasted into a shell. Nothing
  // ties this text to kOptions: an option added or changed there has to be changed here too.
  return "Usage: kalidor [--rate R] [--no-history]          the full-screen converter\n"
         "       (every form also takes [--rates FILE] [--units FILE])\n"
         "       kalidor [--rate R] [--json|--terse] QUANTITY [TARGET]   one conversion\n"
         "       kalidor [--rate R] [--json|--terse] 'QUANTITY to TARGET'\n"
         "       kalidor [--rate R] [--json|--terse] --batch < FILE  one input per line\n"
         "       kalidor --search WORD                       the units that WORD names\n"
         "       kalidor --help | --version\n"
         "\n"
         "  -b, --batch    read the lines typed at CONVERT WHAT? from standard input;\n"
         "                 a line 'QUANTITY to TARGET' is one whole conversion, and\n"
         "                 after any other the next line answers CONVERT TO?\n"
         "  --json         one JSON object per record (JSON Lines) instead of rows\n"
         "  -t, --terse    only the value and the target's name, one line a record\n"
         "  -r, --rate R   Canadian dollars (and other currency) per US dollar,\n"
         "                 a positive number such as 1.37\n"
         "  --rates FILE   exchange rates from a file (also KALIDOR_RATES, else\n"
         "                 $XDG_CONFIG_HOME/kalidor/rates when present): the euro\n"
         "                 reference-rate XML, or a first line naming the base\n"
         "                 (EUR 2027-01-02) and a line CODE RATE per currency\n"
         "  --units FILE   your own units (else $XDG_CONFIG_HOME/kalidor/units when\n"
         "                 present): NAME,FACTOR,7 exponents or NAME = NUMBER UNITS\n"
         "  --no-history   keep the lines typed at the two prompts for this run only\n"
         "                 (also KALIDOR_NO_HISTORY); the history is otherwise in\n"
         "                 $XDG_STATE_HOME/kalidor/ or ~/.local/state/kalidor/\n"
         "  --strict       read only the catalogue's own vocabulary: no symbols such as\n"
         "                 mph or kWh, no m/s, no 'QUANTITY to TARGET' (also\n"
         "                 KALIDOR_STRICT)\n"
         "  --search WORD  list every unit whose name, listed spellings or definition\n"
         "                 holds WORD (any case), with its value in base units\n"
         "  -h, --help     this text\n"
         "      --version  the program's version\n"
         "Short options combine (-bt), values attach (-r1.37), and a long option may\n"
         "be shortened while it stays the only one (--ra 1.37).\n"
         "\n"
         "KALIDOR_NO_HISTORY and KALIDOR_STRICT are on for 1, yes or true, and off\n"
         "for 0, no, false or empty; any other value is off, with a warning.\n"
         "\n"
         "Examples:\n"
         "  kalidor '62 MILES PER HOUR' 'KILO_METRES PER HOUR'\n"
         "  kalidor '5 km to miles'\n"
         "  kalidor --terse '5 km to miles'     # 3.10685596118667 Miles\n"
         "  printf '100 C\\n3 FOOT\\nINCHES\\n' | kalidor --batch\n"
         "\n"
         "Exit status: 0 every record converted (or the help shown), 1 some record\n"
         "refused, 2 usage error or a line of a rates or units file refused, 3 a\n"
         "write or read failed.\n";
}

// Starting from a std::string makes each + a concatenation; two plain literals could not be added.
std::string VersionText() { return std::string("kalidor ") + KALIDOR_VERSION + "\n"; }

}  // namespace dialogue
