#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "parse/question.h"
#include "parse/state.h"

namespace parse {

struct AliasOutcome {
  // Where the first national word or qualifier that the rules wrote into
  // the term begins (npos: none). No prefix may be read from its letters.
  std::size_t qualifier_at = std::string::npos;
  // Where the letters it was made from began in the term as typed, without
  // underscores.
  std::size_t qualifier_typed_at = std::string::npos;
};

// Rewrites an alternative spelling of one unit term (its plural ending
// already taken off) into a form the catalogue lookup finds, and may set
// PluralEnding, PluralFixed and MoneyFlag. An ambiguous name is settled by
// a one-key question given to the answerer. A term no rule places comes back as
// the rules left it, for the caller to refuse. With `mends`, a whole term
// that the rules would lose is taken from the table of mended spellings.
AliasOutcome ResolveUnitAlias(std::string& term, Conversion& conversion,
                              QuestionAnswerer& answerer, bool mends = true);

// Whether the whole term (in capitals, without underscores) is one the
// mends take from their table.
bool IsMendedSpelling(std::string_view upper);

// The target the alias table gives a whole term (in capitals), if any.
std::optional<std::string_view> AliasTarget(std::string_view upper);

// Whether the term begins with letters the rules may read as a national
// word or qualifier (US, CAN, CU, AV ...): those letters are never peeled
// as prefixes (UKHOURSIDEREAL is no millisidereal hour, USECOND no
// microsecond).
bool BeginsLikeQualifier(std::string_view term);

// When the term, as typed, is metric prefixes (peeled as the prefix match
// peels them) in front of a catalogue name, a fixed name or a mended
// spelling: how many letters the prefixes take, without underscores.
// Otherwise 0.
std::size_t PrefixesBeforeName(std::string_view term, const catalogue::UnitCatalogue& units);

// The fixed spellings of the alias tables that stand for a whole term, as
// the tables write them, and the ambiguous names: what completion offers
// beside the catalogue names.
std::vector<std::string_view> AlternativeSpellings();

// The length of the one metric prefix that begins the term as typed when
// the rest is a whole catalogue name or listed spelling (USECOND: u and
// SECOND), else 0. Never two peels: UKFOOT is no micro-kilo-foot.
std::size_t OnePrefixBeforeName(std::string_view term, const catalogue::UnitCatalogue& units);

}  // namespace parse
