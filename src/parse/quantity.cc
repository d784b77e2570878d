/*
 * Turns a quantity line that has already been classified into an amount with parsed units, or into
 * the outcome that refuses it. The line's number and unit texts are copied for the echo first,
 * then the expression is evaluated, and what follows it goes to the unit parser. When that parser
 * stops at a further number, the remaining parts are parsed one by one and summed. The caller's
 * conversion and echo are filled along the way, so a refusal can leave them partly set.
 */
#include "parse/quantity.h"

#include <cmath>
#include <vector>

#include "base/fault.h"
#include "base/text_case.h"
#include "parse/expression.h"

namespace parse {
namespace {

using base::EndsWithLetters;

// At most one replacement happens: once CCS is written out the line ends in "^3", which the CC
// test cannot match. "5 CC" becomes "5 CentiMetre^3".
void ExpandCubicCentimetres(std::string& line) {
  if (EndsWithLetters(line, "CCS")) line.replace(line.size() - 3, 3, "CentiMetres^3");
  if (EndsWithLetters(line, "CC")) line.replace(line.size() - 2, 2, "CentiMetre^3");
}

// A failure overrides the success outcome, so callers can pass the unit parser's result straight
// in.
QuantityAnalysis Parsed(QuantityOutcome success, std::optional<UnitSpecFailure> failure) {
  if (failure) return {QuantityOutcome::UnitFailure, {}, std::move(failure)};
  return {success, {}, std::nullopt};
}

// A quantity whose brackets hold blanks, (2 + 3) FEET, ends where its
// groups do, not at its first blank: the echo restates it whole, and its
// value, which no leading number shows, chooses the plural.
void RestateBracketedQuantity(const std::string& typed, const std::string& units,
                              Conversion& conversion, Echo& echo) {
  if (!typed.empty() && (typed[0] == '(' || typed[0] == '[' || typed[0] == '{'))
    conversion.TypedNumber = conversion.Amount;
  // The units are located by their length at the end of the typed text. If they were rewritten
  // since, as CC is, they no longer match and the texts split at the first blank stay.
  if (units.empty() || !typed.ends_with(units)) return;
  const std::size_t length = typed.size() - units.size();
  // For "(2 + 3) FEET" with units "FEET", length is 12 - 4 = 8, more than the 3 characters of "(2
  // ", so the number text becomes "(2 + 3) ". For "5 FEET" both are 2 and nothing changes.
  if (length <= conversion.NumberText.size()) return;
  conversion.NumberText.assign(typed, 0, length);
  conversion.TypedNumber = conversion.Amount;
  echo.SourceUnitsText = units;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') + 1 - first));
}

// A conversion's value in the units its exact product ends on.
double StartOf(const Conversion& c) { return c.Scale.Empty() ? c.Amount : c.Start; }

// A mixed quantity (5 FEET 3 INCHES, 1 HOUR 30 MINUTES): each part is
// parsed as a quantity of its own and must have the first part's
// dimensions. The sum is taken in the last part's units, each part brought
// there by the exact ratio of the two products, so that 5 FEET 11 INCHES is
// 71 inches to the last digit; the exact product then goes on from there.
QuantityAnalysis AddMixedParts(const std::string& typed, UnitSpecFailure next,
                               Conversion& conversion, Echo& echo, const ReadingRules& rules,
                               const catalogue::UnitCatalogue& units, QuestionAnswerer& answerer) {
  // Holds the unparsed text from the current part's number to the end of the line; each round
  // shortens it by one part.
  std::string rest = next.term + next.rest;
  QuantityAnalysis analysis{QuantityOutcome::Conversion, {}, std::nullopt};
  analysis.first_part = Trimmed(typed.ends_with(rest) ? std::string_view(typed).substr(0, typed.size() - rest.size())
                                                      : std::string_view(echo.QuantityEcho));
  std::vector<Conversion> parts;
  for (;;) {
    const std::optional<TermNumber> number = NumberOfTerm(next.term);
    if (!number) throw base::RuntimeFault("mixed part without its number");
    Conversion& part = parts.emplace_back();
    part.Amount = number->value;
    part.NumberText = number->text + " ";
    part.ConversionSide = Side::Source;
    Echo part_echo;
    part_echo.QuantityEcho = part.NumberText;
    std::string text = next.term.substr(number->length) + next.rest;
    std::optional<UnitSpecFailure> failure = ParseUnitSpec(text, part, part_echo, rules, units, answerer);
    // A MixedPart failure is no refusal here: it says another number follows, and its term and
    // rest hold the text still to parse. Any other failure ends the whole quantity.
    const bool more = failure && failure->kind == UnitSpecFailure::Kind::MixedPart;
    if (failure && !more) return Parsed(QuantityOutcome::Conversion, std::move(failure));
    const std::string after = more ? failure->term + failure->rest : std::string();
    if (part.Vector != conversion.Vector) {
      analysis.outcome = QuantityOutcome::MixedDimensions;
      // What is left after removing the next parts' text from the end is the offending part alone,
      // as typed.
      analysis.part = Trimmed(std::string_view(rest).substr(0, rest.size() - after.size()));
      analysis.first_dimensions = conversion.Vector;
      analysis.part_dimensions = part.Vector;
      return analysis;
    }
    echo.QuantityEcho.append(" ").append(part_echo.QuantityEcho);
    // The part's number goes into the units text too, since the conversion's own number text
    // covers only the first part.
    echo.SourceUnitsText.append(" ").append(part_echo.QuantityEcho);
    if (!more) break;
    next = std::move(*failure);
    rest = after;
  }
  const catalogue::ExactScale& last = parts.back().Scale;
  // Dividing the two scales before applying them avoids a detour through the base units. With 5
  // FEET 11 INCHES the ratio is 12, giving 60, and the last part's own ratio is 1, adding 11.
  auto in_last = [&last](const Conversion& c) {
    catalogue::ExactScale ratio = c.Scale;
    ratio.Multiply(last, -1);
    return ratio.Apply(StartOf(c));
  };
  double total = in_last(conversion);
  for (const Conversion& part : parts) {
    total += in_last(part);
    conversion.MoneyFlag = conversion.MoneyFlag || part.MoneyFlag;
    conversion.RatesUsed = conversion.RatesUsed || part.RatesUsed;
  }
  // Start, Scale and Amount must change together: Amount is Start taken through Scale, and later
  // exact steps continue from Start.
  conversion.Start = total;
  conversion.Scale = last;
  conversion.Amount = last.Apply(total);
  // Parts that are finite by themselves can still overflow when scaled or added.
  if (!std::isfinite(conversion.Amount)) throw base::RuntimeFault("amount out of range");
  return analysis;
}

}  // namespace

QuantityAnalysis AnalyseQuantityLine(const QuantityLine& read, Conversion& conversion,
                                     Echo& echo, const ReadingRules& rules,
                                     const catalogue::UnitCatalogue& units,
                                     QuestionAnswerer& answerer) {
  using Kind = QuantityLine::Kind;
  if (read.kind == Kind::InputError) return {QuantityOutcome::InputError, {}, std::nullopt};
  if (read.kind == Kind::TemperatureTarget)
    return {QuantityOutcome::TemperatureTarget, read.scale, std::nullopt};
  if (read.kind == Kind::QuantityCharacter)
    return {QuantityOutcome::QuantityCharacter, {}, std::nullopt};
  if (read.kind == Kind::DecimalComma) return {QuantityOutcome::DecimalComma, {}, std::nullopt};
  if (read.kind == Kind::QuantitySemicolon)
    return {QuantityOutcome::QuantitySemicolon, {}, std::nullopt};

  std::string line = read.quantity;
  std::size_t blank = line.find(' ');
  // These texts are taken before CC is written out, so they keep what was typed. Without a blank,
  // npos + 1 wraps to 0: the whole line becomes the units text and the number text is empty.
  echo.QuantityEcho = line;
  echo.SourceUnitsText.assign(line, blank + 1);
  conversion.NumberText.assign(line, 0, blank + 1);
  conversion.TypedNumber.reset();

  ExpandCubicCentimetres(line);
  if (read.kind == Kind::Temperature) return {QuantityOutcome::Temperature, read.scale, std::nullopt};

  if (read.kind == Kind::DimensionRequest) {
    // Drops the leading "?" so that only units reach the parser; no amount is evaluated on this
    // path.
    line.erase(0, 1);
    conversion.ConversionSide = Side::Source;
    return Parsed(QuantityOutcome::DimensionRequest,
                  ParseUnitSpec(line, conversion, echo, rules, units, answerer));
  }
  if (read.kind == Kind::NegativeSign) return {QuantityOutcome::NegativeSign, {}, std::nullopt};

  bool unpaired = false;
  EvaluateExpression(line, conversion.Amount, unpaired);
  // Zero stops the line before its units are parsed, and only this outcome passes on whether the
  // brackets pair.
  if (conversion.Amount == 0) return {QuantityOutcome::ZeroQuantity, {}, std::nullopt, unpaired};

  // The blank is searched for again because the line may have changed since the first search. With
  // none left, the units become empty.
  blank = line.find(' ');
  line.erase(0, blank == std::string::npos ? std::string::npos : blank + 1);
  if (rules.Everyday) RestateBracketedQuantity(read.quantity, line, conversion, echo);
  conversion.ConversionSide = Side::Source;
  std::optional<UnitSpecFailure> failure = ParseUnitSpec(line, conversion, echo, rules, units, answerer);
  if (failure && failure->kind == UnitSpecFailure::Kind::MixedPart)
    return AddMixedParts(read.quantity, std::move(*failure), conversion, echo, rules, units, answerer);
  return Parsed(QuantityOutcome::Conversion, std::move(failure));
}

}  // namespace parse
