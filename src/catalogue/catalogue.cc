#include "catalogue/catalogue.h"
#include "base/text_case.h"
#include "base/float_chars.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <system_error>


namespace catalogue {
namespace {

// The table sizes the rest of the program is written for.
constexpr int kHighestDimension = kDimensions - 1;
constexpr int kHighestPrefix = 31;
constexpr int kHighestUnit = 300;

// Reads the fields of the text strictly in sequence. Commas and line ends
// both end a field; blanks before a field are skipped.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  std::string_view Next() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    if (pos_ >= text_.size()) throw std::logic_error("catalogue text ends early");
    // A plain scan: find_first_of would search the set for every character.
    std::size_t end = pos_;
    while (end < text_.size() && text_[end] != ',' && text_[end] != '\n') ++end;
    std::string_view field = text_.substr(pos_, end - pos_);
    pos_ = end < text_.size() ? end + 1 : end;
    return field;
  }

  bool AtEnd() const { return text_.find_first_not_of(" \t\n", pos_) == std::string_view::npos; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

[[noreturn]] void Malformed(std::string_view field) {
  throw std::logic_error("malformed catalogue field: " + std::string(field));
}

int ReadInteger(FieldReader& reader) {
  std::string_view field = reader.Next();
  int value = 0;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (ec != std::errc() || end != field.data() + field.size()) Malformed(field);
  return value;
}

// The catalogue writes reals as [sign] digits [.] digits [D|E [sign] digits],
// with the point allowed first or last. They are rewritten into the plainest
// form from_chars reads ("0.1", "1E-4") before conversion, which rounds the
// written decimal to the nearest double however many digits it has.
double ReadReal(FieldReader& reader) {
  std::string_view field = reader.Next();
  std::string text;
  std::size_t i = 0;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    if (field[i] == '-') text += '-';
    ++i;
  }
  std::size_t int_start = i;
  while (i < field.size() && field[i] >= '0' && field[i] <= '9') ++i;
  std::string_view whole = field.substr(int_start, i - int_start);
  std::string_view fraction;
  if (i < field.size() && field[i] == '.') {
    std::size_t frac_start = ++i;
    while (i < field.size() && field[i] >= '0' && field[i] <= '9') ++i;
    fraction = field.substr(frac_start, i - frac_start);
  }
  if (whole.empty() && fraction.empty()) Malformed(field);
  text += whole.empty() ? std::string_view("0") : whole;
  if (!fraction.empty()) (text += '.') += fraction;
  if (i < field.size() && (field[i] == 'D' || field[i] == 'd' || field[i] == 'E' || field[i] == 'e')) {
    text += 'E';
    ++i;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) text += field[i++];
    std::size_t exp_start = i;
    while (i < field.size() && field[i] >= '0' && field[i] <= '9') text += field[i++];
    if (i == exp_start) Malformed(field);
  }
  if (i != field.size()) Malformed(field);
  double value = 0;
  auto [end, ec] = base::DoubleFromChars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) Malformed(field);
  return value;
}

int16_t ReadExponent(FieldReader& reader) {
  int value = ReadInteger(reader);
  if (value < INT16_MIN || value > INT16_MAX) throw std::logic_error("catalogue exponent out of range");
  return static_cast<int16_t>(value);
}

// The currency rows carry the default rate in the text; the chosen rate
// replaces it so that the US dollar stays the base currency.
void AdjustCurrency(Unit& unit, double exchange_rate) {
  std::string name = base::UpperCase(unit.UnitName);
  if (name == "CANCENT")
    unit.UnitFactor = exchange_rate * 100;
  else if (name == "CANDOLLAR" || name == "OTHERCURRENCY")
    unit.UnitFactor = exchange_rate;
}

}  // namespace

void UnitCatalogue::IndexUnitNames() {
  UnitNames = NameIndex();
  for (std::size_t u = 0; u < UnitTable.size(); ++u)
    UnitNames.Add(UnitTable[u].UnitName, static_cast<int>(u));
  // A prefix of no letters would match any term: such a table stays unindexed.
  PrefixRowsByLetter.clear();
  for (int p = 0; p <= HighestPrefix; ++p)
    if (PrefixTable[p].PrefixLength <= 0 || PrefixTable[p].PrefixName.empty()) return;
  PrefixRowsByLetter.assign(256, {});
  for (int p = 0; p <= HighestPrefix; ++p)
    PrefixRowsByLetter[static_cast<uint8_t>(base::UpperCase(PrefixTable[p].PrefixName[0]))]
        .push_back(p);
}

std::optional<int> UnitCatalogue::FindUnit(std::string_view name) const {
  if (UnitNames.Added() == UnitTable.size() && !UnitTable.empty()) return UnitNames.Find(name);
  auto same = [](char a, char b) { return base::UpperCase(a) == base::UpperCase(b); };
  for (int u = 0; u <= HighestUnit; ++u) {
    std::string_view unit_name = UnitTable[u].UnitName;
    if (unit_name.size() == name.size() &&
        std::equal(unit_name.begin(), unit_name.end(), name.begin(), same))
      return u;
  }
  return std::nullopt;
}

UnitCatalogue ParseCatalogue(std::string_view text, double exchange_rate) {
  FieldReader reader(text);
  UnitCatalogue units;
  units.HighestDimension = ReadInteger(reader);
  units.HighestPrefix = ReadInteger(reader);
  units.HighestUnit = ReadInteger(reader);
  // Every loop over the tables runs to these numbers, and the exponent
  // vectors have a fixed width: they must agree with the code.
  if (units.HighestDimension != kHighestDimension || units.HighestPrefix != kHighestPrefix ||
      units.HighestUnit != kHighestUnit)
    throw std::logic_error("catalogue header does not match the table sizes");

  for (int p = 0; p <= units.HighestPrefix; ++p) {
    Prefix prefix;
    prefix.PrefixName = std::string(reader.Next());
    prefix.PrefixValue = ReadReal(reader);
    prefix.PrefixLength = ReadExponent(reader);
    units.PrefixTable.push_back(std::move(prefix));
  }
  for (int d = 0; d <= units.HighestDimension; ++d)
    units.DimensionNames.emplace_back(reader.Next());
  for (int u = 0; u <= units.HighestUnit; ++u) {
    Unit unit;
    unit.UnitName = std::string(reader.Next());
    unit.UnitFactor = ReadReal(reader);
    for (int d = 0; d <= units.HighestDimension; ++d)
      unit.UnitExponents.Exponents[d] = ReadExponent(reader);
    AdjustCurrency(unit, exchange_rate);
    units.UnitTable.push_back(std::move(unit));
  }
  if (!reader.AtEnd()) throw std::logic_error("catalogue text has more records than its header");
  units.IndexUnitNames();
  return units;
}

UnitCatalogue LoadCatalogue(double exchange_rate) {
  return ParseCatalogue(CatalogueText, exchange_rate);
}

}  // namespace catalogue
