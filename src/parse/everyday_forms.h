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

// An unqualified volume word and the US unit it reads as. The catalogue's
// unqualified GALLON, TABLESPOON, PECK and FLUIDDRAM hold imperial or
// Canadian factors where PINT, QUART, CUP, GAL, TBSP and TSP read the US
// units: one system for the words people type without a qualifier. A word
// with UK, IMPERIAL or CAN in it keeps its own system.
struct VolumeWord {
  std::string_view word;  // in capitals; the whole term, its plural ending gone
  std::string_view unit;  // the US row
};
std::span<const VolumeWord> UnqualifiedVolumes();
// The US row the whole term reads as, if it is one of the words.
std::optional<std::string_view> UsVolumeOf(std::string_view term);

// A symbol in its own case and the catalogue spelling it stands for ("/"
// is PER, a blank two terms); `prefixes`: also behind one SI prefix symbol
// in its case (keV, mbar, kWh).
struct EverydaySymbol {
  std::string_view symbol;
  std::string_view reads;
  bool prefixes;
};
std::span<const EverydaySymbol> EverydaySymbols();

// Whether a term holds a small letter, or µ, Ω, ° or Å: such a term is
// matched in its own case first.
bool HoldsSymbolLetters(std::string_view term);

// The reading of a typed term (such a term) by the symbols in their case,
// tried before the case-blind rules: a row of the table whole, then one SI
// prefix symbol before a row that takes prefixes, then a power written as
// a digit (m2, ft2). A symbol of two words (fl oz) takes the next term off
// `rest`. Nothing on a miss.
std::optional<std::string> SymbolReading(std::string_view typed, std::string& rest);

// Peels the metric prefixes that begin a term, as the rules peel them (the
// catalogue knows the prefixes, this file does not).
class PrefixPeeler {
 public:
  virtual ~PrefixPeeler() = default;
  // The length of the prefix that begins the text and its long form.
  struct Peeled {
    std::size_t length;
    std::string_view long_form;
  };
  virtual std::optional<Peeled> Peel(std::string_view text) const = 0;
};

// What the everyday forms try, in this order, on a term the rules refused:
// the whole term as typed (a row of the table, the operators / * · between
// unit terms, a power written ²), a name written with hyphens, two and
// three words that make one name, SQ or CU before a unit, and last the
// symbols: metric prefix symbols in their SI case before SI unit symbols
// (mm, MW, GHz, µm) and rows behind one metric prefix (NS). A text that two
// of them would read differently is refused.
enum class EverydayStage { Whole, Hyphens, TwoWords, ThreeWords, SquareOrCube, Symbols, Done };

struct EverydayCandidate {
  std::string text;  // to parse in the term's place ("/" standing alone for PER)
  // A name the rules must find whole (no prefix peeled); when they do not,
  // the next stage is tried on the refused term.
  bool whole_name = false;
};

// The reading of the refused term `typed` by the first stage from `stage`
// on that has one, with `stage` moved past it; the terms it joins are taken
// off `rest`, the unit text after the term. Nothing when no stage reads it,
// or a form matched that could mean two things.
std::optional<EverydayCandidate> EverydayReading(std::string_view typed, std::string& rest,
                                                 EverydayStage& stage, const PrefixPeeler& peeler);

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
