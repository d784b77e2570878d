#include "help/unit_search.h"

#include <algorithm>
#include <array>

#include "base/text_case.h"
#include "convert/compatibility.h"
#include "format/number_text.h"
#include "help/definitions.h"
#include "help/unit_pages.h"
#include "parse/alias.h"
#include "parse/question.h"
#include "parse/state.h"

namespace help {
namespace {

// The base quantity of each dimension, in the catalogue's order of them.
constexpr std::array<std::string_view, catalogue::kDimensions> kBaseNames = {
    "Metre", "KiloGram", "Second", "Radian", "Steradian", "Coulomb", "UsDollar"};

bool Holds(std::string_view text, const std::string& word) {
  return base::CapitalsWithoutUnderscores(text).find(word) != std::string::npos;
}

// The catalogue row a listed spelling is read as, the way the parser reads
// a whole term: its name, else its alias, else without a plural s. An
// ambiguous name takes its question's default.
std::optional<int> UnitOfSpelling(std::string_view spelling, const catalogue::UnitCatalogue& units) {
  const std::string upper = base::CapitalsWithoutUnderscores(spelling);
  for (std::string term : {upper, upper.ends_with('S') ? upper.substr(0, upper.size() - 1) : ""}) {
    if (term.empty()) continue;
    if (std::optional<int> u = units.FindUnit(term)) return u;
    parse::Conversion conversion;
    parse::DefaultAnswers answers;
    parse::ResolveUnitAlias(term, conversion, answers);
    if (std::optional<int> u = units.FindUnit(term)) return u;
  }
  return std::nullopt;
}

// A defined unit's row: its own name, or the gram behind the kilogram.
std::optional<int> UnitOfDefinition(std::string_view name, const catalogue::UnitCatalogue& units) {
  if (std::optional<int> u = units.FindUnit(name)) return u;
  if (name.starts_with("kilo")) return units.FindUnit(name.substr(4));
  return std::nullopt;
}

}  // namespace

std::vector<FoundUnit> SearchUnits(std::string_view word, const catalogue::UnitCatalogue& units) {
  const std::string wanted = base::CapitalsWithoutUnderscores(word);
  if (std::none_of(wanted.begin(), wanted.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      }))
    return {};
  // The rows a run added (a rates file's currencies, the user's units) too.
  const int rows = static_cast<int>(units.UnitTable.size());
  std::vector<bool> hit(static_cast<std::size_t>(rows));
  std::vector<std::vector<std::string>> spellings(hit.size());
  for (int u = 0; u < rows; ++u)
    if (Holds(units.UnitTable[u].UnitName, wanted)) hit[u] = true;
  std::vector<std::string_view> listed = AbbreviatedSpellings();
  for (std::string_view s : parse::AlternativeSpellings()) listed.push_back(s);
  for (std::string_view s : listed) {
    std::optional<int> u = UnitOfSpelling(s, units);
    if (!u) continue;
    std::vector<std::string>& of = spellings[*u];
    // The tables write some spellings in several cases and with plurals.
    const std::string upper = base::CapitalsWithoutUnderscores(s);
    if (base::CapitalsWithoutUnderscores(units.UnitTable[*u].UnitName) == upper) continue;
    if (std::none_of(of.begin(), of.end(), [&](const std::string& o) { return base::CapitalsWithoutUnderscores(o) == upper; }))
      of.emplace_back(s);
    if (Holds(s, wanted)) hit[*u] = true;
  }
  for (const Definition& d : Definitions())
    if (Holds(d.text, wanted) || Holds(d.name, wanted))
      if (std::optional<int> u = UnitOfDefinition(d.name, units)) hit[*u] = true;
  std::vector<FoundUnit> found;
  for (int u = 0; u < rows; ++u)
    if (hit[u]) found.push_back(FoundUnit{u, std::move(spellings[u])});
  return found;
}

std::vector<std::string> SearchLines(const std::vector<FoundUnit>& found,
                                     const catalogue::UnitCatalogue& units) {
  std::vector<std::string> rows;
  for (const FoundUnit& f : found) {
    const catalogue::Unit& unit = units.UnitTable[f.unit];
    std::string value = format::NumberToText(1 / unit.UnitFactor);
    if (value.starts_with(' ')) value.erase(0, 1);
    std::string row = std::string(unit.UnitName) + " = " + value;
    if (std::string base = convert::DimensionText(unit.UnitExponents, kBaseNames, units); !base.empty())
      row += " " + base + "  (" +
             convert::DimensionText(unit.UnitExponents, units.DimensionNames, units) + ")";
    if (!f.spellings.empty()) {
      row += "  also";
      for (std::size_t i = 0; i < f.spellings.size(); ++i)
        row += (i == 0 ? " " : ", ") + f.spellings[i];
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string NothingFound(std::string_view word) {
  return "No unit's name, spelling or definition holds `" + std::string(word) + "'.";
}

}  // namespace help
