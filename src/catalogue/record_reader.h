#pragma once
// Reading the catalogue's record format. Everything here is constexpr: the
// build reads the built-in text through it into constant tables, and the
// same code can read a text while the program runs. A malformed text is a
// std::logic_error, which stops the build when met at compile time.
#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <tuple>

#include "base/text_case.h"
#include "catalogue/catalogue.h"

namespace catalogue::records {

// Reads the fields of a text strictly in sequence. Commas and line ends
// both end a field; blanks before a field are skipped.
class FieldReader {
 public:
  constexpr explicit FieldReader(std::string_view text) : text_(text) {}

  constexpr std::string_view Next() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    if (pos_ >= text_.size()) throw std::logic_error("catalogue text ends early");
    std::size_t end = pos_;
    while (end < text_.size() && text_[end] != ',' && text_[end] != '\n') ++end;
    std::string_view field = text_.substr(pos_, end - pos_);
    pos_ = end < text_.size() ? end + 1 : end;
    return field;
  }

  constexpr bool AtEnd() const {
    for (std::size_t i = pos_; i < text_.size(); ++i)
      if (text_[i] != ' ' && text_[i] != '\t' && text_[i] != '\n') return false;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int ReadInteger(std::string_view field) {
  std::size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  if (i == field.size()) throw std::logic_error("malformed catalogue integer");
  long value = 0;
  for (; i < field.size(); ++i) {
    if (!IsDigit(field[i])) throw std::logic_error("malformed catalogue integer");
    value = value * 10 + (field[i] - '0');
    if (value > 2147483647L) throw std::logic_error("catalogue integer out of range");
  }
  return static_cast<int>(negative ? -value : value);
}

namespace detail {

// A magnitude of a few hundred bits in 32-bit limbs, least significant
// first: just what an exact decimal-to-binary rounding needs.
class Magnitude {
 public:
  static constexpr int kLimbs = 48;

  constexpr explicit Magnitude(uint32_t value) {
    limbs_[0] = value;
    size_ = value != 0 ? 1 : 0;
  }

  constexpr void MultiplyAdd(uint32_t factor, uint32_t addend) {
    uint64_t carry = addend;
    for (int i = 0; i < size_; ++i) {
      const uint64_t product = uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) Push(static_cast<uint32_t>(carry));
  }

  constexpr void ShiftLeft(int bits) {
    const int whole = bits / 32;
    const int part = bits % 32;
    if (size_ == 0) return;
    if (size_ + whole + 1 > kLimbs) throw std::logic_error("catalogue number out of reach");
    for (int i = size_ - 1; i >= 0; --i) limbs_[i + whole] = limbs_[i];
    for (int i = 0; i < whole; ++i) limbs_[i] = 0;
    size_ += whole;
    if (part != 0) {
      uint32_t carry = 0;
      for (int i = whole; i < size_; ++i) {
        const uint32_t limb = limbs_[i];
        limbs_[i] = (limb << part) | carry;
        carry = limb >> (32 - part);
      }
      if (carry != 0) Push(carry);
    }
  }

  constexpr void ShiftRightOne() {
    for (int i = 0; i < size_; ++i)
      limbs_[i] = (limbs_[i] >> 1) | (i + 1 < size_ ? limbs_[i + 1] << 31 : 0);
    Trim();
  }

  constexpr int BitLength() const {
    return size_ == 0 ? 0 : 32 * (size_ - 1) + std::bit_width(limbs_[size_ - 1]);
  }

  constexpr bool IsZero() const { return size_ == 0; }

  constexpr void Add(const Magnitude& other) {
    uint64_t carry = 0;
    for (int i = 0; i < other.size_ || carry != 0; ++i) {
      if (i == size_) Push(0);
      const uint64_t sum = uint64_t{limbs_[i]} + (i < other.size_ ? other.limbs_[i] : 0) + carry;
      limbs_[i] = static_cast<uint32_t>(sum);
      carry = sum >> 32;
    }
  }

  constexpr void Multiply(uint64_t factor) {
    Magnitude low = *this;
    low.MultiplyAdd(static_cast<uint32_t>(factor), 0);
    MultiplyAdd(static_cast<uint32_t>(factor >> 32), 0);
    ShiftLeft(32);
    Add(low);
  }

  constexpr bool AtLeast(const Magnitude& other) const {
    if (size_ != other.size_) return size_ > other.size_;
    for (int i = size_ - 1; i >= 0; --i)
      if (limbs_[i] != other.limbs_[i]) return limbs_[i] > other.limbs_[i];
    return true;
  }

  // Requires AtLeast(other).
  constexpr void Subtract(const Magnitude& other) {
    uint32_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
      const uint64_t take = uint64_t{i < other.size_ ? other.limbs_[i] : 0} + borrow;
      borrow = limbs_[i] < take ? 1 : 0;
      limbs_[i] = static_cast<uint32_t>(uint64_t{limbs_[i]} + (uint64_t{borrow} << 32) - take);
    }
    Trim();
  }

 private:
  constexpr void Push(uint32_t limb) {
    if (size_ == kLimbs) throw std::logic_error("catalogue number out of reach");
    limbs_[size_++] = limb;
  }
  constexpr void Trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  std::array<uint32_t, kLimbs> limbs_{};
  int size_ = 0;
};

// numerator ÷ denominator to the nearest double, an exact half to the even
// one: the quotient taken to 54 bits, the last bit and any remainder
// deciding the rounding.
constexpr double NearestQuotient(Magnitude numerator, Magnitude denominator, bool negative) {
  if (numerator.IsZero()) return negative ? -0.0 : 0.0;
  // Scaled so that the quotient has 54 or 55 bits.
  int scale = 54 - (numerator.BitLength() - denominator.BitLength());
  if (scale > 0)
    numerator.ShiftLeft(scale);
  else
    denominator.ShiftLeft(-scale);
  denominator.ShiftLeft(54);
  uint64_t quotient = 0;
  for (int bit = 54; bit >= 0; --bit) {
    if (numerator.AtLeast(denominator)) {
      numerator.Subtract(denominator);
      quotient |= uint64_t{1} << bit;
    }
    if (bit > 0) denominator.ShiftRightOne();
  }
  bool sticky = !numerator.IsZero();
  if (quotient >= uint64_t{1} << 54) {
    sticky = sticky || (quotient & 1) != 0;
    quotient >>= 1;
    --scale;
  }
  uint64_t mantissa = quotient >> 1;
  if ((quotient & 1) != 0 && (sticky || (mantissa & 1) != 0)) ++mantissa;
  if (mantissa == uint64_t{1} << 53) {
    mantissa >>= 1;
    --scale;
  }
  const int biased = 53 - scale + 1023;
  if (biased < 1 || biased > 2046) throw std::logic_error("catalogue number beyond the normal doubles");
  const uint64_t bits = (negative ? uint64_t{1} << 63 : 0) | (uint64_t(biased) << 52) |
                        (mantissa & ((uint64_t{1} << 52) - 1));
  // The builtin std::bit_cast is made of: the browser build's library has
  // no std::bit_cast.
  return __builtin_bit_cast(double, bits);
}

// The digits as a whole number, and the power of ten they stand for.
constexpr Magnitude DigitsValue(std::string_view digits) {
  Magnitude value(0);
  for (char c : digits) value.MultiplyAdd(10, static_cast<uint32_t>(c - '0'));
  return value;
}

constexpr Magnitude TenTo(int power) {
  Magnitude value(1);
  for (int i = 0; i < power; ++i) value.MultiplyAdd(10, 0);
  return value;
}

// digits × 10^power to the nearest double.
constexpr double NearestDouble(std::string_view digits, int power, bool negative) {
  Magnitude numerator = DigitsValue(digits);
  Magnitude denominator(1);
  if (power < 0)
    denominator = TenTo(-power);
  else
    for (int i = 0; i < power; ++i) numerator.MultiplyAdd(10, 0);
  return NearestQuotient(numerator, denominator, negative);
}

// The digits read as d.ddd... (in [1, 10)) to a double-double: the nearest
// double, then the nearest double to what is left of the exact value.
constexpr ExactFactor NearestMantissa(std::string_view digits, int power10, bool negative) {
  ExactFactor factor;
  factor.Power = static_cast<int16_t>(power10);
  if (digits.empty()) {
    factor.High = negative ? -0.0 : 0.0;
    return factor;
  }
  const int places = static_cast<int>(digits.size()) - 1;
  const Magnitude numerator = DigitsValue(digits);
  const Magnitude denominator = TenTo(places);
  factor.High = NearestQuotient(numerator, denominator, false);
  // High is m × 2^-shift with m a 53-bit whole number; the rest is
  // (numerator × 2^shift − m × denominator) ÷ (denominator × 2^shift).
  const uint64_t bits = __builtin_bit_cast(uint64_t, factor.High);
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int shift = 1075 - static_cast<int>(bits >> 52);
  Magnitude exact = numerator;
  exact.ShiftLeft(shift);
  Magnitude nearest = denominator;
  nearest.Multiply(m);
  const bool below = !exact.AtLeast(nearest);  // High is above the exact value
  Magnitude rest = below ? nearest : exact;
  rest.Subtract(below ? exact : nearest);
  Magnitude scale = denominator;
  scale.ShiftLeft(shift);
  factor.Low = NearestQuotient(rest, scale, below);
  if (negative) {
    factor.High = -factor.High;
    factor.Low = -factor.Low;
  }
  return factor;
}

}  // namespace detail

// A real as written: its significant digits, leading zeros dropped, and the
// power of ten of the last one.
struct WrittenReal {
  std::array<char, 160> digits{};
  std::size_t count = 0;
  int power = 0;
  bool negative = false;
  constexpr std::string_view Digits() const { return std::string_view(digits.data(), count); }
};

// The catalogue writes reals as [sign] digits [.] digits [D|E [sign] digits],
// with the point allowed first or last.
constexpr WrittenReal SplitReal(std::string_view field) {
  std::size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  const std::size_t whole_start = i;
  while (i < field.size() && IsDigit(field[i])) ++i;
  const std::size_t whole_end = i;
  std::size_t fraction_start = i;
  if (i < field.size() && field[i] == '.') fraction_start = ++i;
  while (i < field.size() && IsDigit(field[i])) ++i;
  const std::size_t fraction_end = i;
  if (whole_end == whole_start && fraction_end == fraction_start)
    throw std::logic_error("malformed catalogue real");
  int exponent = 0;
  if (i < field.size() && (field[i] == 'D' || field[i] == 'd' || field[i] == 'E' || field[i] == 'e')) {
    const std::size_t start = ++i;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
    if (i == field.size() || !IsDigit(field[i])) throw std::logic_error("malformed catalogue real");
    while (i < field.size() && IsDigit(field[i])) ++i;
    exponent = ReadInteger(field.substr(start, i - start));
  }
  if (i != field.size()) throw std::logic_error("malformed catalogue real");
  // The digits as one run, the point's place moved into the power.
  WrittenReal real;
  real.negative = negative;
  for (std::size_t d = whole_start; d < fraction_end; ++d) {
    if (field[d] == '.' || (real.count == 0 && field[d] == '0')) continue;
    if (real.count == real.digits.size()) throw std::logic_error("catalogue number out of reach");
    real.digits[real.count++] = field[d];
  }
  const long power = long{exponent} - static_cast<long>(fraction_end - fraction_start);
  if (power < -360 || power > 360) throw std::logic_error("catalogue number out of reach");
  real.power = static_cast<int>(power);
  return real;
}

// The double nearest the written decimal, however many digits it has.
constexpr double ReadReal(std::string_view field) {
  const WrittenReal real = SplitReal(field);
  return detail::NearestDouble(real.Digits(), real.power, real.negative);
}

// The written decimal as its digits to some 106 bits and its power of ten
// apart: what conversions multiply, so that they round once.
constexpr ExactFactor ReadExactReal(std::string_view field) {
  WrittenReal real = SplitReal(field);
  // Trailing zeros are powers of ten like any other.
  while (real.count > 0 && real.digits[real.count - 1] == '0') {
    --real.count;
    ++real.power;
  }
  const int places = real.count == 0 ? 0 : static_cast<int>(real.count) - 1;
  return detail::NearestMantissa(real.Digits(), real.power + places, real.negative);
}

// The rows whose factors follow the exchange rate, in RateRow order, and
// their factors per unit of the rate: the text carries the default rate.
struct RateRowName {
  std::string_view Capitals;
  double PerRate;
};
inline constexpr std::array<RateRowName, kRateRows> kRateRowNames = {
    {{"CANCENT", 100}, {"CANDOLLAR", 1}, {"OTHERCURRENCY", 1}}};

struct CatalogueTables {
  std::array<Prefix, kHighestPrefix + 1> Prefixes{};
  std::array<std::string_view, kDimensions> DimensionNames{};
  std::array<Unit, kHighestUnit + 1> Units{};
  std::array<int16_t, kRateRows> RateRowIndex{};
  UnitNameIndex UnitNames;
  PrefixLetterIndex PrefixLetters;
  RowsEndingInS EndingInS;
};

constexpr int16_t ReadExponent(std::string_view field) {
  const int value = ReadInteger(field);
  if (value < INT16_MIN || value > INT16_MAX) throw std::logic_error("catalogue exponent out of range");
  return static_cast<int16_t>(value);
}

// The tables of a text but for the values of its reals, and the fields
// that hold them, the prefix values first, then the unit factors.
struct CatalogueLayout {
  CatalogueTables Tables;
  std::array<std::string_view, (kHighestPrefix + 1) + (kHighestUnit + 1)> RealFields{};

  constexpr void SetReals(const std::array<double, std::tuple_size_v<decltype(RealFields)>>& reals) {
    std::size_t r = 0;
    for (Prefix& prefix : Tables.Prefixes) prefix.PrefixValue = reals[r++];
    for (Unit& unit : Tables.Units) unit.UnitFactor = reals[r++];
  }
  constexpr void SetExacts(
      const std::array<ExactFactor, std::tuple_size_v<decltype(RealFields)>>& exacts) {
    std::size_t r = 0;
    for (Prefix& prefix : Tables.Prefixes) prefix.PrefixExact = exacts[r++];
    for (Unit& unit : Tables.Units) unit.UnitExact = exacts[r++];
  }
};

// A text is a header of the three highest indexes, the prefix records
// (name, value, length), the dimension names, then the unit records (name,
// factor, one exponent per dimension). The names are views of the text.
constexpr CatalogueLayout ReadCatalogueLayout(std::string_view text) {
  FieldReader reader(text);
  // Every loop over the tables runs to these numbers, and the exponent
  // vectors have a fixed width: they must agree with the code.
  if (ReadInteger(reader.Next()) != kHighestDimension || ReadInteger(reader.Next()) != kHighestPrefix ||
      ReadInteger(reader.Next()) != kHighestUnit)
    throw std::logic_error("catalogue header does not match the table sizes");
  CatalogueLayout layout;
  CatalogueTables& tables = layout.Tables;
  std::size_t real = 0;
  for (Prefix& prefix : tables.Prefixes) {
    prefix.PrefixName = reader.Next();
    layout.RealFields[real++] = reader.Next();
    prefix.PrefixLength = ReadExponent(reader.Next());
    // A prefix of no letters would match any term.
    if (prefix.PrefixName.empty() || prefix.PrefixLength <= 0)
      throw std::logic_error("catalogue prefix without letters");
  }
  for (std::string_view& name : tables.DimensionNames) name = reader.Next();
  std::array<bool, kRateRows> rated{};
  for (std::size_t u = 0; u < tables.Units.size(); ++u) {
    Unit& unit = tables.Units[u];
    unit.UnitName = reader.Next();
    layout.RealFields[real++] = reader.Next();
    for (int16_t& exponent : unit.UnitExponents.Exponents) exponent = ReadExponent(reader.Next());
    for (std::size_t r = 0; r < kRateRows; ++r) {
      if (!base::SameLetters(unit.UnitName, kRateRowNames[r].Capitals)) continue;
      if (rated[r]) throw std::logic_error("catalogue rate row given twice");
      rated[r] = true;
      unit.RateRow = static_cast<int8_t>(r + 1);
      tables.RateRowIndex[r] = static_cast<int16_t>(u);
    }
    tables.UnitNames.Add(unit.UnitName, static_cast<int>(u));
    if (base::UpperCase(unit.UnitName.back()) == 'S')  // past the table's end does not compile
      tables.EndingInS.Rows[tables.EndingInS.Count++] = static_cast<int16_t>(u);
  }
  for (bool found : rated)
    if (!found) throw std::logic_error("catalogue rate row missing");
  if (!reader.AtEnd()) throw std::logic_error("catalogue text has more records than its header");

  // Counted by capital, then placed: the long forms first, each kind in
  // table order, as a prefix is looked for.
  PrefixLetterIndex& index = tables.PrefixLetters;
  std::array<uint8_t, 256> count{};
  for (const Prefix& prefix : tables.Prefixes)
    ++count[static_cast<uint8_t>(base::UpperCase(prefix.PrefixName[0]))];
  for (std::size_t c = 0; c < 256; ++c)
    index.First[c + 1] = static_cast<uint8_t>(index.First[c] + count[c]);
  std::array<uint8_t, 256> placed{};
  for (std::size_t first : {0, 1})
    for (std::size_t p = first; p < tables.Prefixes.size(); p += 2) {
      const auto c = static_cast<uint8_t>(base::UpperCase(tables.Prefixes[p].PrefixName[0]));
      index.Rows[index.First[c] + placed[c]++] = static_cast<int8_t>(p);
    }
  return layout;
}

// All of a text's tables.
constexpr CatalogueTables ReadCatalogueText(std::string_view text) {
  CatalogueLayout layout = ReadCatalogueLayout(text);
  std::array<double, std::tuple_size_v<decltype(layout.RealFields)>> reals{};
  std::array<ExactFactor, std::tuple_size_v<decltype(layout.RealFields)>> exacts{};
  for (std::size_t r = 0; r < reals.size(); ++r) {
    reals[r] = ReadReal(layout.RealFields[r]);
    exacts[r] = ReadExactReal(layout.RealFields[r]);
  }
  layout.SetReals(reals);
  layout.SetExacts(exacts);
  return layout.Tables;
}

// The tables of the built-in text, read while the program was built.
const CatalogueTables& BuiltInTables();

}  // namespace catalogue::records
