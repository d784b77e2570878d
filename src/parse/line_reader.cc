#include "parse/line_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

#include "base/field_text.h"
#include "base/text_case.h"
#include "parse/everyday_forms.h"

namespace parse {
namespace {

using base::EndsWithLetters;

inline constexpr std::string_view kQuantityCharacters = "{[(0123456789.dDeE^*/\\+-)]}?";

// The quantity characters by code, so that each is checked in one look.
constexpr std::array<bool, 256> kAllowedInQuantity = [] {
  std::array<bool, 256> allowed{};
  for (char c : kQuantityCharacters) allowed[static_cast<uint8_t>(c)] = true;
  return allowed;
}();

// Keeps only quantity characters before the first blank.
void FilterQuantity(std::string& line) {
  auto head_end = line.begin() + static_cast<std::ptrdiff_t>(std::min(line.find(' '), line.size()));
  auto refused = [](char c) { return !kAllowedInQuantity[static_cast<uint8_t>(c)]; };
  line.erase(std::remove_if(line.begin(), head_end, refused), head_end);
}

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> options) {
  return std::find(options.begin(), options.end(), text) != options.end();
}

// The same in any case: the options are in capitals.
bool IsOneOfLetters(std::string_view text, std::initializer_list<std::string_view> options) {
  for (std::string_view o : options)
    if (base::SameLetters(text, o)) return true;
  return false;
}

bool IsRateCommand(std::string_view line) { return IsOneOfLetters(line, {"?E", "? E"}); }
bool IsClearCommand(std::string_view line) { return IsOneOfLetters(line, {"CL", "CS", "CLS"}); }

// The quantity's own analysis of the typed quantity: what is left once no
// command took the line.
void ReadQuantity(QuantityLine& read) {
  using Kind = QuantityLine::Kind;
  read.entered.assign(read.typed);
  RemoveUnderscores(read.entered);
  std::string& line = read.quantity;
  line.assign(read.entered);
  FilterQuantity(line);
  const std::size_t blank = line.find(' ');
  if (blank == std::string::npos || blank + 1 >= line.size()) {
    read.kind = Kind::InputError;
    line.clear();
    return;
  }
  // CC and CCS are cubic centimetres: a line so written is no temperature.
  const bool cubic = EndsWithLetters(line, "CC") || EndsWithLetters(line, "CCS");
  std::optional<TemperatureScale> scale;
  if (!cubic) scale = TemperatureOfLine(line);
  if (scale) {
    read.kind = Kind::Temperature;
    read.scale = *scale;
  } else if (line.front() == '?') {
    read.kind = Kind::DimensionRequest;
  } else if (line.front() == '-') {
    read.kind = Kind::NegativeSign;
  } else {
    read.kind = Kind::Conversion;
  }
}

}  // namespace

bool IsExitCharacter(std::string_view line) {
  return !line.empty() && (line[0] == '\\' || line[0] == '/' || line[0] == '\x1B');
}

bool IsExitLine(std::string_view line) {
  // The words people leave programs with, and Ctrl-D on an empty line: each
  // is refused as a quantity, so none of them takes a conversion away.
  return IsExitCharacter(line) || line == kEndOfInput ||
         IsOneOfLetters(line, {"QUIT", "EXIT", "Q"});
}

namespace {

// "?? WORD": the rules read no line that begins with two question marks.
std::optional<std::string_view> SearchWord(std::string_view line) {
  if (!line.starts_with("?? ")) return std::nullopt;
  line.remove_prefix(3);
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  line.remove_prefix(first);
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

}  // namespace

int HelpSubject(std::string_view line) {
  // Every line is asked: most begin with neither ? nor H.
  if (line.empty() || (line[0] != '?' && line[0] != 'H' && line[0] != 'h')) return 0;
  if (IsOneOf(line, {"?1", "? 1"})) return 1;
  if (IsOneOf(line, {"?", "?2", "? 2"}) || IsOneOfLetters(line, {"HELP", "HELP2", "HELP 2"}))
    return 2;
  if (IsOneOf(line, {"?3", "? 3"})) return 3;
  if (IsOneOf(line, {"?4", "? 4"})) return 4;
  if (IsOneOf(line, {"?5", "? 5"})) return 5;
  if (IsOneOf(line, {"?6", "? 6"})) return 6;
  return 0;
}

std::optional<TemperatureScale> TemperatureOfLine(std::string_view line) {
  auto ends = [&line](std::string_view capitals) { return EndsWithLetters(line, capitals); };
  // The long names KELVIN and RANKINE are accepted too: the guidance screen
  // advertises them as K[elvin] and R[ankine].
  if (ends(" C") || ends("CELSIUS")) return TemperatureScale::Celsius;
  if (ends(" K") || ends("KELVIN")) return TemperatureScale::Kelvin;
  if (ends(" F") || ends("FAHRENHEIT")) return TemperatureScale::Fahrenheit;
  if (ends(" R") || ends("RANKINE")) return TemperatureScale::Rankine;
  return std::nullopt;
}

// The first character stays whatever it is.
void RemoveUnderscores(std::string& line) {
  if (line.size() < 2) return;
  line.erase(std::remove(line.begin() + 1, line.end(), '_'), line.end());
}

QuantityLine ReadQuantityLine(std::string_view line, ReadingOptions options, bool reused) {
  QuantityLine read;
  ReadQuantityLine(line, options, reused, read);
  return read;
}

void ReadQuantityLine(std::string_view line, ReadingOptions options, bool reused,
                      QuantityLine& read) {
  using Kind = QuantityLine::Kind;
  read.help_subject = 0;
  read.search.clear();
  read.scale = TemperatureScale::Celsius;
  read.typed.clear();
  read.entered.clear();
  read.quantity.clear();
  read.target.reset();
  read.target_field.reset();
  if (!reused && (line == "=" || line.empty())) {
    read.kind = Kind::Reuse;
  } else if (line == "'") {
    read.kind = Kind::EchoReuse;
  } else if (IsOneOfLetters(line, {"X", "R", "A", "ANS", "ANSWER", "RESULT"})) {
    read.kind = Kind::AnswerReuse;
  } else if (IsClearCommand(line)) {
    read.kind = Kind::Clear;
  } else if (IsRateCommand(line)) {
    read.kind = Kind::Rate;
  } else if (int subject = HelpSubject(line)) {
    read.kind = Kind::Help;
    read.help_subject = subject;
  } else if (std::optional<std::string_view> word = SearchWord(line); word && options.everyday) {
    read.kind = Kind::Search;
    read.search.assign(*word);
  } else if (IsExitLine(line)) {
    read.kind = Kind::Exit;
  } else {
    // A temperature line or a dimensionality request is read whole
    // (100 F TO C is 100 degrees Celsius): those are never split.
    std::optional<TargetSplit> split;
    if (options.everyday && options.split && !line.starts_with('?') && !TemperatureOfLine(line))
      split = SplitAtTo(line);
    if (split) {
      if (std::optional<std::string_view> field = base::ExtractField(split->target))
        read.target_field.emplace(*field);
      read.target = std::move(split->target);
      read.typed = std::move(split->quantity);
    } else {
      read.typed.assign(line);
    }
    ReadQuantity(read);
  }
}

TargetLine ReadTargetLine(std::string_view typed, bool reused) {
  using Kind = TargetLine::Kind;
  TargetLine read;
  if (!typed.empty() && typed[0] >= '0' && typed[0] <= '9') {
    read.kind = Kind::NumericPrefix;
  } else if (IsRateCommand(typed)) {
    read.kind = Kind::Rate;
  } else if (IsClearCommand(typed)) {
    read.kind = Kind::Clear;
  } else if (int subject = HelpSubject(typed)) {
    read.kind = Kind::Help;
    read.help_subject = subject;
  } else if (!typed.empty() && (typed[0] == '-' || typed[0] == '+')) {
    read.kind = Kind::SignPrefix;
  } else if (!reused && (typed == "=" || typed.empty())) {
    read.kind = Kind::Reuse;
  } else if (typed == "'") {
    read.kind = Kind::EchoReuse;
  } else {
    std::string line(typed);
    RemoveUnderscores(line);
    if (!line.empty() && line[0] == '?') {
      read.kind = Kind::DimensionRequest;
      line.erase(0, 1);
      read.units = std::move(line);
      return read;
    }
    if (base::BeginsWithLetters(line, "CCS"))
      line.replace(0, 3, "CubicCentiMetres");
    else if (base::BeginsWithLetters(line, "CC"))
      line.replace(0, 2, "CubicCentiMetre");
    const bool exit = IsExitCharacter(line) || line == kEndOfInput ||
                      IsOneOfLetters(line, {"END", "EXIT"});
    read.kind = exit ? Kind::Exit : Kind::Units;
    read.units = std::move(line);
  }
  return read;
}

}  // namespace parse
