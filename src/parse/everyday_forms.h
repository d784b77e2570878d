#pragma once
// Everyday notation: the forms people type first (mph, kWh, m/s, N*m, m²,
// LIGHT YEAR, MW, 60 mph to km/h). Each is read only where the spelling
// rules refuse the text, and always as catalogue names, so that whatever
// the rules accept keeps its meaning and what the echo shows reads back
// with the forms switched off.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace parse {

// One symbol or abbreviation and the catalogue spelling it stands for. A
// "/" in the spelling is read as PER.
struct EverydayForm {
  std::string_view typed;  // in capitals; matched on a whole term without case
  std::string_view reads;
  bool takes_prefixes;  // also read behind metric prefixes (NS, KPC)
};

std::span<const EverydayForm> EverydayForms();

// How a term refused by the rules is read instead: the terms to parse in
// its place, with "/" standing alone for PER, or nothing. These are the
// forms of a whole term as typed: a row of the table, the operators / * ·
// between unit terms, and a power written ². `refused` tells that a form
// matched but could mean two things: no other form may read the term.
std::optional<std::string> EverydayTerm(std::string_view typed, bool& refused);

// Peels the metric prefixes that begin a term, as the rules peel them (the
// catalogue knows the prefixes, this file does not).
class PrefixPeeler {
 public:
  virtual ~PrefixPeeler() = default;
  // The length of the prefix that begins the text and its long form, or
  // nothing.
  struct Peeled {
    std::size_t length;
    std::string_view long_form;
  };
  virtual std::optional<Peeled> Peel(std::string_view text) const = 0;
};

// The forms tried last, after a refused term could not be joined with the
// next one: metric prefix symbols in their SI case in front of SI unit
// symbols (mm, MW, GHz, µm), and rows behind metric prefixes. A text two
// of these would read differently is refused.
std::optional<std::string> EverydaySymbols(std::string_view typed,
                                           const PrefixPeeler& peeler);

// A line "QUANTITY to TARGET": the word TO between blanks (or tabs), in any
// case, at its last occurrence, with something after it; both parts without
// the blanks around them. The full screen and the one-line records of the
// headless modes read a line so.
struct TargetSplit {
  std::string quantity;
  std::string target;
};
std::optional<TargetSplit> SplitAtTo(std::string_view line);

}  // namespace parse
