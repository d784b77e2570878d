// Tab completion of unit words, through the line editor as the dialogue
// sets it up.
#include "support/keyed_answers.h"
#include "parse/completion.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue/catalogue.h"
#include "console/console.h"
#include "console/scripted_terminal.h"
#include "parse/state.h"
#include "parse/unit_spec.h"

namespace {

const catalogue::UnitCatalogue& Units() {
  static const catalogue::UnitCatalogue units =
      catalogue::LoadCatalogue(1.344);
  return units;
}

const parse::UnitWordCompleter& Completer() {
  static const parse::UnitWordCompleter completer(Units());
  return completer;
}

TEST(UnitCompletion, TypedTextAndTabsGiveTheLine) {
  struct Case {
    const char* typed;
    int tabs;
    const char* line;
  };
  const Case cases[] = {
      // Unit names, in the case being typed, the name's own when mixed.
      {"1 BRITISHT", 1, "1 BRITISHTHERMALUNIT"},
      {"1 britisht", 1, "1 britishthermalunit"},
      {"1 BritishT", 1, "1 BritishThermalUnit"},
      {"1 UsCu", 1, "1 UsCup"},
      {"1 Kilo_Met", 2, "1 Kilo_Meter"},  // a spelling in capitals: as the last letter
      {"1 Kilo_Met", 3, "1 Kilo_Metre"},
      {"JOU", 1, "JOULE"},          // Joule and Joules agree so far
      {"JOU", 2, "JOULE"},
      {"JOU", 3, "JOULES"},
      // Plurals the parser takes back: s, ches, ies; none for an s of its own.
      {"1 INCHE", 1, "1 INCHES"},
      {"2 CENTUR", 1, "2 CENTUR"},  // Centuries and Century part at the y
      {"2 CENTUR", 2, "2 CENTURIES"},
      {"2 CENTUR", 3, "2 CENTURY"},
      {"2 SIEM", 1, "2 SIEMENS"},
      {"2 HER", 1, "2 HERTZ"},
      // After any number and sign, and behind metric prefixes in both forms.
      {"+2JOU", 1, "+2JOULE"},
      {"?JOULE", 3, "?JOULES"},
      {"1 KILO_MET", 1, "1 KILO_MET"},  // Meter, Metre, MetricCarat, MetricTon
      {"1 KILO_MET", 2, "1 KILO_METER"},
      {"1 KILO_MET", 3, "1 KILO_METRE"},
      {"1 KMETRE", 3, "1 KMETRES"},
      // A whole name first, unless an underscore ends the prefixes.
      {"1 KILOWAT", 1, "1 KILOWATTHOUR"},
      {"1 kilo_wat", 1, "1 kilo_watt"},
      {"1 KILO_KILO_WATTH", 1, "1 KILO_KILO_WATTHOUR"},
      {"1 US_GALL", 1, "1 US_GALLON"},  // US is no prefix: the whole word
      {"1 kilokilometr", 2, "1 kilokilometre"},
      {"1 MICROSECO", 1, "1 MICROSECOND"},
      {"1 MISEC", 2, "1 MISECOND"},      // Second before Section
      {"1 KUSCU", 1, "1 KUSCUP"},
      // Alias spellings and the ambiguous names that ask a question.
      {"1 FLO", 1, "1 FLOZ"},
      {"1 bt", 1, "1 btu"},
      {"3 CHAI", 1, "3 CHAIN"},
      {"3 CHAI", 3, "3 CHAINGUNTER"},
      {"1 KILOFARADA", 1, "1 KILOFARADAY"},
      // Prefix names themselves, and PER.
      {"1 KIL", 1, "1 KILO"},
      {"1 FOOT PE", 2, "1 FOOT PECK"},
      {"1 MILE PER HOU", 1, "1 MILE PER HOUR"},
      // Whole names win over prefixes: DA begins Day before it is deca.
      {"1 DA", 1, "1 DAY"},
      {"1 MILLEN", 2, "1 MILLENNIA"},
      // No match, a power, nothing typed: the line stays as it is.
      {"1 XYZ", 3, "1 XYZ"},
      {"1 FOOT^", 1, "1 FOOT^"},
      {"1 ", 2, "1 "},
      {"12.5", 1, "12.5"},
  };
  for (const Case& c : cases) {
    console::Screen screen;
    console::ScriptedTerminal keys;
    console::Console console(screen, keys);
    console.SetCandidates([](std::string_view word) { return Completer()(word); });
    keys.Type(c.typed);
    keys.Type(std::string(static_cast<std::size_t>(c.tabs), '\t'));
    keys.Type("\r");
    EXPECT_EQ(console.ReadWholeLine(console::Prompt::kConvertWhat), c.line)
        << c.typed << " + " << c.tabs << " Tab";
  }
}

// What is offered is what the parser takes: every name, as a whole term,
// is a unit (prefix names are only a beginning, and PER is the divider).
TEST(UnitCompletion, EveryNameOfferedParses) {
  ASSERT_GT(Completer().names().size(), 2 * Units().UnitTable.size());
  for (const std::string& name : Completer().names()) {
    bool prefix = false;
    for (const catalogue::Prefix& p : Units().PrefixTable) prefix |= p.PrefixName == name;
    if (prefix || name == "PER") continue;
    testing_parse::KeyedAnswers keys;  // every question takes its default
    parse::Echo echo;
    parse::ReadingRules rules;
    parse::Conversion c;
    c.NumberText = "2";
    c.Amount = 2;
    std::string line = name;
    std::optional<parse::UnitSpecFailure> failure =
        parse::ParseUnitSpec(line, c, echo, rules, Units(), keys);
    EXPECT_FALSE(failure) << name << ": " << failure->Message();
  }
}

TEST(UnitCompletion, PluralForms) {
  struct Case {
    const char *name, *plural;
  };
  for (Case c : {Case{"Metre", "Metres"}, Case{"Inch", "Inches"}, Case{"Century", "Centuries"},
                 Case{"Day", "Days"}, Case{"Gauss", ""}, Case{"Lux", ""}, Case{"Hertz", ""},
                 Case{"CubicFoot", ""}, Case{"Gunter'sChain", "Gunter'sChains"},
                 Case{"Carbon12", ""}})
    EXPECT_EQ(parse::PluralName(c.name), c.plural) << c.name;
}

}  // namespace
