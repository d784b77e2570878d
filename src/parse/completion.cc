#include "parse/completion.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "base/text_case.h"
#include "parse/alias.h"
#include "parse/prefix.h"

namespace parse {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A number and sign in front of the units ("1KILO" while typing, "-40F")
// are not part of the name; nor is the ? of a dimensions request.
bool IsLead(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == '?';
}

// The rest of a name written the way the word is being typed: all capitals
// or all small letters as typed; when mixed, the name's own spelling, or for
// a spelling the tables write in capitals, the case of the last letter.
std::string InTypedCase(std::string_view typed, std::string_view rest, bool in_capitals) {
  bool upper = false, lower = false, last_upper = false;
  for (char c : typed) {
    if (c >= 'A' && c <= 'Z') upper = last_upper = true;
    if (c >= 'a' && c <= 'z') lower = true, last_upper = false;
  }
  std::string out(rest);
  if (upper && lower && in_capitals) upper = last_upper, lower = !last_upper;
  if (upper != lower)
    for (char& c : out) c = upper ? base::UpperCase(c) : LowerCase(c);
  return out;
}

bool InCapitals(std::string_view name) {
  return std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

std::string PluralName(std::string_view name) {
  std::string upper = base::UpperCase(name);
  if (upper.empty() || !IsLetter(upper.back())) return {};
  // Plural s rules the parser would refuse or misread: an s, x or z of
  // the name's own, and the foot, whose plural is feet.
  if (upper.ends_with("S") || upper.ends_with("X") || upper.ends_with("Z") ||
      upper.ends_with("FOOT"))
    return {};
  std::string plural(name);
  if (upper.ends_with("CH")) return plural + "es";
  bool consonant_y = upper.size() > 1 && upper.back() == 'Y' &&
                     std::string_view("AEIOU").find(upper[upper.size() - 2]) == upper.npos;
  if (consonant_y) {
    plural.pop_back();
    return plural + "ies";
  }
  return plural + "s";
}

UnitWordCompleter::UnitWordCompleter(const catalogue::UnitCatalogue& units) : units_(units) {
  for (const catalogue::Unit& unit : units.UnitTable) {
    names_.emplace_back(unit.UnitName);
    if (std::string plural = PluralName(unit.UnitName); !plural.empty()) names_.push_back(plural);
  }
  // Long forms only: completing to a one- or two-letter form saves nothing.
  for (std::size_t row = 0; row < units.PrefixTable.size(); row += 2)
    names_.emplace_back(units.PrefixTable[row].PrefixName);
  names_.push_back("PER");
  for (std::string_view spelling : AlternativeSpellings()) names_.emplace_back(spelling);
  // One entry per name whatever its case, the catalogue's spelling first.
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (std::string& name : names_) {
    std::string upper = base::UpperCase(name);
    if (!seen.insert(upper).second) continue;
    upper_names_.push_back(std::move(upper));
    names.push_back(std::move(name));
  }
  names_ = std::move(names);
}

std::string UnitWordCompleter::WithoutUnderscores(std::string_view text) {
  return base::CapitalsWithoutUnderscores(text);
}

std::size_t UnitWordCompleter::PrefixLengthAt(std::string_view text) const {
  std::optional<int> p = MatchPrefix(text, units_);
  return p ? static_cast<std::size_t>(units_.PrefixTable[static_cast<std::size_t>(*p)].PrefixLength)
           : 0;
}

bool UnitWordCompleter::IsPrefixChain(std::string_view text) const {
  if (text.empty()) return false;
  while (!text.empty()) {
    std::size_t length = PrefixLengthAt(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

std::vector<std::string> UnitWordCompleter::operator()(std::string_view word) const {
  std::size_t lead = 0;
  while (lead < word.size() && IsLead(word[lead])) ++lead;
  std::string_view typed = word.substr(lead);
  if (typed.empty() || typed.find('^') != std::string_view::npos) return {};
  // Underscores between prefix and unit are deleted before parsing, but
  // one typed after prefixes says where the unit name starts (KILO_WAT is
  // the watt, KILOWAT the kilowatt-hour).
  std::string rest = WithoutUnderscores(typed);
  std::size_t underscore = typed.rfind('_');
  if (underscore != std::string_view::npos && underscore + 1 < typed.size() &&
      IsPrefixChain(WithoutUnderscores(typed.substr(0, underscore))))
    rest = WithoutUnderscores(typed.substr(underscore + 1));

  // Names whole before prefixes, as the parser takes them: prefixes are
  // peeled off the front only while nothing begins with what is left.
  std::vector<std::size_t> matches;
  while (!rest.empty()) {
    for (std::size_t i = 0; i < upper_names_.size(); ++i)
      if (upper_names_[i].starts_with(rest)) matches.push_back(i);
    if (!matches.empty()) break;
    std::size_t length = PrefixLengthAt(rest);
    if (length == 0) break;
    rest.erase(0, length);
  }

  std::vector<std::string> out;
  for (std::size_t i : matches) {
    std::string_view name = names_[i];
    std::string candidate =
        std::string(word) + InTypedCase(typed, name.substr(rest.size()), InCapitals(name));
    if (std::find(out.begin(), out.end(), candidate) == out.end())
      out.push_back(std::move(candidate));
  }
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    std::string ua = base::UpperCase(a), ub = base::UpperCase(b);
    return ua != ub ? ua < ub : a < b;
  });
  return out;
}

}  // namespace parse
