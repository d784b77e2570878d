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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A comma separates thousands only in well-formed groups: one to three
// digits, then groups of exactly three, all before any point (1,000 and
// 12,345,678.5). The first run of number characters with any other comma.
std::optional<std::string> MisplacedComma(std::string_view head) {
  auto number_character = [](char c) { return IsDigit(c) || c == ',' || c == '.'; };
  for (std::size_t i = 0; i < head.size();) {
    if (!number_character(head[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < head.size() && number_character(head[end])) ++end;
    std::string_view run = head.substr(i, end - i);
    i = end;
    if (run.find(',') == std::string_view::npos) continue;
    std::string_view whole = run.substr(0, run.find('.'));
    bool grouped = whole.find(',') >= 1 && whole.find(',') <= 3 &&
                   run.find(',', whole.size()) == std::string_view::npos;
    for (std::size_t at = whole.find(','); grouped && at != std::string_view::npos;
         at = whole.find(',', at + 1)) {
      std::size_t next = whole.find(',', at + 1);
      std::size_t group = (next == std::string_view::npos ? whole.size() : next) - at - 1;
      grouped = group == 3 && std::all_of(whole.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                                          whole.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                          IsDigit);
    }
    if (!grouped) return std::string(run);
  }
  return std::nullopt;
}

// Everyday notation: the filter drops no character without a word. X
// between two numbers is times (2x3); a misplaced comma, or any other
// character no quantity has, refuses the line when the quantity holds a
// digit. A line the blank rule or the guidance refuses is left to them.
bool RefuseDroppedCharacters(std::string& line, QuantityLine& read) {
  using Kind = QuantityLine::Kind;
  const std::size_t blank = line.find(' ');
  if (blank == std::string::npos || blank + 1 >= line.size()) return false;
  const std::string_view head(line.data(), blank);
  if (std::none_of(head.begin(), head.end(), IsDigit)) return false;
  if (std::optional<std::string> run = MisplacedComma(head)) {
    read.kind = Kind::DecimalComma;
    read.refused_text = std::move(*run);
    return true;
  }
  auto ends_number = [](char c) { return IsDigit(c) || c == '.' || c == ')' || c == ']' || c == '}'; };
  auto begins_number = [](char c) { return IsDigit(c) || c == '.' || c == '(' || c == '[' || c == '{'; };
  for (std::size_t i = 0; i < blank; ++i) {
    const char c = line[i];
    // A leading underscore goes as the rules say; commas are checked above.
    if (kAllowedInQuantity[static_cast<uint8_t>(c)] || c == ',' || c == '_') continue;
    if ((c == 'x' || c == 'X') && i > 0 && i + 1 < blank && ends_number(line[i - 1]) &&
        begins_number(line[i + 1])) {
      line[i] = '*';
      continue;
    }
    read.kind = Kind::QuantityCharacter;
    read.refused_text.assign(1, c);
    return true;
  }
  return false;
}

// Feet and inches as people write them: 5'11", 5' 11", 6' or 11" stand
// for the mixed quantity 5 FEET 11 INCHES. The whole quantity must be so
// written; a line the rules read (' alone recalls the last input) never is.
std::optional<std::string> FeetAndInches(std::string_view text) {
  auto number = [&text](std::size_t& at) {
    const std::size_t from = at;
    bool point = false;
    while (at < text.size() && (IsDigit(text[at]) || (text[at] == '.' && !point))) {
      point = point || text[at] == '.';
      ++at;
    }
    const std::string_view digits = text.substr(from, at - from);
    return std::any_of(digits.begin(), digits.end(), IsDigit) ? digits : std::string_view();
  };
  auto blanks = [&text](std::size_t& at) {
    while (at < text.size() && text[at] == ' ') ++at;
  };
  std::size_t at = 0;
  blanks(at);
  std::string reading;
  std::string_view first = number(at);
  if (first.empty()) return std::nullopt;
  blanks(at);
  if (at < text.size() && text[at] == '\'') {
    reading.append(first).append(" FEET");
    ++at;
    blanks(at);
    if (at == text.size()) return reading;
    first = number(at);
    if (first.empty()) return std::nullopt;
    blanks(at);
    reading += ' ';
  }
  if (at >= text.size() || text[at] != '"') return std::nullopt;
  reading.append(first).append(" INCHES");
  ++at;
  blanks(at);
  if (at != text.size()) return std::nullopt;
  return reading;
}

// The quantity's own analysis of the typed quantity: what is left once no
// command took the line.
void ReadQuantity(QuantityLine& read, bool everyday) {
  using Kind = QuantityLine::Kind;
  read.entered.assign(read.typed);
  RemoveUnderscores(read.entered);
  std::string& line = read.quantity;
  line.assign(read.entered);
  if (everyday) {
    if (std::optional<std::string> mixed = FeetAndInches(line)) line = std::move(*mixed);
  }
  if (everyday && RefuseDroppedCharacters(line, read)) return;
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
  // 37 °C, 37 degC: the scale written as people write it.
  if (!cubic && !scale && everyday) scale = ScaleOfText(std::string_view(line).substr(blank + 1));
  if (scale) {
    read.kind = Kind::Temperature;
    read.scale = *scale;
  } else if (line.front() == '?') {
    read.kind = Kind::DimensionRequest;
  } else if (line.front() == '-') {
    read.kind = Kind::NegativeSign;
  } else if (everyday && line.find(';', blank) != std::string::npos) {
    // A ";" joins the units of a mixed target (FEET;INCHES); the parts of
    // a quantity stand apart (5 FEET 3 INCHES).
    read.kind = Kind::QuantitySemicolon;
  } else {
    read.kind = Kind::Conversion;
  }
}

// The line split at the last connector word (TO or IN) between blanks for
// which `takes` holds, the two parts without their blanks.
template <typename Takes>
std::optional<TargetSplit> SplitAtLast(std::string_view line, std::string_view word, Takes takes) {
  constexpr std::string_view kBlanks = " \t";
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  for (std::size_t i = line.size(); i-- > 1;) {
    if (i + 2 >= line.size() || !blank(line[i - 1]) || !blank(line[i + 2])) continue;
    if (!base::SameLetters(line.substr(i, 2), word)) continue;
    std::size_t from = line.find_first_not_of(kBlanks, i + 2);
    std::size_t quantity_end = line.find_last_not_of(kBlanks, i - 1);
    if (from == std::string_view::npos || quantity_end == std::string_view::npos) continue;
    std::size_t to = line.find_last_not_of(kBlanks);
    TargetSplit split{std::string(line.substr(0, quantity_end + 1)),
                      std::string(line.substr(from, to - from + 1))};
    if (takes(split)) return split;
  }
  return std::nullopt;
}

// A temperature with a target scale: 350 F to C, 30 C in F. The target
// must be a scale, or the line is refused; IN is a connector only before
// a scale or a unit text of its own.
bool ReadTemperatureWithTarget(std::string_view line, const UnitTextCheck* units,
                               QuantityLine& read) {
  using Kind = QuantityLine::Kind;
  auto temperature = [&read](const TargetSplit& split) {
    read.typed = split.quantity;
    ReadQuantity(read, true);
    return read.kind == Kind::Temperature;
  };
  std::optional<TargetSplit> split = SplitAtLast(line, "TO", temperature);
  if (!split) {
    split = SplitAtLast(line, "IN", [&](const TargetSplit& s) {
      return (ScaleOfText(s.target) || (units && units->ReadsAsUnits(s.target))) && temperature(s);
    });
  }
  if (!split) return false;
  if (std::optional<TemperatureScale> target = ScaleOfText(split->target)) {
    read.target_scale = target;
  } else {
    read.kind = Kind::TemperatureTarget;
    read.refused_text = split->target;
  }
  return true;
}

// QUANTITY in TARGET: IN is a connector where a quantity with units stands
// before it and a unit text of its own after it (1 cup in tbsp, 3 ft in in);
// anywhere else it is the inch (5 in, 12 in to cm).
std::optional<TargetSplit> SplitAtIn(std::string_view line, const UnitTextCheck& units) {
  return SplitAtLast(line, "IN", [&units](const TargetSplit& split) {
    if (FeetAndInches(split.quantity)) return units.ReadsAsUnits(split.target);
    std::size_t blank = split.quantity.find_first_of(" \t");
    if (blank == std::string::npos) return false;
    std::string_view source = std::string_view(split.quantity).substr(blank);
    return source.find_first_not_of(" \t") != std::string_view::npos &&
           units.ReadsAsUnits(source) && units.ReadsAsUnits(split.target);
  });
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

std::optional<TemperatureScale> ScaleOfText(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  const std::string upper = base::UpperCase(text.substr(first, text.find_last_not_of(kBlanks) + 1 - first));
  std::string_view name = upper;
  // The degree mark, glued to the scale or a blank before it; DEGREES is
  // tried before DEG, whose letters begin it.
  for (std::string_view mark : {"\xF8", "DEGREES", "DEGREE", "DEGS", "DEG"}) {
    if (!name.starts_with(mark)) continue;
    name.remove_prefix(mark.size());
    name.remove_prefix(std::min(name.find_first_not_of(kBlanks), name.size()));
    break;
  }
  struct Name {
    std::string_view name;
    TemperatureScale scale;
  };
  using enum TemperatureScale;
  // clang-format off
  constexpr Name kNames[] = {
    {"C", Celsius},    {"CELSIUS", Celsius},       {"F", Fahrenheit}, {"FAHRENHEIT", Fahrenheit},
    {"K", Kelvin},     {"KELVIN", Kelvin},         {"KELVINS", Kelvin},
    {"R", Rankine},    {"RANKINE", Rankine},
  };
  // clang-format on
  for (const Name& n : kNames)
    if (name == n.name) return n.scale;
  return std::nullopt;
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
  read.target_scale.reset();
  read.refused_text.clear();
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
    // A dimensionality request is read whole, and so is a temperature line
    // with no target scale (100 F is 100 degrees Fahrenheit).
    const bool connectors = options.everyday && options.split && !line.starts_with('?');
    if (connectors && ReadTemperatureWithTarget(line, options.units, read)) return;
    std::optional<TargetSplit> split;
    if (connectors && !TemperatureOfLine(line)) {
      split = SplitAtTo(line);
      if (!split && options.units) split = SplitAtIn(line, *options.units);
    }
    if (split) {
      if (std::optional<std::string_view> field = base::ExtractField(split->target))
        read.target_field.emplace(*field);
      read.target = std::move(split->target);
      read.typed = std::move(split->quantity);
    } else {
      read.typed.assign(line);
    }
    ReadQuantity(read, options.everyday);
  }
}

namespace {

// CC and CCS at the start of a target are the cubic centimetre.
void WriteOutCubicCentimetres(std::string& line) {
  if (base::BeginsWithLetters(line, "CCS"))
    line.replace(0, 3, "CubicCentiMetres");
  else if (base::BeginsWithLetters(line, "CC"))
    line.replace(0, 2, "CubicCentiMetre");
}

// The unit texts of a mixed target, each read as a target of its own.
std::vector<std::string> MixedParts(std::string_view line) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t semicolon = std::min(line.find(';', start), line.size());
    std::string_view part = line.substr(start, semicolon - start);
    const std::size_t first = part.find_first_not_of(' ');
    part = first == std::string_view::npos ? std::string_view{}
                                            : part.substr(first, part.find_last_not_of(' ') + 1 - first);
    parts.emplace_back(part);
    WriteOutCubicCentimetres(parts.back());
    if (semicolon == line.size()) return parts;
    start = semicolon + 1;
  }
}

}  // namespace

TargetLine ReadTargetLine(std::string_view typed, bool reused, bool everyday) {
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
    WriteOutCubicCentimetres(line);
    const bool exit = IsExitCharacter(line) || line == kEndOfInput ||
                      IsOneOfLetters(line, {"END", "EXIT"});
    read.kind = exit ? Kind::Exit : Kind::Units;
    if (!exit && everyday && line.find(';') != std::string::npos) {
      read.kind = Kind::Mixed;
      read.parts = MixedParts(line);
    }
    read.units = std::move(line);
  }
  return read;
}

}  // namespace parse
