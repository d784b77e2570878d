/*
 * Checks how unit definitions written as text join the catalogue, and what amounts they then give.
 * Most tests build a WithUnits from such a text, which loads its own catalogue, adds the units and
 * keeps the reported problems. InBase then converts amounts against that same catalogue, so a test
 * can check both the refusals and the sizes of the units that remain.
 */
#include "parse/user_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "parse/question.h"
#include "parse/unit_spec.h"

namespace {

// A file that can't be opened gives an empty string and no error here, so the fault shows only in
// the expectations that follow.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(KALIDOR_FIXTURES) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The catalogue with the user's units of a text added.
struct WithUnits {
  explicit WithUnits(const std::string& text) : units(catalogue::LoadCatalogue(1.344)) {
    // The table gets the address of the member itself, so a copied WithUnits could not be relied
    // on to use its own added units.
    units.UnitTable.SetExtra(&added);
    problems = parse::AddUserUnits(text, units, added, parse::ReadingRules{});
  }
  // The amount a quantity comes to in base quantities, or NaN when refused.
  double InBase(const std::string& number, std::string text) {
    parse::Conversion c;
    c.NumberText = number + " ";
    c.Amount = std::stod(number);
    parse::Echo echo;
    parse::DefaultAnswers answers;
    // A true result means refusal. NAN equals nothing, itself included, so a refused unit fails
    // EXPECT_DOUBLE_EQ; echo_ then keeps the text of the last accepted call.
    if (parse::ParseUnitSpec(text, c, echo, parse::ReadingRules{}, units, answers)) return NAN;
    echo_ = echo.QuantityEcho;
    return c.Amount;
  }
  // Declared before units so that it is destroyed after it, as units is handed its address.
  catalogue::ExtraUnits added;
  catalogue::UnitCatalogue units;
  std::vector<parse::UserUnitProblem> problems;
  std::string echo_;
};

// By definition: the international foot is 0.3048 m, the furlong 660 feet
// (201.168 m), the fortnight 14 days of 86,400 s; the smoot 5 ft 7 in
// (1.7018 m); a nanometre 1e-9 m.
TEST(UserUnits, TheFixtureUnitsHaveTheirDefinedSizes) {
  WithUnits w(Fixture("units"));
  EXPECT_DOUBLE_EQ(w.InBase("1", "SMOOT"), 1.7018);
  EXPECT_DOUBLE_EQ(w.InBase("1", "FURLONG_PER_FORTNIGHT"), 201.168 / (14 * 86400.0));
  EXPECT_DOUBLE_EQ(w.InBase("1", "BEARD_SECOND"), 5e-9);
}

TEST(UserUnits, TakePrefixesPluralsAndPowersAsCatalogueUnits) {
  WithUnits w(Fixture("units"));
  EXPECT_DOUBLE_EQ(w.InBase("3", "KILOSMOOTS"), 3 * 1701.8);
  // Reads the echo of the latest InBase call, so it must stay directly after the KILOSMOOTS line.
  EXPECT_EQ(w.echo_, "3 KiloSmoots");
  EXPECT_DOUBLE_EQ(w.InBase("2", "KILO_BEARD_SECONDS"), 2 * 1000 * 5e-9);
  EXPECT_DOUBLE_EQ(w.InBase("1", "SMOOT^2"), 1.7018 * 1.7018);
  // The prefix scales the whole compound once: 1e6 * 201.168 m over 14 * 86400 = 1209600 s.
  EXPECT_DOUBLE_EQ(w.InBase("1", "mega_furlong_per_fortnight"), 1e6 * 201.168 / 1209600);
}

TEST(UserUnits, TheClashAndTheLoopAreRefusedByLineAndTheRestCounts) {
  WithUnits w(Fixture("units"));
  // ASSERT, not EXPECT, because the lines below index the vector.
  ASSERT_EQ(w.problems.size(), 3u);
  EXPECT_EQ(w.problems[0].line, 5);
  EXPECT_NE(w.problems[0].what.find("'Foot' is already Foot; the catalogue's unit stays"),
            std::string::npos);
  EXPECT_EQ(w.problems[1].line, 6);
  EXPECT_NE(w.problems[1].what.find("definition loop: loop_a from loop_b from loop_a"),
            std::string::npos)
      << w.problems[1].what;
  EXPECT_EQ(w.problems[2].line, 7);
  // The catalogue's foot stays: 0.3048 m.
  EXPECT_DOUBLE_EQ(w.InBase("1", "FOOT"), 0.3048);
  EXPECT_EQ(w.added.size(), 3u);
}

TEST(UserUnits, DefinitionsMayUseEachOtherInAnyOrder) {
  // The first line uses a unit defined only on the second, in the plural: 2 * 4 inches = 8 *
  // 0.0254 = 0.2032 m.
  WithUnits w("hand_span = 2 PALM_WIDTHS\npalm_width = 4 INCHES\n");
  EXPECT_TRUE(w.problems.empty());
  EXPECT_DOUBLE_EQ(w.InBase("1", "HAND_SPAN"), 8 * 0.0254);
}

// Each bad line is refused alone, with what is wrong.
TEST(UserUnits, BadLinesSayWhatIsWrong) {
  struct Bad {
    const char* line;
    // A fragment to be found in the message, not the whole of it.
    const char* said;
  };
  const Bad cases[] = {
      {"Wide,abc,1,0,0,0,0,0,0", "the factor 'abc' is not a number"},
      {"Wide,0,1,0,0,0,0,0,0", "must be above 0"},
      {"Wide,-2,1,0,0,0,0,0,0", "must be above 0"},
      {"Wide,2,1,0,0,x,0,0,0", "the exponent 'x' is not a whole number"},
      {"Wide,2,1,0,0,0,0,0", "has 8 fields"},
      {"Wide,2,1.5,0,0,0,0,0,0", "is not a whole number"},
      {"wide = 3 GLORPS", "Undefined prefix OR unit"},
      {"wide = FEET", "NAME = NUMBER UNIT-TEXT"},
      {"wide = 3", "names no unit"},
      {"wide = 0 FEET", "is not above 0"},
      {"2wide = 3 FEET", "is no unit name"},
      {"wide unit = 3 FEET", "is no unit name"},
      {"just words", "is neither"},
      {"mph = 1 FOOT", "'mph' is already"},      // an everyday form
      {"CUP = 1 FOOT", "'CUP' is already"},      // a listed spelling
      {"Inches = 1 FOOT", "'Inches' is already"},  // a plural of a catalogue name
      {"wide = 1 WIDE", "definition loop: wide from wide"},
  };
  for (const Bad& bad : cases) {
    SCOPED_TRACE(bad.line);
    // The bad line sits second between two good ones. OTHER is 3 * 2 feet = 1.8288 m, which shows
    // that reading goes on after the refusal and still reaches the line before it.
    WithUnits w(std::string("good = 2 FEET\n") + bad.line + "\nother = 3 GOOD\n");
    // On failure this leaves the whole test, so later cases don't run.
    ASSERT_EQ(w.problems.size(), 1u);
    EXPECT_EQ(w.problems[0].line, 2);
    EXPECT_NE(w.problems[0].what.find(bad.said), std::string::npos) << w.problems[0].what;
    EXPECT_DOUBLE_EQ(w.InBase("1", "OTHER"), 6 * 0.3048);
  }
}

TEST(UserUnits, ShownNamesFollowTheCatalogueStyle) {
  // Underscores go and each part starts with a capital; a name already in that form stays as it
  // is.
  EXPECT_EQ(parse::UserUnitName("furlong_per_fortnight"), "FurlongPerFortnight");
  EXPECT_EQ(parse::UserUnitName("Smoot"), "Smoot");
  EXPECT_EQ(parse::UserUnitName("beard_second"), "BeardSecond");
}

}  // namespace
