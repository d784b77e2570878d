#pragma once
// What the dialogue did, told as it happens, as values: the headless modes
// are built on these alone, never on the screen. The full screen needs none.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/block.h"
#include "console/line_history.h"
#include "parse/line_reader.h"

namespace dialogue {

// Rows as the screen shows them: screen codes, trailing blanks dropped.
using Rows = std::vector<std::string>;

// The rows of an outcome come as the block the screen draws them from;
// console::LayOut gives them as rows.
using base::Block;

// A conversion, a temperature in all four scales, or a dimensionality
// report, each with the rows that show it.
struct Result {
  enum class Kind { Conversion, Temperature, Dimensions };
  Kind kind = Kind::Conversion;
  std::string quantity;  // restated (QuantityEcho)
  std::string target;    // restated target units; empty but for a conversion
  double value = 0;      // the RESULT row's cleaned number, or the typed temperature
  double raw = 0;        // a conversion's number before cleaning
  std::string single;    // the single-precision number text
  std::string cleaned;   // the RESULT row's number without its group blanks
  bool exact = false;    // the RESULT line carries the exactness mark
  // A conversion at a rates file's rates: the file, its date, and whether
  // the rates are old. The note row that says so ends the rows.
  std::string rate_source;
  std::string rate_date;
  bool rate_old = false;
  // Temperature: the typed scale ('C', 'F', 'K' or 'R') and the value in
  // Celsius, Fahrenheit, Kelvin and Rankine.
  char scale = 0;
  std::array<double, 4> scales{};
  // The scale named after "to" or "in" (350 F to C), one of the four, or 0.
  char target_scale = 0;
  // Dimensions: the seven exponents in catalogue order, and their names.
  std::array<int16_t, 7> exponents{};
  std::array<std::string, 7> dimension_names;
  // A conversion to the reciprocal of the quantity (the target's dimensions
  // are its inverse): value, raw and single are that reciprocal.
  bool reciprocal = false;
  // A mixed target: each unit with its number, the last with what is left
  // over, each signed as the whole quantity is. value, raw and single are
  // then the whole quantity in the last unit, as the rows below RESULT say.
  struct Part {
    std::string unit;
    double value = 0;
  };
  std::vector<Part> mixed;
  Block rows;
};

// An input the dialogue would not take, with its message rows.
struct Refusal {
  enum class Kind {
    InputError,         // no blank between quantity and units
    NegativeSign,       // a minus sign on a quantity that is no temperature
    ZeroQuantity,       // the quantity is zero, missing or badly bracketed
    Unit,               // a unit term or power the parser refused
    Incompatible,       // source and target differ in dimensions
    NumericPrefix,      // the target begins with a digit
    SignPrefix,         // the target begins with a sign
    BelowAbsoluteZero,  // a temperature below absolute zero
    TemperatureTarget,  // a temperature's target names no scale
    QuantityCharacter,  // the quantity holds a character no number has
    DecimalComma,       // a comma in the quantity that is no thousands separator
    MixedQuantity,      // a ";" in a quantity, or parts of other dimensions
    MixedTarget,        // a mixed target that cannot be (money, a temperature, an empty part)
    Fault,              // an arithmetic fault, caught by the error trap
  };
  Refusal() = default;
  Refusal(Kind k, Block r) : kind(k), rows(std::move(r)) {}
  Kind kind = Kind::Fault;
  Block rows;
  // A fault that came after its result was made (a value beyond the float
  // range at the single-precision row): the value, the texts it is
  // restated in, and the RESULT row the screen showed above the trap, whose
  // first row goes on from the single-precision row's lead-in.
  std::optional<double> value;
  std::string quantity, target;
  Block result_rows;
  // For a term that names no unit: the names closest to it, closest first.
  std::vector<std::string> suggestions;
};

// A one-key question that settled an ambiguous name: its row, the key
// taken and the catalogue name it chose.
struct Question {
  std::string row;
  std::string key;
  std::string unit;
};

// One page of the help ring, shown before its key wait. The page numbers
// run from 1 round the ring; `last_of_subject` is set on the last page of
// the subject the help was opened with.
struct HelpPage {
  int page = 0;
  int subject = 0;
  bool last_of_subject = false;
  Rows rows;
};

// Something said in answer to a command: a rate reminder, or the text a
// reuse command shows with its hint.
struct Note {
  enum class Kind { Rate, Reuse };
  Kind kind;
  Block rows;
};

// A key wait that is no line read, told before it: a question (the key
// given takes its default), a help page (Enter shows the next page, any
// other key leaves) or the fault trap (any key restarts).
struct KeyWait {
  enum class Kind { Question, HelpPage, Restart };
  Kind kind;
  std::string default_key;  // a question's
};

// A line typed at CONVERT WHAT? that the reader split at its "to", before
// it is acted on: the quantity as typed, and the target typed with it,
// which may be more than one field.
struct SplitLine {
  std::string quantity;
  std::string target;
  bool target_is_field = true;
};

// The dialogue is over: the exit command was given, or the input ended.
struct RunEnd {
  bool exit_command = false;
};

using Outcome = std::variant<Result, Refusal, Question, HelpPage, Note, SplitLine, RunEnd>;

// What whoever types the lines wants at a read.
enum class ReadAnswer {
  kRead,   // a line is there to be read
  kLeave,  // give up the input in progress: the dialogue starts again at its
           // top, with nothing shown and nothing reported
  kStop,   // the run is over: the dialogue ends without its exit page
};

class OutcomeObserver {
 public:
  virtual void Reported(const Outcome& outcome) = 0;
  // The dialogue is about to read a line at this prompt.
  virtual ReadAnswer Reading(console::Prompt prompt) = 0;
  // The dialogue is about to wait for one key.
  virtual void Awaiting(const KeyWait& wait) = 0;

 protected:
  ~OutcomeObserver() = default;
};

// Text names, for messages and JSON.
const char* KindName(Refusal::Kind kind);

}  // namespace dialogue
