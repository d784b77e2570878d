#pragma once
// The one reader of a typed line: what a line typed at CONVERT WHAT? or at
// CONVERT TO? is. The full screen, the shell and the browser all ask it, and
// nothing else decides.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parse/temperature_scale.h"

namespace parse {

// Whether a text reads as a unit text of its own: the reader knows no
// catalogue, and "in" is a connector only before one.
class UnitTextCheck {
 public:
  virtual bool ReadsAsUnits(std::string_view text) const = 0;

 protected:
  ~UnitTextCheck() = default;
};

struct ReadingOptions {
  bool everyday = true;  // everyday notation, "QUANTITY to TARGET" among it
  bool split = true;     // a "QUANTITY to TARGET" line is split (off when the
                         // target is given beside the quantity)
  // For "QUANTITY in TARGET"; without it "in" is always the inch.
  const UnitTextCheck* units = nullptr;
};

// A line typed at CONVERT WHAT?.
struct QuantityLine {
  enum class Kind {
    Exit,              // "/", "\" or Escape first
    Reuse,             // "=" or nothing: the stored text stands in
    EchoReuse,         // "'": the previous input, for reuse
    AnswerReuse,       // X, ANS, RESULT...: the previous answer, for reuse
    Clear,             // CLS
    Rate,              // ?E: the rate reminder
    Help,              // ?, ?1 to ?6, HELP
    Search,            // ?? WORD: the units the word finds (everyday only)
    InputError,        // no blank between the quantity and its units
    Temperature,       // the line ends with a temperature scale
    TemperatureTarget, // a temperature "to" a target that is no scale
    QuantityCharacter, // the quantity holds a character no number has ($, %, a letter)
    DecimalComma,      // a comma in the quantity that is no thousands separator
    DimensionRequest,  // "?" and units
    NegativeSign,      // a minus sign on a quantity that is no temperature
    QuantitySemicolon, // a ";" in the quantity's units (everyday only)
    Conversion,        // a quantity with units, to convert
  };
  Kind kind = Kind::InputError;
  int help_subject = 0;  // Help: 1 to 5, 6 for the disclaimer page
  std::string search;    // Search: the word, as typed
  TemperatureScale scale = TemperatureScale::Celsius;
  // Temperature: the scale named after "to" or "in", if any.
  std::optional<TemperatureScale> target_scale;
  // TemperatureTarget: the target as typed, which names no scale.
  // QuantityCharacter: the character. DecimalComma: the number as typed.
  std::string refused_text;
  // The quantity as typed: the whole line, or its part before "to".
  std::string typed;
  // The typed line without underscores: what the input-error screen echoes.
  std::string entered;
  // The quantity with only quantity characters before its first blank: the
  // echo before its units are restated, and the text analysed.
  std::string quantity;
  // The target typed with the quantity ("QUANTITY to TARGET"), as typed, and
  // its field as CONVERT TO? takes a typed line: nothing when more than one
  // field follows "to" (a comma), as the field read would ask again.
  std::optional<std::string> target;
  std::optional<std::string> target_field;
};

// `reused` says the line already stands in for "=" or an empty line: it is
// not read as one again.
QuantityLine ReadQuantityLine(std::string_view line, ReadingOptions options,
                              bool reused = false);
// The same into a reading whose texts keep their room for it.
void ReadQuantityLine(std::string_view line, ReadingOptions options, bool reused,
                      QuantityLine& read);

// A line typed at CONVERT TO?.
struct TargetLine {
  enum class Kind {
    NumericPrefix,     // begins with a digit
    Rate,              // ?E
    Clear,             // CLS
    Help,
    SignPrefix,        // begins with - or +
    Reuse,             // "=" or nothing: the previous target stands in
    EchoReuse,         // "'": the previous target, for reuse
    DimensionRequest,  // "?" and units: their dimensions alone
    Exit,              // "/", "\", Escape, END or EXIT
    Units,             // the target units
    Mixed,             // units joined by ";" (everyday only): FEET;INCHES
  };
  Kind kind = Kind::Units;
  int help_subject = 0;
  // The unit text to parse (underscores deleted, CC and CCS written out),
  // for DimensionRequest without its "?".
  std::string units;
  // Mixed: each unit text between the ";", without the blanks around it
  // and written out as `units` is; an empty one is kept, for the refusal.
  std::vector<std::string> parts;
};

// `reused`: the line already stands in for "=" or an empty line.
// `everyday`: a ";" joins the units of a mixed target.
TargetLine ReadTargetLine(std::string_view line, bool reused = false, bool everyday = true);

// The scale a line ending with a temperature scale is read in, if any.
std::optional<TemperatureScale> TemperatureOfLine(std::string_view line);
// The scale a whole text names in everyday notation, in any case: C, F, K or
// R, CELSIUS, FAHRENHEIT, KELVIN or RANKINE, after °, DEG or DEGREES (glued
// or not: °C, degC, deg C, degrees C), or nothing.
std::optional<TemperatureScale> ScaleOfText(std::string_view text);

// Deletes every underscore from the second character on.
void RemoveUnderscores(std::string& line);

// The help subject a line asks for (6 is the disclaimer page), or 0.
int HelpSubject(std::string_view line);

// The line the line editor gives for Ctrl-D on an empty line.
inline constexpr std::string_view kEndOfInput = "\x04";

// Whether the line begins with a character that leaves the program.
bool IsExitCharacter(std::string_view line);
// Whether the line leaves the program at CONVERT WHAT?: an exit character
// first, Ctrl-D alone, or QUIT, EXIT or Q in any case.
bool IsExitLine(std::string_view line);

}  // namespace parse
