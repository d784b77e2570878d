#include "parse/everyday_forms.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <vector>

#include "base/text_case.h"

namespace parse {
namespace {

// clang-format off
constexpr std::array kForms = {
  EverydayForm{"S",    "Second",         true},
  EverydayForm{"N",    "Newton",         true},
  EverydayForm{"A",    "Ampere",         true},
  EverydayForm{"HP",   "HorsePower",     false},
  EverydayForm{"KWH",  "KilowattHour",   false},
  EverydayForm{"WH",   "WattHour",       true},
  EverydayForm{"MPH",  "Mile/Hour",      false},
  EverydayForm{"MPG",  "Mile/UsGallon",  false},  // as the US pumps mean it
  EverydayForm{"KMH",  "KiloMetre/Hour", false},
  EverydayForm{"KM/H", "KiloMetre/Hour", false},
  EverydayForm{"KMPH", "KiloMetre/Hour", false},
  EverydayForm{"LY",   "LightYear",      false},
  EverydayForm{"PC",   "Parsec",         true},
  EverydayForm{"KT",   "Knot",           false},
  EverydayForm{"KN",   "Knot",           false},
  EverydayForm{"KTS",  "Knot",           false},
  EverydayForm{"USD",  "US$",            false},
  EverydayForm{"CAD",  "CAN$",           false},
  EverydayForm{"TSP",  "UsTeaspoon",     false},
  EverydayForm{"TBSP", "UsTablespoon",   false},
  EverydayForm{"HA",   "Hectare",        false},
  EverydayForm{"D",    "Day",            false},
};
// clang-format on

// clang-format off
// A form whose gallon is named by the word after it: MPG UK.
struct QualifiedForm {
  std::string_view typed, word, reads;  // in capitals, matched without case
};
constexpr std::array kQualifiedForms = {
  QualifiedForm{"MPG", "UK", "Mile/UkGallon"},
  QualifiedForm{"MPG", "US", "Mile/UsGallon"},
};

constexpr std::array kVolumes = {
  VolumeWord{"GALLON",     "UsGallon"},
  VolumeWord{"TABLESPOON", "UsTablespoon"},
  VolumeWord{"PECK",       "UsDryPeck"},     // the US peck is a dry measure
  VolumeWord{"FLUIDDRAM",  "UsFluidDram"},
  VolumeWord{"FLUIDOUNCE", "UsFluidOunce"},  // no row of its own
  VolumeWord{"GILL",       "UsGill"},
  VolumeWord{"MINIM",      "UsMinim"},
};
// clang-format on

// The symbols in their own case, one table: the SI and everyday unit
// symbols, which also stand behind an SI prefix symbol (ms, keV, mbar,
// kWh), and everyday symbols that stand alone, each read as a whole term
// before any prefix reading (h is the hour, not a hecto-anything; kt the
// knot, not the kilotonne; pt the pint, not the picotonne). A "/" in the
// reading is PER, a blank two terms. S is not the siemens here: the table
// reads s as the second, as everyday texts mean it.
// clang-format off
constexpr std::array kSymbols = {
  EverydaySymbol{"m", "Metre", true},     EverydaySymbol{"g", "Gram", true},
  EverydaySymbol{"s", "Second", true},    EverydaySymbol{"A", "Ampere", true},
  EverydaySymbol{"mol", "Mole", true},    EverydaySymbol{"cd", "Candela", true},
  EverydaySymbol{"Hz", "Hertz", true},    EverydaySymbol{"N", "Newton", true},
  EverydaySymbol{"Pa", "Pascal", true},   EverydaySymbol{"J", "Joule", true},
  EverydaySymbol{"W", "Watt", true},      EverydaySymbol{"C", "Coulomb", true},
  EverydaySymbol{"V", "Volt", true},      EverydaySymbol{"F", "Farad", true},
  EverydaySymbol{"\xEA", "Ohm", true},    // Ω
  EverydaySymbol{"Wb", "Weber", true},    EverydaySymbol{"T", "Tesla", true},
  EverydaySymbol{"H", "Henry", true},     EverydaySymbol{"lm", "Lumen", true},
  EverydaySymbol{"lx", "Lux", true},      EverydaySymbol{"Bq", "Becquerel", true},
  EverydaySymbol{"Gy", "Gray", true},     EverydaySymbol{"L", "Litre", true},
  EverydaySymbol{"l", "Litre", true},     EverydaySymbol{"t", "Tonne", true},
  EverydaySymbol{"Wh", "WattHour", true}, EverydaySymbol{"eV", "ElectronVolt", true},
  EverydaySymbol{"bar", "Bar", true},     EverydaySymbol{"pc", "Parsec", true},
  EverydaySymbol{"rad", "Radian", true},  EverydaySymbol{"sr", "Steradian", true},
  EverydaySymbol{"cal", "Calorie", true}, EverydaySymbol{"Ah", "AmpereHour", true},
  // Alone only.
  EverydaySymbol{"h", "Hour", false},           EverydaySymbol{"min", "Minute", false},
  EverydaySymbol{"d", "Day", false},            EverydaySymbol{"deg", "Degree", false},
  EverydaySymbol{"\xF8", "Degree", false},      // °
  EverydaySymbol{"nmi", "NauticalMile", false}, EverydaySymbol{"ct", "MetricCarat", false},
  EverydaySymbol{"kph", "KiloMetre/Hour", false},
  EverydaySymbol{"Nm", "Newton Metre", false},  EverydaySymbol{"kt", "Knot", false},
  EverydaySymbol{"st", "Stone", false},         EverydaySymbol{"\x8F", "Angstrom", false},  // Å
  EverydaySymbol{"ft", "Foot", false},          EverydaySymbol{"pt", "UsPint", false},
  EverydaySymbol{"fl oz", "UsFluidOunce", false},
};
// clang-format on

struct Symbol {
  std::string_view symbol;
  std::string_view name;
};
constexpr std::array kPrefixSymbols = {
  Symbol{"E", "Exa"},   Symbol{"P", "Peta"},   Symbol{"T", "Tera"},  Symbol{"G", "Giga"},
  Symbol{"M", "Mega"},  Symbol{"k", "Kilo"},   Symbol{"h", "Hecto"}, Symbol{"da", "Deca"},
  Symbol{"d", "Deci"},  Symbol{"c", "Centi"},  Symbol{"m", "Milli"}, Symbol{"\xE6", "Micro"},  // µ
  Symbol{"u", "Micro"}, Symbol{"n", "Nano"},   Symbol{"p", "Pico"},  Symbol{"f", "Femto"},
  Symbol{"a", "Atto"},
};
// clang-format on

constexpr char kSquared = '\xFD';  // ²

bool IsOperator(char c) {
  return c == '/' || c == '*' || c == '\xFA' || c == '\xF9';  // · and ∙ too
}

bool SameWithoutCase(std::string_view a, std::string_view b) {
  return base::SameLetters(a, base::UpperCase(b));
}

const EverydayForm* FormOf(std::string_view base) {
  for (const EverydayForm& form : kForms)
    if (base::SameLetters(base, form.typed)) return &form;
  return nullptr;
}

// A spelling with its "/" standing alone, as the term loop reads PER.
std::string Spelled(std::string_view reads) {
  std::string out;
  for (char c : reads) {
    if (c == '/')
      out += " / ";
    else
      out += c;
  }
  return out;
}

// The SI unit symbols, as the rules' refusals read them behind prefixes.
std::string_view UnitSymbolName(std::string_view text) {
  for (const EverydaySymbol& s : kSymbols)
    if (s.prefixes && s.symbol == text) return s.reads;
  return {};
}

const EverydaySymbol* SymbolRow(std::string_view text) {
  for (const EverydaySymbol& s : kSymbols)
    if (s.symbol == text) return &s;
  return nullptr;
}

// What a text reads as, prefix symbol and unit symbol compared exactly.
// Several different readings make it ambiguous.
struct Reading {
  std::string text;
  bool ambiguous = false;
  bool Found() const { return !text.empty() || ambiguous; }
};

void Add(Reading& r, const std::string& text) {
  if (r.text.empty() && !r.ambiguous)
    r.text = text;
  else if (!SameWithoutCase(r.text, text))
    r.ambiguous = true;
}

Reading SiReading(std::string_view base) {
  Reading r;
  if (std::string_view name = UnitSymbolName(base); !name.empty()) Add(r, std::string(name));
  for (const Symbol& p : kPrefixSymbols) {
    if (!base.starts_with(p.symbol)) continue;
    std::string_view name = UnitSymbolName(base.substr(p.symbol.size()));
    if (!name.empty()) Add(r, std::string(p.name) + std::string(name));
  }
  return r;
}

// A row behind one metric prefix as the rules peel it, without case. Not
// behind several: letters read as a stack of prefixes in front of a one-
// letter row would be a guess (DECADECAN is no decanewton).
Reading PrefixedFormReading(std::string_view base, const PrefixPeeler& peeler) {
  Reading r;
  if (std::optional<PrefixPeeler::Peeled> p = peeler.Peel(base)) {
    const EverydayForm* form = FormOf(base.substr(p->length));
    if (form && form->takes_prefixes) Add(r, std::string(p->long_form) + std::string(form->reads));
  }
  return r;
}

// The term cut at its first "^": the base and the power text.
std::pair<std::string_view, std::string_view> CutPower(std::string_view typed) {
  std::size_t caret = typed.find('^');
  if (caret == std::string_view::npos) return {typed, {}};
  return {typed.substr(0, caret), typed.substr(caret)};
}

// The terms that begin the unit text, without taking them: at most `count`,
// ending at PER, at "/" or at a term with an operator in it.
std::vector<std::string_view> NextTerms(std::string_view rest, std::size_t count) {
  std::vector<std::string_view> terms;
  while (terms.size() < count) {
    std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    std::string_view term = rest.substr(0, rest.find(' '));
    if (base::SameLetters(term, "PER") || std::any_of(term.begin(), term.end(), IsOperator)) break;
    terms.push_back(term);
    rest.remove_prefix(term.size());
  }
  return terms;
}

// Takes the first `count` terms off the unit text.
void DropTerms(std::string& rest, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    std::size_t start = rest.find_first_not_of(' ');
    std::size_t end = rest.find(' ', start);
    rest.erase(0, end == std::string::npos ? rest.size() : end);
  }
}

// A power written as a digit after a symbol: m2, ft2, in3.
std::optional<std::string> DigitPower(std::string_view base) {
  if (base.size() < 2) return std::nullopt;
  const char digit = base.back(), before = base[base.size() - 2];
  if ((digit != '2' && digit != '3') || !std::isalpha(static_cast<unsigned char>(before)))
    return std::nullopt;
  return std::string(base.substr(0, base.size() - 1)) + "^" + digit;
}

// A whole term as typed: a row of the table, operators, a power written ².
// `refused` tells that a form matched but could mean two things: no other
// form may read the term.
std::optional<std::string> EverydayTerm(std::string_view typed, bool& refused) {
  refused = false;
  auto [base, power] = CutPower(typed);
  if (const EverydayForm* form = FormOf(base)) {
    // Typed with small letters, the reading in SI case must agree (kN is
    // no knot); in capitals, as the catalogue's words are typed, the row
    // is meant (PC is no petacoulomb).
    Reading si = SiReading(base);
    bool small_letters = base.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos;
    if (small_letters && si.Found() && (si.ambiguous || !SameWithoutCase(si.text, form->reads))) {
      refused = true;
      return std::nullopt;
    }
    // A power over a row that divides would be read as over its last unit.
    if (!power.empty() && form->reads.find('/') != std::string_view::npos) {
      refused = true;
      return std::nullopt;
    }
    return Spelled(form->reads) + std::string(power);
  }
  if (std::any_of(typed.begin(), typed.end(), IsOperator)) {
    std::string out;
    for (char c : typed) {
      if (c == '/')
        out += " / ";
      else if (IsOperator(c))
        out += ' ';
      else
        out += c;
    }
    return out;
  }
  if (!base.empty() && base.back() == kSquared && power.empty() &&
      base.find(kSquared) == base.size() - 1) {
    return std::string(base.substr(0, base.size() - 1)) + "^2";
  }
  return std::nullopt;
}

std::optional<std::string> EverydaySymbols(std::string_view typed, const PrefixPeeler& peeler) {
  auto [base, power] = CutPower(typed);
  Reading si = SiReading(base);
  Reading prefixed = PrefixedFormReading(base, peeler);
  if (si.ambiguous || prefixed.ambiguous) return std::nullopt;
  if (si.Found() && prefixed.Found() && !SameWithoutCase(si.text, prefixed.text))
    return std::nullopt;
  const std::string& text = si.Found() ? si.text : prefixed.text;
  if (text.empty()) return std::nullopt;
  return text + std::string(power);
}

}  // namespace

std::span<const EverydayForm> EverydayForms() { return kForms; }

std::span<const VolumeWord> UnqualifiedVolumes() { return kVolumes; }

std::span<const EverydaySymbol> EverydaySymbols() { return kSymbols; }

bool HoldsSymbolLetters(std::string_view term) {
  return term.find_first_of("abcdefghijklmnopqrstuvwxyz\xE6\xEA\xF8\x8F") != std::string_view::npos;
}

std::optional<std::string> SymbolReading(std::string_view typed, std::string& rest) {
  if (!HoldsSymbolLetters(typed)) return std::nullopt;
  auto [base, power] = CutPower(typed);
  // A reading of two terms or with PER takes no power of its own.
  auto spelled = [power = power](std::string_view reads) -> std::optional<std::string> {
    if (!power.empty() && reads.find_first_of("/ ") != std::string_view::npos) return std::nullopt;
    return Spelled(reads) + std::string(power);
  };
  // Two words that are one symbol: fl oz.
  for (const EverydaySymbol& s : kSymbols) {
    std::size_t blank = s.symbol.find(' ');
    if (blank == std::string_view::npos || base != s.symbol.substr(0, blank) || !power.empty())
      continue;
    std::vector<std::string_view> next = NextTerms(rest, 1);
    if (next.empty()) continue;
    auto [word, word_power] = CutPower(next[0]);
    if (word != s.symbol.substr(blank + 1)) continue;
    DropTerms(rest, 1);
    return Spelled(s.reads) + std::string(word_power);
  }
  if (const EverydaySymbol* row = SymbolRow(base)) return spelled(row->reads);
  // One SI prefix symbol before a symbol that takes prefixes; where two
  // readings meet (none in the table today), the rules decide.
  std::optional<std::string> found;
  for (const Symbol& p : kPrefixSymbols) {
    if (!base.starts_with(p.symbol)) continue;
    const EverydaySymbol* row = SymbolRow(base.substr(p.symbol.size()));
    if (!row || !row->prefixes) continue;
    std::string reading = std::string(p.name) + std::string(row->reads);
    if (found && *found != reading) return std::nullopt;
    found = reading;
  }
  if (found) return *found + std::string(power);
  if (power.empty()) return DigitPower(base);
  return std::nullopt;
}

std::optional<std::string_view> UsVolumeOf(std::string_view term) {
  for (const VolumeWord& v : kVolumes)
    if (base::SameLetters(term, v.word)) return v.unit;
  return std::nullopt;
}

std::optional<EverydayCandidate> EverydayReading(std::string_view typed, std::string& rest,
                                                 EverydayStage& stage,
                                                 const PrefixPeeler& peeler) {
  using enum EverydayStage;
  const bool powered = typed.find('^') != std::string_view::npos;
  while (stage != Done) {
    EverydayStage now = stage;
    stage = static_cast<EverydayStage>(static_cast<int>(stage) + 1);
    switch (now) {
      case Whole: {
        for (const QualifiedForm& form : kQualifiedForms) {
          if (!base::SameLetters(typed, form.typed)) continue;
          std::vector<std::string_view> next = NextTerms(rest, 1);
          if (next.empty() || !base::SameLetters(next[0], form.word)) continue;
          DropTerms(rest, 1);
          return {{Spelled(form.reads)}};
        }
        bool refused = false;
        if (std::optional<std::string> reading = EverydayTerm(typed, refused)) return {{*reading}};
        if (refused) stage = Done;
        break;
      }
      case Hyphens: {
        // LIGHT-YEAR, KILOWATT-HOUR: one name written with hyphens.
        std::string_view base = typed.substr(0, typed.find('^'));
        if (base.find('-') == std::string_view::npos) break;
        std::string joined;
        std::remove_copy(base.begin(), base.end(), std::back_inserter(joined), '-');
        joined += typed.substr(base.size());
        return {{joined, true}};
      }
      case TwoWords:
      case ThreeWords: {
        // Words that make one name: never across PER or a power.
        std::size_t words = now == TwoWords ? 1 : 2;
        std::vector<std::string_view> next = NextTerms(rest, words);
        if (powered || next.size() < words) break;
        if (words == 2 && next[0].find('^') != std::string_view::npos) break;
        std::string joined(typed);
        for (std::string_view w : next) joined += w;
        if (base::SameLetters(joined, "PER")) break;  // PE R is no PER
        DropTerms(rest, words);
        return {{joined, true}};
      }
      case SquareOrCube: {
        // SQ KM, CU CM: the next unit squared or cubed, where no name joins.
        const char* power = base::SameLetters(typed, "SQ") || base::SameLetters(typed, "SQUARE")
                                ? "^2"
                            : base::SameLetters(typed, "CU") || base::SameLetters(typed, "CUBIC")
                                ? "^3"
                                : nullptr;
        std::vector<std::string_view> next = NextTerms(rest, 1);
        if (!power || next.empty() || next[0].find('^') != std::string_view::npos) break;
        std::string reading = std::string(next[0]) + power;
        DropTerms(rest, 1);
        return {{reading}};
      }
      case Symbols:
        if (std::optional<std::string> reading = EverydaySymbols(typed, peeler))
          return {{*reading}};
        break;
      case Done: break;
    }
  }
  return std::nullopt;
}

std::optional<TargetSplit> SplitAtTo(std::string_view line) {
  constexpr std::string_view kBlanks = " \t";
  auto blank = [](char c) { return c == ' ' || c == '\t'; };  // the two of kBlanks
  for (std::size_t i = line.size(); i-- > 1;) {
    if (i + 2 >= line.size() || !blank(line[i - 1]) || !blank(line[i + 2])) continue;
    if (!base::SameLetters(line.substr(i, 2), "TO")) continue;
    std::size_t from = line.find_first_not_of(kBlanks, i + 2);
    std::size_t quantity_end = line.find_last_not_of(kBlanks, i - 1);
    if (from == std::string_view::npos || quantity_end == std::string_view::npos)
      return std::nullopt;
    std::size_t to = line.find_last_not_of(kBlanks);
    return TargetSplit{std::string(line.substr(0, quantity_end + 1)),
                       std::string(line.substr(from, to - from + 1))};
  }
  return std::nullopt;
}

}  // namespace parse
