/*
 * Turns the text of a user's unit list into catalogue rows, and each line it cannot use into a
 * problem with its line number. A first walk over the lines adds factor records at once and holds
 * back the definitions written with an equals sign. Repeated passes then run the unit parser on
 * what was held back, and this relies on `units` seeing each row as soon as it goes into `added`;
 * otherwise a definition resting on another would never resolve. Definitions that no pass could
 * take are explained at the end by tracing which of them lean on each other.
 */
#include "parse/user_units.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

#include "base/fault.h"
#include "base/fixed_names.h"
#include "base/message_text.h"
#include "base/text_case.h"
#include "catalogue/record_reader.h"
#include "base/cp437.h"
#include "format/read_number.h"
#include "parse/alias.h"
#include "parse/question.h"
#include "parse/unit_spec.h"

namespace parse {
namespace {

using base::TrimBlanks;
using base::kBlanks;
std::string Quoted(std::string_view text) { return base::InQuotes(text); }

bool IsLetter(char c) {
  const char upper = base::UpperCase(c);
  return upper >= 'A' && upper <= 'Z';
}

// Letters, digits, apostrophes and underscores, begun by a letter: what a
// typed term can hold without being read as a number, power or PER.
bool IsUnitName(std::string_view name) {
  // The empty test has to come before name[0] is read. The limit of 40 counts bytes, underscores
  // included.
  if (name.empty() || name.size() > 40 || !IsLetter(name[0])) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '\'' || c == '_';
  });
}

std::string Capitals(std::string_view name) { return base::CapitalsWithoutUnderscores(name); }

// The term alone read as a unit: whether the parser reads it with no prefix
// peeled.
bool ParserReadsWhole(const std::string& name, const catalogue::UnitCatalogue& units,
                      const ReadingRules& rules) {
  Conversion c;
  c.Amount = 1;
  c.NumberText = "1 ";
  Echo echo;
  DefaultAnswers answers;
  // ParseUnitSpec consumes the line it is given, so it works on a copy.
  std::string text = name;
  try {
    if (ParseUnitSpec(text, c, echo, rules, units, answers)) return false;
  } catch (const base::RuntimeFault&) {
    return false;
  }
  // A name that reads only as a prefix and a unit leaves a prefix display behind and so counts as
  // free: the user may define it.
  return c.texts.PrefixDisplay.empty();
}

}  // namespace

std::optional<std::string> NameTaken(std::string_view name, const catalogue::UnitCatalogue& units,
                                     const ReadingRules& rules) {
  const std::string upper = Capitals(name);
  if (std::optional<int> u = units.FindUnit(upper))
    return std::string(units.UnitTable[static_cast<std::size_t>(*u)].UnitName);
  // These spellings are tested apart from the parser so that the refusal can say what kind of name
  // is in the way.
  const std::vector<std::string_view> spellings = AlternativeSpellings();
  if (std::find(spellings.begin(), spellings.end(), upper) != spellings.end() ||
      base::FixedNameOf(upper) || IsMendedSpelling(upper))
    return "a listed spelling";
  if (ParserReadsWhole(upper, units, rules)) return "a catalogue unit";
  return std::nullopt;
}

namespace {

struct Definition {
  int line = 0;
  std::string written;  // the name as the file writes it
  double number = 1;
  std::string units;    // the unit text, numbers taken out
};

// NUMBER UNIT-TEXT: the leading number, and numbers standing among the
// terms (PER 14 DAYS), which scale the amount on their side of PER.
std::optional<std::string> ReadDefinition(std::string_view text, Definition& d) {
  std::string units;
  bool per = false, first = true;
  while (!(text = TrimBlanks(text)).empty()) {
    const std::size_t end = text.find_first_of(kBlanks);
    const std::string_view term = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end);
    // The whole term must be a number. Digits glued to a unit stay in the unit text for the parser
    // to deal with.
    if (format::LeadingNumberLength(term) == term.size()) {
      double value = 0;
      try {
        value = format::ReadLeadingNumber(term);
      } catch (const base::RuntimeFault&) {
        return "the number " + Quoted(term) + " is out of range";
      }
      // Written as a negation so that a NaN is refused along with zero and negatives.
      if (!(value > 0)) return "the number " + Quoted(term) + " is not above 0";
      // For 12 M PER 3 S the number goes 1, 12, then 12 / 3 = 4, and the unit text left is M PER
      // S.
      d.number = per ? d.number / value : d.number * value;
      first = false;
      continue;
    }
    if (first) return "a definition is NAME = NUMBER UNIT-TEXT";
    // Once set, this holds to the end of the text, so every later number divides. The PER itself
    // stays in the unit text, since the parser needs it too.
    if (base::SameLetters(term, "PER") || term == "/") per = true;
    units.append(term).push_back(' ');
  }
  if (first) return "a definition is NAME = NUMBER UNIT-TEXT";
  if (units.empty()) return "the definition names no unit";
  units.pop_back();
  d.units = std::move(units);
  return std::nullopt;
}

// NAME,FACTOR,E1,...,E7 as the catalogue writes its rows.
std::optional<std::string> ReadRecord(std::string_view text, double& factor,
                                      catalogue::DimensionVector& exponents) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t comma = text.find(',');
    fields.push_back(TrimBlanks(text.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (fields.size() != 2 + catalogue::kDimensions)
    return "a unit record is NAME,FACTOR and 7 exponents; this one has " +
           std::to_string(fields.size()) + " fields";
  try {
    // Field 0, the name, is not examined here; the caller checks it once the rest of the record
    // has been read.
    factor = catalogue::records::ReadReal(fields[1]);
  } catch (const std::logic_error&) {
    return "the factor " + Quoted(fields[1]) + " is not a number";
  }
  // Infinity passes the test against 0, so it needs the finite test as well.
  if (!(factor > 0) || !std::isfinite(factor))
    return "the factor " + Quoted(fields[1]) + " must be above 0";
  for (int d = 0; d < catalogue::kDimensions; ++d) {
    const std::string_view e = fields[static_cast<std::size_t>(2 + d)];
    int value = 0;
    try {
      value = catalogue::records::ReadInteger(e);
    } catch (const std::logic_error&) {
      return "the exponent " + Quoted(e) + " is not a whole number";
    }
    // The range test comes before the cast, so the value always fits an int16_t.
    if (value < -99 || value > 99) return "the exponent " + Quoted(e) + " is out of range";
    exponents.Exponents[static_cast<std::size_t>(d)] = static_cast<int16_t>(value);
  }
  return std::nullopt;
}

// The definition parsed with the units known now: its factor and
// dimensions, or the refusal.
struct Parsed {
  double factor = 0;
  catalogue::DimensionVector exponents;
  std::optional<UnitSpecFailure> failure;
  std::optional<std::string> fault;
  bool file_rate = false;  // it rests on a rates file's rate
};

Parsed ParseDefinition(const Definition& d, const catalogue::UnitCatalogue& units,
                       const ReadingRules& rules) {
  Parsed out;
  Conversion c;
  c.Amount = d.number;
  c.NumberText = "1 ";
  Echo echo;
  DefaultAnswers answers;
  std::string text = d.units;
  try {
    out.failure = ParseUnitSpec(text, c, echo, rules, units, answers);
  } catch (const base::RuntimeFault&) {
    out.fault = "its value is beyond the range of a double";
    return out;
  }
  if (out.failure) return out;
  // The parser leaves in Amount what one of the new unit comes to, and the row stores the inverse:
  // an Amount of 4 gives a factor of 0.25.
  out.factor = 1 / c.Amount;
  // Zero, infinity, NaN and subnormal values all fail this test, so an Amount that overflowed or
  // vanished without a fault is still refused here.
  if (!std::isnormal(out.factor)) out.fault = "its value is beyond the range of a double";
  out.exponents = c.Vector;
  out.file_rate = c.RatesUsed;
  return out;
}

// The pending definitions a unit text names, by their capitals: a term, its
// plural s, or either behind prefixes.
std::vector<std::string> NamesUsed(const Definition& d,
                                   const std::map<std::string, Definition>& pending) {
  std::vector<std::string> used;
  std::string_view text = d.units;
  while (!(text = TrimBlanks(text)).empty()) {
    const std::size_t end = text.find(' ');
    // The power is cut off before comparing, so FOO^2 is looked up as FOO.
    std::string term = Capitals(text.substr(0, end).substr(0, text.substr(0, end).find('^')));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end);
    for (const auto& [name, other] : pending) {
      const bool plural = term.size() == name.size() + 1 && term.back() == 'S';
      // Matching is by spelling alone, without the parser: with FOO pending, FOO, FOOS, KILOFOO
      // and KILOFOOS all count as using it. The result only words a refusal and never decides
      // whether a definition is taken.
      if (term.ends_with(name) || (plural && term.starts_with(name)) ||
          (term.size() > name.size() && term.substr(0, term.size() - 1).ends_with(name)))
        used.push_back(name);
    }
  }
  return used;
}

}  // namespace

std::string UserUnitName(std::string_view written) {
  std::string name;
  bool start = true;
  for (char c : written) {
    if (c == '_') {
      start = true;
      continue;
    }
    name += start ? base::UpperCase(c) : c;
    start = false;
  }
  return name;
}

std::vector<UserUnitProblem> AddUserUnits(std::string_view text,
                                          const catalogue::UnitCatalogue& units,
                                          catalogue::ExtraUnits& added,
                                          const ReadingRules& rules) {
  std::vector<UserUnitProblem> problems;
  std::map<std::string, Definition> pending;  // by capitals
  std::map<std::string, int> names;           // every name taken, by capitals, and its line
  auto take_name = [&](int line, std::string_view written) -> bool {
    if (!IsUnitName(written)) {
      problems.push_back({line, Quoted(written) +
                                    " is no unit name (letters, digits, ' and _, begun by a letter)"});
      return false;
    }
    const std::string upper = Capitals(written);
    // This comes before NameTaken because a record from an earlier line is already in the
    // catalogue; asked first, NameTaken would report the repeat as a clash with a catalogue unit
    // instead of giving the first line.
    if (auto seen = names.find(upper); seen != names.end()) {
      problems.push_back({line, Quoted(written) + " is defined twice (first on line " +
                                    std::to_string(seen->second) + ")"});
      return false;
    }
    if (std::optional<std::string> clash = NameTaken(written, units, rules)) {
      problems.push_back(
          {line, Quoted(written) + " is already " + *clash + "; the catalogue's unit stays"});
      return false;
    }
    names.emplace(upper, line);
    return true;
  };

  int number = 0;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view row = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // Counted before blank and comment rows are skipped, so problems carry the line number of the
    // text itself.
    ++number;
    row = TrimBlanks(row.substr(0, row.find('#')));
    if (row.empty()) continue;
    if (const std::size_t equals = row.find('='); equals != std::string_view::npos) {
      Definition d;
      d.line = number;
      d.written = std::string(TrimBlanks(row.substr(0, equals)));
      if (std::optional<std::string> wrong = ReadDefinition(row.substr(equals + 1), d)) {
        problems.push_back({number, *wrong});
        continue;
      }
      // The name is claimed only after the definition has been read, so a malformed line does not
      // block a later, good one of the same name.
      if (!take_name(number, d.written)) continue;
      pending.emplace(Capitals(d.written), std::move(d));
      continue;
    }
    const std::string_view written = TrimBlanks(row.substr(0, row.find(',')));
    if (row.find(',') == std::string_view::npos) {
      problems.push_back({number, Quoted(row) + " is neither NAME,FACTOR,7 exponents nor NAME = NUMBER UNITS"});
      continue;
    }
    double factor = 0;
    catalogue::DimensionVector exponents;
    if (std::optional<std::string> wrong = ReadRecord(row, factor, exponents)) {
      problems.push_back({number, *wrong});
      continue;
    }
    if (!take_name(number, written)) continue;
    // Added at once, so a definition may use a record that stands below it in the text.
    added.Add(UserUnitName(written), factor, exponents, catalogue::ExtraKind::UserUnit);
  }

  // Definitions in any order: each pass takes those whose units are all
  // known by now, until a pass takes none.
  std::map<std::string, Parsed> refused;
  // With A = 2 B, B = 3 C and C = 5 M, the first pass takes only C, the second B and the third A.
  // Each pass that goes on has removed at least one definition, so the loop ends.
  for (bool progress = true; progress && !pending.empty();) {
    progress = false;
    // Emptied on each pass so that it ends up holding the results of the last one. That pass took
    // nothing, so every definition still pending has an entry for the lookup below.
    refused.clear();
    for (auto it = pending.begin(); it != pending.end();) {
      Parsed parsed = ParseDefinition(it->second, units, rules);
      if (parsed.failure || parsed.fault) {
        refused.emplace(it->first, std::move(parsed));
        ++it;
        continue;
      }
      added.Add(UserUnitName(it->second.written), parsed.factor, parsed.exponents,
                catalogue::ExtraKind::UserUnit, parsed.file_rate);
      it = pending.erase(it);
      progress = true;
    }
  }
  // What is left is refused: for its own unit text, or because it rests on
  // another that is left, in a loop or behind a refused one.
  for (const auto& [upper, d] : pending) {
    const Parsed& parsed = refused.at(upper);
    std::vector<std::string> used = NamesUsed(d, pending);
    std::string what;
    // A value out of range is reported first, since there the units were read and no other name is
    // to blame.
    if (parsed.fault) {
      what = Quoted(d.written) + ": " + *parsed.fault;
    } else if (!used.empty()) {
      // Follow the first name used until a name comes back.
      std::vector<std::string> chain{upper};
      std::string at = used.front();
      while (std::find(chain.begin(), chain.end(), at) == chain.end()) {
        chain.push_back(at);
        std::vector<std::string> next = NamesUsed(pending.at(at), pending);
        if (next.empty()) break;
        at = next.front();
      }
      // A = 2 B with B = 3 A comes back to A and gives "A from B from A". C = 2 A, which only
      // leads into that loop, stops at A instead and is reported as resting on A.
      if (at == upper) {
        what = "definition loop: ";
        for (std::size_t i = 0; i < chain.size(); ++i)
          what += pending.at(chain[i]).written + " from ";
        what += d.written;
      } else {
        what = Quoted(d.written) + " rests on " + pending.at(used.front()).written +
               ", which is not defined";
      }
    } else {
      std::string message;
      // Message gives screen codes, while the problem texts are UTF-8. The failure is present
      // here, because an entry without a fault was refused for its failure.
      base::AppendToUtf8(message, parsed.failure->Message());
      what = Quoted(d.written) + ": " + message;
    }
    problems.push_back({d.line, what});
  }
  // Refused definitions were appended after the problems of the first walk. A line yields at most
  // one problem, so there are no ties for the unstable sort to shuffle.
  std::sort(problems.begin(), problems.end(),
            [](const UserUnitProblem& a, const UserUnitProblem& b) { return a.line < b.line; });
  return problems;
}

}  // namespace parse
