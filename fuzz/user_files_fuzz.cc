// The readers of the files a user brings, on any text: a rates file and a
// units file. Every line is either taken or refused with its line number;
// nothing else may escape, and what is taken is usable: a positive finite
// rate, a unit whose factor is a positive normal number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "catalogue/catalogue.h"
#include "convert/rates_file.h"
#include "parse/user_units.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  long lines = 1;
  for (char c : text) lines += c == '\n';

  convert::RatesTable table = convert::ReadRatesText(text);
  for (const convert::FileRate& r : table.rates)
    if (!(r.per_base > 0) || !std::isfinite(r.per_base) || r.line < 1 || r.line > lines) std::abort();
  for (const convert::RatesLineProblem& p : table.problems)
    if (p.line < 0 || p.line > lines || p.what.empty()) std::abort();
  convert::DollarFactors factors = convert::FactorsPerDollar(table);
  for (const convert::DollarFactor& f : factors.currencies)
    if (!std::isnormal(f.factor) || f.factor < 0) std::abort();

  catalogue::UnitCatalogue units = catalogue::LoadCatalogue(1.344);
  catalogue::ExtraUnits added;
  units.UnitTable.SetExtra(&added);
  for (const parse::UserUnitProblem& p : parse::AddUserUnits(text, units, added, {}))
    if (p.line < 1 || p.line > lines || p.what.empty()) std::abort();
  for (std::size_t i = 0; i < added.size(); ++i)
    if (!std::isnormal(added[i].UnitFactor) || added[i].UnitFactor < 0) std::abort();
  return 0;
}
