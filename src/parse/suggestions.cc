#include "parse/suggestions.h"

#include <algorithm>
#include <tuple>
#include <unordered_set>

#include "base/text_case.h"
#include "parse/alias.h"
#include "parse/completion.h"

namespace parse {
namespace {

constexpr std::size_t kMostSuggestions = 3;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Short terms are close to too many names to be worth a guess.
int EditsAllowed(std::size_t letters) { return letters < 3 ? 0 : letters <= 6 ? 1 : 2; }

}  // namespace

int EditDistance(std::string_view a, std::string_view b, int most) {
  const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
  if (std::abs(n - m) > most) return most + 1;
  // Three rows of the table: the one before the last is for the swaps.
  std::vector<int> before(m + 1), last(m + 1), row(m + 1);
  for (int j = 0; j <= m; ++j) last[j] = j;
  for (int i = 1; i <= n; ++i) {
    row[0] = i;
    int best = row[0];
    for (int j = 1; j <= m; ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        row[j] = std::min(row[j], before[j - 2] + 1);
      best = std::min(best, row[j]);
    }
    if (best > most) return most + 1;  // no later row gets below its least
    std::swap(before, last);
    std::swap(last, row);
  }
  return std::min(last[m], most + 1);
}

UnitSuggester::UnitSuggester(const catalogue::UnitCatalogue& units) : units_(units) {
  std::unordered_set<std::string> seen;
  int group = 0;
  auto add = [&](std::string_view name) {
    std::string plain = base::CapitalsWithoutUnderscores(name);
    if (plain.size() < 2 || !std::all_of(plain.begin(), plain.end(), IsLetter)) return;
    if (seen.insert(plain).second) names_.push_back(Name{std::move(plain), group});
  };
  // The rows a run added too: a user's own units are mistyped as well.
  for (std::size_t u = 0; u < units.UnitTable.size(); ++u, ++group) {
    std::string_view name = units.UnitTable[u].UnitName;
    add(name);
    if (std::string plural = PluralName(name); !plural.empty()) add(plural);
  }
  for (std::string_view spelling : AlternativeSpellings()) {
    add(spelling);
    ++group;
  }
}

std::vector<std::string> UnitSuggester::operator()(std::string_view term) const {
  const std::string plain = base::CapitalsWithoutUnderscores(term);
  if (plain.empty() || !std::all_of(plain.begin(), plain.end(), IsLetter)) return {};
  // The term as it stands, and behind each metric prefix it begins with.
  std::vector<std::size_t> peels{0};
  for (int p = 0; p <= units_.HighestPrefix; ++p) {
    const std::string prefix = base::CapitalsWithoutUnderscores(units_.PrefixTable[p].PrefixName);
    if (prefix.size() >= 3 && plain.size() > prefix.size() + 2 && plain.starts_with(prefix))
      peels.push_back(prefix.size());
  }
  // The fewest edits first, then the term as it stands, then the longest
  // beginning in common with it (GRAMME is a GRAM before a GAMMA), then in
  // the order of the letters.
  struct Found {
    int edits;
    bool peeled;
    int common;  // negated, to sort the longest first
    std::string text;
    int group;
    bool operator<(const Found& o) const {
      return std::tie(edits, peeled, common, text) < std::tie(o.edits, o.peeled, o.common, o.text);
    }
  };
  std::vector<Found> found;
  for (std::size_t peel : peels) {
    const std::string_view rest = std::string_view(plain).substr(peel);
    const int most = EditsAllowed(rest.size());
    if (most == 0) continue;
    for (const Name& name : names_) {
      const int edits = EditDistance(rest, name.text, most);
      if (edits == 0 || edits > most) continue;
      const auto differ = std::mismatch(rest.begin(), rest.end(), name.text.begin(), name.text.end());
      const int common = static_cast<int>(differ.first - rest.begin());
      found.push_back(Found{edits, peel > 0, -common, plain.substr(0, peel) + name.text, name.group});
    }
  }
  std::sort(found.begin(), found.end());
  const bool small = std::none_of(term.begin(), term.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  std::vector<std::string> out;
  std::vector<int> groups;
  for (const Found& f : found) {
    if (f.text == plain || std::find(out.begin(), out.end(), f.text) != out.end()) continue;
    if (std::find(groups.begin(), groups.end(), f.group) != groups.end()) continue;
    out.push_back(f.text);
    groups.push_back(f.group);
    if (out.size() == kMostSuggestions) break;
  }
  if (small)
    for (std::string& name : out)
      for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return out;
}

}  // namespace parse
