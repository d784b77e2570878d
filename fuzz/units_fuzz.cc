// Unit texts built from catalogue names, prefixes and powers: a quantity
// converted to its own units comes back within a few ulp, and A to B to A
// within 1e-13. Only base::RuntimeFault (and the end of the keys, when a
// one-key question is asked) may escape the parser.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "catalogue/catalogue.h"
#include "base/fault.h"
#include "parse/state.h"
#include "parse/unit_spec.h"

namespace {

const catalogue::UnitCatalogue& Units() {
  static const catalogue::UnitCatalogue units =
      catalogue::LoadCatalogue(1.344);
  return units;
}

struct Bytes {
  const uint8_t* data;
  std::size_t size;
  uint8_t Next() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
};

// A unit text of one to three terms with at most one PER.
std::string UnitText(Bytes& in) {
  const auto& units = Units();
  std::string text;
  int terms = 1 + in.Next() % 3;
  bool per = false;
  for (int t = 0; t < terms; ++t) {
    if (t > 0) text += ' ';
    if (t > 0 && !per && in.Next() % 3 == 0) {
      text += "PER ";
      per = true;
    }
    uint8_t p = in.Next();
    if (p % 4 == 0) {
      text += units.PrefixTable[(p / 4) % units.PrefixTable.size()].PrefixName;
      text += '_';
    }
    uint16_t u = static_cast<uint16_t>(in.Next() << 8 | in.Next());
    text += units.UnitTable[u % units.UnitTable.size()].UnitName;
    uint8_t power = in.Next();
    if (power % 3 == 0) text += "^" + std::to_string(1 + power / 3 % 4);
  }
  return text;
}

constexpr parse::Side kSource = parse::Side::Source, kTarget = parse::Side::Target;

struct Run {
  parse::DefaultAnswers answers;
  parse::Echo echo;
  parse::ReadingRules rules;
  parse::Conversion c;

  // Applies the text from the given side; false when it was refused.
  bool Apply(const std::string& text, parse::Side side) {
    c.ConversionSide = side;
    c.PluralFixed = false;
    if (side == parse::Side::Source) echo.QuantityEcho = c.NumberText + text;
    else echo.TargetUnitsText = text;
    std::string line = text;
    return !parse::ParseUnitSpec(line, c, echo, rules, Units(), answers);
  }
};

void Check(double want, double got, double tolerance, const std::string& a, const std::string& b) {
  if (std::fabs(got - want) <= tolerance * std::fabs(want)) return;
  std::fprintf(stderr, "round trip %s -> %s: %.17g came back as %.17g\n", a.c_str(), b.c_str(),
               want, got);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Bytes in{data, size};
  double amount = 1;
  if (size >= 8) {
    std::memcpy(&amount, data, 8);
    in.data += 8;
    in.size -= 8;
    if (!std::isnormal(amount) || std::fabs(amount) > 1e100 || std::fabs(amount) < 1e-100)
      amount = 1;
  }
  std::string a = UnitText(in), b = UnitText(in);
  try {
    Run own;
    own.c.Amount = amount;
    own.c.NumberText = "1 ";
    if (own.Apply(a, kSource) && own.Apply(a, kTarget)) Check(amount, own.c.Amount, 8e-16 * 8, a, a);

    Run there_and_back;
    there_and_back.c.Amount = amount;
    there_and_back.c.NumberText = "1 ";
    if (there_and_back.Apply(a, kSource) && there_and_back.Apply(b, kTarget)) {
      there_and_back.c.Vector = {};
      if (there_and_back.Apply(b, kSource) && there_and_back.Apply(a, kTarget))
        Check(amount, there_and_back.c.Amount, 1e-13, a, b);
    }
  } catch (const base::RuntimeFault&) {
  }
  return 0;
}
