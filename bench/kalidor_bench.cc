// Timings of the work done per typed line, and of start-up.
#include <benchmark/benchmark.h>

#include <string>

#include "catalogue/catalogue.h"
#include "console/console.h"
#include "console/scripted_terminal.h"
#include "dialogue/program.h"
#include "format/number_text.h"
#include "parse/expression.h"
#include "convert/rates_file.h"
#include "parse/unit_spec.h"
#include "parse/user_units.h"

namespace {

void BM_LoadCatalogue(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(catalogue::LoadCatalogue(1.344));
}
BENCHMARK(BM_LoadCatalogue);

void BM_NumberToText(benchmark::State& state) {
  double x = 99.779328;
  for (auto _ : state) {
    benchmark::DoNotOptimize(format::NumberToText(x));
    x *= 1.0000001;
  }
}
BENCHMARK(BM_NumberToText);

// The longest line the editor takes, all of it brackets around one number.
void BM_EvaluateBracketLine(benchmark::State& state) {
  std::string line = std::string(127, '(') + "1" + std::string(127, ')');
  for (auto _ : state) {
    std::string copy = line;
    double amount = 0;
    bool unpaired = false;
    benchmark::DoNotOptimize(parse::EvaluateExpression(copy, amount, unpaired));
  }
}
BENCHMARK(BM_EvaluateBracketLine);

// The same unit text again and again in one session (its terms remembered),
// or each time in a new session (every term analysed).
void BM_ParseUnitSpec(benchmark::State& state) {
  const bool remembered = state.range(0) != 0;
  catalogue::UnitCatalogue units = catalogue::LoadCatalogue(1.344);
  parse::DefaultAnswers answers;
  parse::Echo echo;
  parse::ReadingRules rules;
  for (auto _ : state) {
    if (!remembered) {
      state.PauseTiming();
      echo = parse::Echo{};
      state.ResumeTiming();
    }
    parse::Conversion conversion;
    conversion.Amount = 62;
    conversion.NumberText = "62 ";
    std::string text = "KILOMETRES PER HOUR^2 MILLIGRAMS";
    benchmark::DoNotOptimize(parse::ParseUnitSpec(text, conversion, echo, rules, units, answers));
  }
}
BENCHMARK(BM_ParseUnitSpec)->ArgName("remembered")->Arg(1)->Arg(0);

// The same text with the catalogue grown by a day's euro rates and 100
// units of one's own: what the added rows cost every term.
void BM_ParseUnitSpecWithAddedUnits(benchmark::State& state) {
  catalogue::UnitCatalogue units = catalogue::LoadCatalogue(1.344);
  catalogue::ExtraUnits added;
  units.UnitTable.SetExtra(&added);
  catalogue::DimensionVector money;
  money.Exponents[6] = 1;
  for (int i = 0; i < 30; ++i)
    added.Add(std::string{char('A' + i % 26), char('A' + i / 26), 'Q'}, 1.5, money,
              catalogue::ExtraKind::Currency);
  std::string own;
  for (int i = 0; i < 100; ++i) own += "widget" + std::to_string(i) + "x = 3 FEET\n";
  parse::AddUserUnits(own, units, added, parse::ReadingRules{});
  parse::DefaultAnswers answers;
  parse::Echo echo;
  parse::ReadingRules rules;
  for (auto _ : state) {
    parse::Conversion conversion;
    conversion.Amount = 62;
    conversion.NumberText = "62 ";
    std::string text = "KILOMETRES PER HOUR^2 MILLIGRAMS";
    benchmark::DoNotOptimize(parse::ParseUnitSpec(text, conversion, echo, rules, units, answers));
  }
}
BENCHMARK(BM_ParseUnitSpecWithAddedUnits);

// A day's euro reference rates, 30 currencies, as central banks publish them.
void BM_ReadRatesXml(benchmark::State& state) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Cube>\n<Cube time='2027-01-02'>\n";
  for (int i = 0; i < 30; ++i)
    xml += std::string("\t\t\t<Cube currency='") + char('A' + i % 26) + char('A' + i / 26) +
           "Q' rate='1." + std::to_string(1000 + i) + "'/>\n";
  xml += "\t\t\t<Cube currency='USD' rate='1.0825'/>\n</Cube>\n</Cube>\n";
  for (auto _ : state) benchmark::DoNotOptimize(convert::FactorsPerDollar(convert::ReadRatesText(xml)));
}
BENCHMARK(BM_ReadRatesXml);

// A units file of 100 definitions, each parsed and checked against the
// catalogue's names, the way start-up reads one.
void BM_AddUserUnits(benchmark::State& state) {
  std::string own;
  for (int i = 0; i < 100; ++i) own += "widget" + std::to_string(i) + "x = 3 FEET PER 2 HOURS\n";
  for (auto _ : state) {
    catalogue::UnitCatalogue units = catalogue::LoadCatalogue(1.344);
    catalogue::ExtraUnits added;
    units.UnitTable.SetExtra(&added);
    benchmark::DoNotOptimize(parse::AddUserUnits(own, units, added, parse::ReadingRules{}));
  }
}
BENCHMARK(BM_AddUserUnits);

// Start-up and one whole conversion through the dialogue, as typed.
void BM_StartUpAndConversion(benchmark::State& state) {
  for (auto _ : state) {
    console::Screen screen;
    console::ScriptedTerminal keys;
    keys.Type("\r62 MILES PER HOUR\rKILO_METRES PER HOUR\r/\r");
    console::Console console(screen, keys);
    benchmark::DoNotOptimize(dialogue::RunProgram(console));
  }
}
BENCHMARK(BM_StartUpAndConversion);

}  // namespace
