#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/cli.h"
#include "support/shell_run.h"
#include "support/harness.h"

namespace {

using Outcome = testing_dialogue::ShellRun;
Outcome RunWith(const std::vector<std::string>& args, const std::string& input = "") {
  return testing_dialogue::RunShell(args, input);
}

bool HasControlBytes(const std::string& text) {
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if ((b < 32 && b != '\n') || b == 127) return true;
  }
  return false;
}

const std::string kMilesPerHourInKilometres =
    " RESULT:  99.779 328   KiloMetres PER Hour;\n"
    "     or:  9.977 933 E+01  KiloMetres PER Hour,  (Single Precision);\n"
    "      x:  99.779328 KiloMetres PER Hour,  (RAW answer!).\n";
const std::string kThreeFeetInInches =
    " RESULT:  36. Inches, (±Absolutely or effectively so);\n"
    "     or:  3.600 000 E+01  Inches,  (Single Precision);\n"
    "      x:  36 Inches,  (RAW answer!).\n";
// A text record shows the quantity and the target as the screen's echo rows
// restate them (a temperature's line as typed), then the result's rows.
const std::string kMilesPerHourRecord =
    "62 Miles PER Hour\nKiloMetres PER Hour\n" + kMilesPerHourInKilometres;
const std::string kThreeFeetRecord = "3 Feet\nInches\n" + kThreeFeetInInches;
const std::string kHundredCelsius =
    "A TEMPERATURE of                +100.0000 °C, (degree(s) CELSIUS):\n"
    "                 =              +212.0000± °F, (degree(s) FAHRENHEIT),\n"
    "                 =              +373.1500± KELVIN(s),\n"
    "                 =              +671.6700± RANKINE(s).\n";
const std::string kHundredCelsiusRecord = "100 C\n" + kHundredCelsius;

struct Case {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string out;
  std::string err;  // for a usage error, its first line
  int status;
};

// clang-format off
const Case kCases[] = {
  // Conversions, in any case, with tabs for blanks.
  {"Conversion", {"62 MILES PER HOUR", "KILO_METRES PER HOUR"}, "", kMilesPerHourRecord, "", 0},
  {"LowerCaseAndTab", {"62\tmiles per hour", "kilo_metres per hour"}, "", kMilesPerHourRecord, "", 0},
  {"Temperature", {"100 C"}, "", kHundredCelsiusRecord, "", 0},
  {"Report", {"? WATT"}, "", "? Watt\nDISTANCE^2 MASS PER TIME^3\n", "", 0},
  {"RateGiven", {"--rate", "1.5", "100 USDOLLAR", "CANDOLLAR"}, "",
   "100 UsDollars\nCanDollars\n"
   " RESULT:  150. CanDollars, (±Absolutely or effectively so);\n"
   "     or:  1.500 000 E+02  CanDollars,  (Single Precision);\n"
   "      x:  150 CanDollars,  (RAW answer!).\n", "", 0},
  // An ambiguous name takes the question's default; its row goes to stderr.
  {"AmbiguousDefault", {"1 CHAIN", "FOOT"}, "",
   "1 Gunter'sChain\nFeet\n"
   " RESULT:  66. Feet, (±Absolutely or effectively so);\n"
   "     or:  6.600 000 E+01  Feet,  (Single Precision);\n"
   "      x:  66 Feet,  (RAW answer!).\n",
   "Based on Gunter's (surveyor)│Ramden's (engineer) (G│R)? G\n", 0},
  {"AmbiguousTargetInBatch", {"-b"}, "66 FOOT\nCHAIN\n",
   "66 Feet\nGunter'sChain\n"
   " RESULT:  1. Gunter'sChain, (±Absolutely or effectively so);\n"
   "     or:  1.000 000 E+00  Gunter'sChain,  (Single Precision);\n"
   "      x:  1 Gunter'sChain,  (RAW answer!).\n",
   "Based on Gunter's (surveyor)│Ramden's (engineer) (G│R)? G\n", 0},
  // Every question is shown, each up to its default answer, though a later
  // one is written over an earlier, longer one on the screen.
  {"QuestionsOnBothSides", {"1 CHAIN PER BUSHEL", "CHAIN PER BUSHEL"}, "",
   "1 Gunter'sChain PER UsBushel\nGunter'sChain PER UsBushel\n"
   " RESULT:  1. Gunter'sChain PER UsBushel, (±Absolutely or effectively so);\n"
   "     or:  1.000 000 E+00  Gunter'sChain PER UsBushel,  (Single Precision);\n"
   "      x:  1 Gunter'sChain PER UsBushel,  (RAW answer!).\n",
   "Based on Gunter's (surveyor)│Ramden's (engineer) (G│R)? G\n"
   "Can│uK│Us│usDry│ukdrY (C│K│U│D│Y) ? U\n"
   "Based on Gunter's (surveyor)│Ramden's (engineer) (G│R)? G\n"
   "Can│uK│Us│usDry│ukdrY (C│K│U│D│Y) ? U\n", 0},
  // Refusals: the dialogue's own message rows on stderr, the first named.
  {"UndefinedUnit", {"3 FOOBAR", "METRE"}, "", "",
   "kalidor: Undefined prefix OR unit within last input ` ... ?OOBAR? ...'\n", 1},
  {"Incompatible", {"3 FOOT", "KILOGRAM"}, "", "",
   "kalidor: DISTANCE Dimension incompatibility\nMASS Dimension incompatibility\n", 1},
  {"ArithmeticFault", {"1E300*1E300 FOOT", "INCH"}, "", "",
   "kalidor: OVERFLOW or DIVIDE BY ZERO or SIMILAR SYSTEM ERROR DETECTED;\n"
   "Please, press any key to restart\n", 1},
  {"NumericPrefixTarget", {"3 FOOT", "2 KM"}, "", "",
   "kalidor: A numeric prefix is not allowed; if required, use a metric prefix.\n", 1},
  {"EmptyTarget", {"3 FOOT", ""}, "", "", "kalidor: DISTANCE Dimension incompatibility\n", 1},
  {"ControlByteInTarget", {"3 FOOT", "IN\x1b" "CH"}, "", "",
   "kalidor: TARGET: holds a control character; not converted\n", 1},
  // Usage errors.
  {"MissingTarget", {"3 FOOT"}, "", "", "kalidor: this QUANTITY needs a TARGET", 2},
  {"UnknownOption", {"-x", "3 FOOT"}, "", "", "kalidor: invalid option -- 'x'", 2},
  {"TooManyArguments", {"62", "MILES", "KM"}, "", "",
   "kalidor: too many arguments: put the QUANTITY and the TARGET each in quotes", 2},
  {"RateWithoutValue", {"3 FOOT", "--rate"}, "", "", "kalidor: option '--rate' requires an argument", 2},
  {"BatchWithQuantity", {"--batch", "3 FOOT"}, "", "",
   "kalidor: --batch reads its input and takes no QUANTITY", 2},
  {"Version", {"--version"}, "", "kalidor 4.08\n", "", 0},
  // Batch: CRLF, comments, blank lines and no final newline.
  {"Batch", {"--batch"}, "62 MILES PER HOUR\r\nKILO_METRES PER HOUR\r\n# a note\n\n  \n100 C",
   kMilesPerHourRecord + kHundredCelsiusRecord, "", 0},
  // A line that cannot be typed at CONVERT TO? leaves that input only.
  {"BatchLongTarget", {"-b"}, "3 FOOT\n" + std::string(300, 'X') + "\n3 FOOT\nINCH\n",
   kThreeFeetRecord, "kalidor: line 2: longer than 255 characters; not converted\n", 1},
  {"BatchNulInQuantity", {"-b"}, std::string("3 FO\0OT\n3 FOOT\nINCH\n", 20),
   kThreeFeetRecord, "kalidor: line 1: holds a control character; not converted\n", 1},
  {"BatchEndsAtTarget", {"-b"}, "100 C\n3 FOOT\n", kHundredCelsiusRecord,
   "kalidor: the input ended where CONVERT TO? asks for a target\n", 1},
  {"BatchEmpty", {"-b"}, "", "", "", 0},
  // The reuse commands work as on the screen: "=" re-enters, the answer's
  // hint is a note on stderr, not a refusal.
  {"BatchReuseTarget", {"-b"}, "3 FOOT\nINCH\n4 FOOT\n=\n", kThreeFeetRecord +
   "4 Feet\nInches\n"
   " RESULT:  48. Inches, (±Absolutely or effectively so);\n"
   "     or:  4.800 000 E+01  Inches,  (Single Precision);\n"
   "      x:  48 Inches,  (RAW answer!).\n", "", 0},
  {"BatchReuseEmptyTarget", {"-b"}, "3 FOOT\n=\n", "",
   "kalidor: line 1: DISTANCE Dimension incompatibility\n", 1},
  // One-line records, alone or among line-per-prompt ones.
  {"ToRecord", {"3 foot TO inch"}, "", kThreeFeetRecord, "", 0},
  {"ToRecordsInBatch", {"-b"}, "3 FOOT to INCH\n100 C\n3 FOOT\nINCH\n",
   kThreeFeetRecord + kHundredCelsiusRecord + kThreeFeetRecord, "", 0},
  // The last TO splits: "TO" inside a word or at an end does not.
  {"LastToSplits", {"-b"}, "1 TORR to ATMOSPHERE to\n1 TORR TO  PASCALS\n",
   "1 Torr\nPascals\n"
   " RESULT:   133.322 368 421 053   Pascals;\n"
   "     or:  1.333 224 E+02  Pascals,  (Single Precision);\n"
   "      x:  133.322368421053 Pascals,  (RAW answer!).\n",
   "kalidor: line 1: Undefined prefix OR unit within last input ` ... ?o? ...'\n", 1},
  {"TargetOperandTakenWhole", {"3 FOOT to INCH", "INCH"}, "", "",
   "kalidor: Undefined prefix OR unit within last input ` ... ?o INCH? ...'\n", 1},
  // A temperature with a target scale, as at the screen's CONVERT WHAT?:
  // the block of the scale after the number, 100 degrees Celsius.
  {"TemperatureWithTargetScale", {"-b"}, "100 C to F\n", "100 C to F\n" + kHundredCelsius, "", 0},
  {"TemperatureWithTargetScaleAlone", {"-t", "30 C in F"}, "", "86 °F\n", "", 0},
  // The dimensions request is read whole too: its "to" is a unit term.
  {"DimensionsLineIsReadWhole", {"? WATT to JOULE"}, "", "",
   "kalidor: Undefined prefix OR unit within last input ` ... ?o JOULE? ...'\n", 1},
  // The target of a line is its field, as CONVERT TO? takes it: a second
  // field refuses the record, and the next line is a record of its own.
  {"LineTargetOfTwoFields", {"-b"}, "3 FOOT to INCHES,FEET\n3 FOOT to \"INCHES\"\n", kThreeFeetRecord,
   "kalidor: line 1: the target is more than one field (a comma?)\n", 1},
  // A temperature with a target that is no scale: refused by its name.
  {"TemperatureToNoScale", {"-b"}, "100 C to FEET\n", "",
   "kalidor: line 1: A TEMPERATURE converts to C, F, K or R only; not to `FEET'\n", 1},
  // A refused record keeps the lines after it in their places.
  {"RefusedQuantityTakesItsTarget", {"-b"}, "3 FOOBAR\nMETRE\n3 FOOT\nINCH\n", kThreeFeetRecord,
   "kalidor: line 1: Undefined prefix OR unit within last input ` ... ?OOBAR? ...'\n", 1},
  {"RefusedTargetIsNotAskedAgain", {"-b"}, "3 FOOT\n2 KM\n100 C\n-3 FOOT\nINCH\n3 FOOT\n+KM\n100 C\n",
   kHundredCelsiusRecord + kHundredCelsiusRecord,
   "kalidor: line 1: A numeric prefix is not allowed; if required, use a metric prefix.\n"
   "kalidor: line 4: Negative sign not supported except concerning temperatures!\n"
   "kalidor: line 6: A sign prefix is not allowed.\n", 1},
  // Commands that show nothing, or end the run before a result.
  {"ClearScreenAlone", {"CLS"}, "", "", "kalidor: this QUANTITY shows nothing without a screen", 2},
  {"ExitAtTarget", {"1 METRE", "/"}, "", "",
   "kalidor: TARGET: the exit command ended the run before a result\n", 1},
  // The exit command ends a batch, and says so of the lines it leaves.
  {"ExitEndsBatch", {"-b"}, "100 C\n/\n3 FOOBAR\nINCH\n", kHundredCelsiusRecord,
   "kalidor: line 2: exit command; the lines after it were not read\n", 1},
  {"ExitEndsBatchAtItsEnd", {"-b"}, "100 C\n/\n", kHundredCelsiusRecord, "", 0},
  // A quantity refused as untypeable takes the line meant as its target.
  {"UntypeableQuantityTakesItsTarget", {"-b"}, std::string("3 FO\1OT\nINCHES\n2 FOOT\nINCH\n"),
   "2 Feet\nInches\n"
   " RESULT:  24. Inches, (±Absolutely or effectively so);\n"
   "     or:  2.400 000 E+01  Inches,  (Single Precision);\n"
   "      x:  24 Inches,  (RAW answer!).\n",
   "kalidor: line 1: holds a control character; not converted\n", 1},
  // --terse: the cleaned value and the target's name, a line a record.
  {"TerseRecords", {"-t", "-b"}, "3 FOOT\nINCH\n1E20 METRES\nFEET\n100 C\n? WATT\n3 FOOT\nKG\n",
   "36 Inches\n3.28083989501312E+20 Feet\n100 °C, 212 °F, 373.15 K, 671.67 °R\n"
   "DISTANCE^2 MASS PER TIME^3\n",
   "kalidor: line 7: DISTANCE Dimension incompatibility\nMASS Dimension incompatibility\n", 1},
  {"BatchAnswerCommand", {"-b"}, "3 FOOT\nINCH\nx\n=\nINCH\n",
   kThreeFeetRecord + "36. Inches\nInches\n" + kThreeFeetInInches,
   "            36 InchesType new input│ ◄─┘ To reuse this RAW answer. │ =◄─┘ To reu\n"
   "se (±Abs) result\n", 0},
};
// clang-format on

class CommandLineCase : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineCase, PrintsRowsAndStatus) {
  const Case& c = GetParam();
  Outcome o = RunWith(c.args, c.input);
  EXPECT_EQ(o.out, c.out);
  if (c.status == dialogue::kUsageError) {
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')), c.err);
    EXPECT_TRUE(o.err.ends_with("\nTry 'kalidor --help'.\n")) << o.err;
  } else {
    EXPECT_EQ(o.err, c.err);
  }
  EXPECT_EQ(o.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Cli, CommandLineCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole --rate must be a rate the question would take as it stands.
TEST(CommandLine, RatesAreTakenWholeOrRefused) {
  for (std::string bad : {"1,37", "1.37x", "abc", "0", "-1", "nan", "", "inf", "1E400", " 1.5",
                          "1.5 ", "1..5", "1E", "E5"}) {
    Outcome o = RunWith({"--rate", bad, "100 USDOLLAR", "CANDOLLAR"});
    EXPECT_EQ(o.status, dialogue::kUsageError) << bad;
    EXPECT_EQ(o.out, "") << bad;
    EXPECT_TRUE(o.err.starts_with("kalidor: --rate '" + bad + "' is not a usable")) << o.err;
  }
  for (std::string good : {"1.37", "+1.37", "137e-2", "0.137D1", ".137E+1", "1.370"}) {
    Outcome o = RunWith({"--rate=" + good, "100 USDOLLAR", "CANDOLLAR"});
    EXPECT_EQ(o.status, 0) << good << o.err;
    EXPECT_NE(o.out.find("\n RESULT:  137. CanDollars"), std::string::npos) << good << o.out;
  }
}

TEST(CommandLine, NoArgumentsOrOnlyARateMeanTheFullScreen) {
  using Mode = dialogue::CommandLine::Mode;
  EXPECT_EQ(dialogue::ReadCommandLine({}).mode, Mode::FullScreen);
  dialogue::CommandLine rate = dialogue::ReadCommandLine({"--rate", "1.5"});
  EXPECT_EQ(rate.mode, Mode::FullScreen);
  EXPECT_EQ(rate.rate, "1.5");
  // A leading minus before a digit is a negative temperature, not an option.
  EXPECT_EQ(dialogue::ReadCommandLine({"-40 C"}).mode, Mode::OneShot);
  EXPECT_FALSE(rate.no_history);
  dialogue::CommandLine off = dialogue::ReadCommandLine({"--no-history", "--rate", "2"});
  EXPECT_EQ(off.mode, Mode::FullScreen);
  EXPECT_TRUE(off.no_history);
  EXPECT_EQ(off.rate, "2");
  EXPECT_EQ(dialogue::ReadCommandLine({"--no-history", "3 FOOT", "INCH"}).mode, Mode::OneShot);
}

// Options as the system's tools read them: short ones combine, values
// attach, a long one may be cut short while it stays the only one; what is
// refused is named, in one line and the hint.
TEST(CommandLine, OptionsReadAsGetoptLongReadsThem) {
  using Mode = dialogue::CommandLine::Mode;
  struct Case {
    std::vector<std::string> args;
    Mode mode;
    const char* rate;
    const char* problem;
  };
  const Case cases[] = {
      {{"-r1.5"}, Mode::FullScreen, "1.5", ""},
      {{"--ra", "1.5"}, Mode::FullScreen, "1.5", ""},
      {{"--ra=1.5", "-b"}, Mode::Batch, "1.5", ""},
      {{"-br1.5"}, Mode::Batch, "1.5", ""},
      {{"-bh"}, Mode::Help, nullptr, ""},
      {{"--vers"}, Mode::Version, nullptr, ""},
      {{"-40 F", "--rate", "2"}, Mode::OneShot, "2", ""},
      {{"--", "-x"}, Mode::OneShot, nullptr, ""},
      {{"--bogus"}, Mode::Usage, nullptr, "unrecognized option '--bogus'"},
      {{"-x"}, Mode::Usage, nullptr, "invalid option -- 'x'"},
      {{"-bx"}, Mode::Usage, nullptr, "invalid option -- 'x'"},
      {{"--rate"}, Mode::Usage, nullptr, "option '--rate' requires an argument"},
      {{"-r"}, Mode::Usage, nullptr, "option requires an argument -- 'r'"},
      {{"--batch=1"}, Mode::Usage, nullptr, "option '--batch' doesn't allow an argument"},
      {{"--\x1b[2J"}, Mode::Usage, nullptr, "unrecognized option '--\\e[2J'"},
      {{"--json", "--terse", "1 FOOT"}, Mode::Usage, nullptr, "--json and --terse do not go together"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    dialogue::CommandLine command = dialogue::ReadCommandLine(c.args);
    EXPECT_EQ(command.mode, c.mode);
    EXPECT_EQ(command.problem, c.problem);
    if (c.rate) {
      EXPECT_EQ(command.rate, c.rate);
    }
  }
  // The negative quantity keeps its place among the operands.
  EXPECT_EQ(dialogue::ReadCommandLine({"-40 F", "-b", "X"}).operands,
            (std::vector<std::string>{"-40 F", "X"}));
  EXPECT_EQ(dialogue::ReadCommandLine({"-t", "-40 C"}).operands, (std::vector<std::string>{"-40 C"}));
}

// The headless forms leave the history file alone, wherever it would be.
TEST(CommandLine, HeadlessRunsKeepNoHistory) {
  std::string state = testing::TempDir() + "kalidor-cli-state-XXXXXX";
  ASSERT_NE(mkdtemp(state.data()), nullptr);
  const char* saved = std::getenv("XDG_STATE_HOME");
  std::string saved_value = saved ? saved : "";
  setenv("XDG_STATE_HOME", state.c_str(), 1);
  Outcome batch = RunWith({"--batch"}, "3 FOOT\nINCHES\n100 C\n");
  Outcome one = RunWith({"62 MILES PER HOUR", "KILO_METRES PER HOUR"});
  if (saved)
    setenv("XDG_STATE_HOME", saved_value.c_str(), 1);
  else
    unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(batch.status, 0);
  EXPECT_EQ(one.status, 0);
  EXPECT_TRUE(std::filesystem::is_empty(state));
  std::filesystem::remove_all(state);
}

TEST(CommandLine, HelpShowsUsageWithExamples) {
  Outcome o = RunWith({"--help"});
  EXPECT_EQ(o.status, 0);
  EXPECT_TRUE(o.out.starts_with("Usage: kalidor"));
  EXPECT_NE(o.out.find("kalidor '62 MILES PER HOUR' 'KILO_METRES PER HOUR'"), std::string::npos);
  EXPECT_NE(o.out.find("| kalidor --batch"), std::string::npos);
  EXPECT_EQ(o.err, "");
}

// Bytes that a terminal would act on never come back raw, whatever comes in.
TEST(CommandLine, HostileBatchInputNeverEchoesControlBytes) {
  std::string input = std::string("\x1b[31m 3 FOOT\n\xff\xfe\x01 3 FOOT\n3 \x7f", 24) + "\n" +
                      std::string(100000, 'A') + "\n3 FOOT\r\n\x9b" "2J\n\t3\tFOOT\n";
  Outcome o = RunWith({"--batch"}, input);
  EXPECT_EQ(o.status, 1);
  EXPECT_FALSE(HasControlBytes(o.out));
  EXPECT_FALSE(HasControlBytes(o.err));
}

// The rows a batch prints are the rows the screen shows for the same typing.
TEST(CommandLine, BatchRowsAreTheScreenRows) {
  struct Pair {
    std::string quantity, target;
  };
  const std::vector<Pair> pairs = {
      {"62 MILES PER HOUR", "KILO_METRES PER HOUR"},
      {"3.8 KILO_GRAMS PER FOOT^2", "POUNDS PER INCH^2"},
      {"2*3.5 FOOT^3", "LITRES"},
      {"1 ATMOSPHERE", "KILO_PASCALS"},
      {"100 USDOLLAR", "CANCENTS"},
      {"1/12 HOUR", "SECONDS"},
      {"-40 F", ""},
      {"0 K", ""},
      {"? NEWTON PER METRE^2", ""},
  };
  testing_dialogue::Harness screen;
  std::string batch, rows;
  for (const Pair& p : pairs) {
    bool temperature_or_report = p.target.empty();
    batch += p.quantity + "\n" + (temperature_or_report ? "" : p.target + "\n");
    screen.Type("cls\r" + p.quantity + "\r" + (temperature_or_report ? "" : p.target + "\r"));
    // From the echo row to the rule of the next prompt, without the
    // CONVERT TO? prompt between the two echo rows of a conversion.
    for (int row = 3; row < 24 && screen.screen().RowText(row)[0] != '\xE2'; ++row) {
      if (!temperature_or_report && row == 4) continue;
      std::string text = screen.screen().RowText(row);
      rows += text.erase(text.find_last_not_of(' ') + 1) + "\n";
    }
  }
  Outcome o = RunWith({"--batch"}, batch);
  EXPECT_EQ(o.out, rows);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, 0);
}

}  // namespace

namespace {

Outcome RunStrict(const std::vector<std::string>& args, bool environment) {
  std::istringstream in;
  std::ostringstream out, err;
  int status = dialogue::RunHeadless(dialogue::ReadCommandLine(args, environment), in, out, err);
  return {out.str(), err.str(), status};
}

// The everyday forms on the command line, and --strict (or KALIDOR_STRICT=1)
// for the catalogue's vocabulary alone.
TEST(CommandLineEveryday, FormsAreReadUnlessStrict) {
  const std::string kMphInKmh =
      "60 Miles PER Hour\nKiloMetres PER Hour\n"
      " RESULT:  96.560 64  KiloMetres PER Hour, (±Absolutely or effectively so);\n"
      "     or:  9.656 064 E+01  KiloMetres PER Hour,  (Single Precision);\n"
      "      x:  96.56064 KiloMetres PER Hour,  (RAW answer!).\n";
  Outcome everyday = RunWith({"60 mph", "km/h"});
  EXPECT_EQ(everyday.out, kMphInKmh);
  EXPECT_EQ(everyday.status, dialogue::kConverted);
  for (bool environment : {false, true}) {
    SCOPED_TRACE(environment ? "KALIDOR_STRICT=1" : "--strict");
    std::vector<std::string> args = {"60 mph", "km/h"};
    if (!environment) args.insert(args.begin(), "--strict");
    Outcome strict = RunStrict(args, environment);
    EXPECT_EQ(strict.out, "");
    EXPECT_EQ(strict.err, "kalidor: Undefined prefix OR unit within last input ` ... ?mph? ...'\n");
    EXPECT_EQ(strict.status, dialogue::kRefused);
  }
  EXPECT_EQ(RunWith({"--strict", "60 MILES PER HOUR", "KILO_METRES PER HOUR"}).out, kMphInKmh);
  // A line with its target gives what the two lines give: the target is
  // an entry, never output.
  Outcome batch = RunWith({"--batch"}, "60 mph to km/h\n5 FEET TO XYZ\n5 FEET to KG\n");
  EXPECT_EQ(batch.out, kMphInKmh);
  EXPECT_EQ(batch.err,
            "kalidor: line 2: Undefined prefix OR unit within last input ` ... ?XYZ? ...'\n"
            "kalidor: line 3: DISTANCE Dimension incompatibility\n"
            "MASS Dimension incompatibility\n");
  EXPECT_EQ(batch.status, dialogue::kRefused);
}

// A character the screen has no glyph for is never dropped: ³ is written
// as ^3, any other one is the placeholder, which no unit text takes.
TEST(CommandLineEveryday, CharactersWithoutAGlyphAreNeverDropped) {
  Outcome cubed = RunWith({"1 YD³", "FT^3"});
  EXPECT_EQ(cubed.status, dialogue::kConverted) << cubed.err;
  EXPECT_NE(cubed.out.find(" RESULT:  27. Feet^3"), std::string::npos) << cubed.out;
  // The power it stands for ends with it: what follows divides.
  Outcome flow = RunWith({"1 m³/s", "L PER SECOND"});
  EXPECT_NE(flow.out.find(" RESULT:  1,000. Litres PER Second"), std::string::npos) << flow.err;
  Outcome euro = RunWith({"1 FT€", "INCH"});
  EXPECT_EQ(euro.status, dialogue::kRefused);
  EXPECT_EQ(euro.err, "kalidor: Undefined prefix OR unit within last input ` ... ?■? ...'\n");
}

}  // namespace

namespace {

// A term that names no unit gets a row of the names closest to it, on the
// screen's rows in the shell and as a field of its own in JSON; --strict
// keeps the rules' refusal as it stands, and a PER out of place, which is no
// misspelt unit, gets none.
TEST(CommandLineEveryday, MisspeltUnitsGetSuggestions) {
  const std::string refused = "Undefined prefix OR unit within last input ` ... ?METR? ...'";
  Outcome text = RunWith({"5 METRS", "FEET"});
  EXPECT_EQ(text.err, "kalidor: " + refused + "\nDid you mean METRE?\n");
  EXPECT_EQ(text.status, dialogue::kRefused);
  Outcome json = RunWith({"--json", "5 KILOMETRS", "FEET"});
  EXPECT_NE(json.out.find("\"rows\":[\"" + refused + "\",\"Did you mean KILOMETRE?\"],"
                          "\"suggestions\":[\"KILOMETRE\"]}"),
            std::string::npos)
      << json.out;
  Outcome target = RunWith({"5 FEET", "INCHS PER SECONDE"});
  EXPECT_TRUE(target.err.ends_with("\nDid you mean SECOND?\n")) << target.err;
  EXPECT_EQ(RunWith({"--strict", "5 METRS", "FEET"}).err, "kalidor: " + refused + "\n");
  Outcome per = RunWith({"--json", "5 FEET / PER HOUR", "FEET"});
  EXPECT_EQ(per.out.find("suggestions"), std::string::npos) << per.out;
}

}  // namespace

namespace {

// --search lists one unit a line and exits 0; a word that finds nothing is
// one line on standard error, quoted, and exit 1; it takes no conversion.
TEST(CommandLine, SearchListsTheUnitsAWordFinds) {
  Outcome found = RunWith({"--search", "gallon"});
  EXPECT_EQ(found.status, dialogue::kConverted);
  EXPECT_EQ(found.err, "");
  std::istringstream lines(found.out);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_NE(line.find("Gallon = "), std::string::npos) << line;
  EXPECT_GE(count, 2);
  EXPECT_TRUE(found.out.starts_with("CanGallon = ")) << found.out;  // in catalogue order
  EXPECT_NE(found.out.find("\nUsGallon = "), std::string::npos) << found.out;
  Outcome none = RunWith({"--search", "zz\x1bq"});
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "kalidor: No unit's name, spelling or definition holds `zz\\eq'.\n");
  EXPECT_EQ(none.status, dialogue::kRefused);
  // The user's own units are searched too; the file's bad lines are said,
  // and make it a usage error, as in a conversion.
  Outcome own = RunWith({"--units", std::string(KALIDOR_FIXTURES) + "/units", "--search", "fortnight"});
  EXPECT_NE(own.out.find("FurlongPerFortnight = "), std::string::npos) << own.out;
  EXPECT_NE(own.err.find("definition loop"), std::string::npos) << own.err;
  EXPECT_EQ(own.status, dialogue::kUsageError);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--search", "foot", "5 FEET"}, {"--json", "--search", "foot"},
        {"--search"}})
    EXPECT_EQ(RunWith(args).status, dialogue::kUsageError) << args.size();
}

}  // namespace
