// What the program shows as a quantity or a result is a valid input line:
// typed back, it must name the same unit and the same amount.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/keyed_answers.h"
#include "catalogue/catalogue.h"
#include "console/console.h"
#include "console/scripted_terminal.h"
#include "format/read_number.h"
#include "format/result.h"
#include "parse/display_forms.h"
#include "parse/unit_spec.h"

namespace {

const catalogue::UnitCatalogue& Units() {
  static const catalogue::UnitCatalogue units =
      catalogue::LoadCatalogue(1.344);
  return units;
}

struct Parsed {
  bool ok = false;
  double amount = 0;
  catalogue::DimensionVector vector;
  std::string echo;
};

// A CONVERT WHAT? line as the dialogue splits it: the number with its
// blank, then the units.
struct Line {
  testing_parse::KeyedAnswers answers;  // every question takes its default
  parse::Echo echo;
  parse::ReadingRules rules;
  parse::Conversion c;

  bool Quantity(const std::string& line) {
    std::size_t blank = line.find(' ');
    c.NumberText = line.substr(0, blank + 1);
    c.Amount = format::ReadLeadingNumber(c.NumberText);
    c.ConversionSide = parse::Side::Source;
    std::string units = line.substr(blank + 1);
    return !parse::ParseUnitSpec(units, c, echo, rules, Units(), answers);
  }

  // The target, agreed with the result and shown; returns the raw answer.
  std::string Target(const std::string& units_text) {
    c.ConversionSide = parse::Side::Target;
    c.PluralFixed = false;
    std::string line = units_text;
    if (parse::ParseUnitSpec(line, c, echo, rules, Units(), answers)) return "(target refused)";
    parse::AgreeTargetPlural(c, echo);
    return format::FormatResult(c.Amount, c.MoneyFlag, echo.TargetUnitsText).raw_answer;
  }
};

Parsed ParseQuantity(const std::string& line) {
  Line run;
  Parsed p;
  p.ok = run.Quantity(line);
  p.amount = run.c.Amount;
  p.vector = run.c.Vector;
  p.echo = run.echo.QuantityEcho;
  return p;
}

bool SameAmount(double a, double b) { return std::fabs(a - b) <= 1e-13 * std::fabs(b); }

TEST(ReadBack, EveryShownUnitNameParsesToItsUnit) {
  for (const catalogue::Unit& unit : Units().UnitTable) {
    for (const char* prefix : {"", "KILO"}) {
      for (const char* number : {"0.5 ", "1 ", "3 "}) {
        std::string typed = number + std::string(prefix) + std::string(unit.UnitName);
        Parsed first = ParseQuantity(typed);
        ASSERT_TRUE(first.ok) << typed;

        // The restated quantity, typed back.
        Parsed again = ParseQuantity(first.echo);
        EXPECT_TRUE(again.ok && SameAmount(again.amount, first.amount) &&
                    again.vector == first.vector)
            << typed << " restated as " << first.echo;

        // The raw answer of a conversion to the same units, typed back: the
        // amount was converted to itself.
        Line run;
        ASSERT_TRUE(run.Quantity(typed));
        std::string raw = run.Target(std::string(prefix) + std::string(unit.UnitName));
        Parsed answer = ParseQuantity(raw);
        EXPECT_TRUE(answer.ok && SameAmount(answer.amount, first.amount) &&
                    answer.vector == first.vector)
            << typed << " as target answers " << raw;
      }
    }
  }
}

}  // namespace

namespace {

// Unit texts of two and three terms, with powers and PER, restated and
// typed back: the same units and amount. The catalogue's names are walked
// with different strides so that each term meets many others.
TEST(ReadBack, EveryUnitTextOfSeveralTermsParsesBack) {
  const auto& table = Units().UnitTable;
  const std::size_t n = table.size();
  const char* shapes[] = {"%a %b", "%a %b^2", "%a PER %b %c", "%a %b^-1 %c^3", "%a %b PER %c^2"};
  int checked = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string names[] = {std::string(table[i].UnitName),
                                 std::string(table[(i * 7 + 3) % n].UnitName),
                                 std::string(table[(i * 13 + 5) % n].UnitName)};
    std::string units_text = shapes[i % std::size(shapes)];
    for (char slot : {'a', 'b', 'c'}) {
      std::size_t at = units_text.find(std::string("%") + slot);
      if (at != std::string::npos) units_text.replace(at, 2, names[slot - 'a']);
    }
    for (const char* number : {"1 ", "3 "}) {
      std::string typed = number + units_text;
      Line run;
      if (!run.Quantity(typed)) continue;  // a term that asks a question
      Parsed again = ParseQuantity(run.echo.QuantityEcho);
      EXPECT_TRUE(again.ok && SameAmount(again.amount, run.c.Amount) &&
                  again.vector == run.c.Vector)
          << typed << " restated as " << run.echo.QuantityEcho;
      std::string raw = run.Target(units_text);
      Parsed answer = ParseQuantity(raw);
      Parsed first = ParseQuantity(typed);
      EXPECT_TRUE(answer.ok && SameAmount(answer.amount, first.amount) &&
                  answer.vector == first.vector)
          << typed << " as target answers " << raw;
      ++checked;
    }
  }
  EXPECT_GT(checked, static_cast<int>(n));  // most unit texts need no question
}

}  // namespace
