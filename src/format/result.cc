#include "format/result.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "base/fixed_names.h"
#include "base/fault.h"
#include "format/number_text.h"
#include "format/read_number.h"
#include "format/single_precision.h"
#include "base/text_case.h"

namespace format {
namespace {

// Plural agreement may have bent the fixed names; their own forms come back.
// The name may stand behind the long forms of prefixes (GigaHertz).
void RestoreFixedForms(std::string& units) {
  std::size_t per = units.find(" PER ");
  for (std::size_t at = 0; at < std::min(per, units.size());) {
    const std::size_t word_end = base::UnitWordEnd(units, at);
    for (const base::FixedName& fixed : base::kFixedNames) {
      // Only where the name's first letter stands and the rest fits the word.
      std::size_t name = at;
      while (name + fixed.begins.size() <= word_end &&
             !(base::UpperCase(units[name]) == fixed.begins[0] &&
               base::BeginsWithLetters(std::string_view(units).substr(name), fixed.begins)))
        ++name;
      if (name + fixed.begins.size() > word_end) continue;
      units.replace(name, word_end - name, fixed.name);
      if (per != std::string::npos) per = units.find(" PER ");
      break;
    }
    std::size_t blank = units.find(' ', at);
    if (blank == std::string::npos) break;
    at = blank + 1;
  }
}

// A number's text without the blank that stands for its plus sign (its only
// blank).
std::string_view UnsignedText(double value, NumberTextRoom& room) {
  std::string_view text = NumberToText(value, room);
  if (text[0] == ' ') text.remove_prefix(1);
  return text;
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

// The point and up to three digits, then runs of three parted by blanks,
// then a blank and the exponent (which may be empty).
std::string GroupDecimals(std::string_view decimals, std::string_view exponent) {
  std::string grouped;
  grouped.reserve(decimals.size() + decimals.size() / 3 + 1 + exponent.size());
  grouped = decimals.substr(0, 4);
  for (std::size_t start = 4; start < decimals.size() && start < 25; start += 3) {
    grouped += ' ';
    grouped += decimals.substr(start, 3);
  }
  while (!grouped.empty() && grouped.back() == ' ') grouped.pop_back();
  grouped += ' ';
  grouped += exponent;
  return grouped;
}

// Money shows at most four decimals; ties go to the even neighbour so that
// repeated displays do not drift upwards.
std::string MoneyDecimals(std::string_view decimals) {
  double fraction = ReadLeadingNumber(decimals);
  long ten_thousandths = std::lrint(fraction * 10000.0);  // default mode: half to even
  if (ten_thousandths == 0) return "0";
  std::string digits = std::to_string(ten_thousandths);
  digits.insert(0, 4 - std::min<std::size_t>(digits.size(), 4), '0');
  while (digits.back() == '0') digits.pop_back();
  return "." + digits;
}

// The RESULT line's pieces, worked out from the text of the magnitude.
struct ResultNumber {
  double Amount = 0;
  std::string IntegerPartText;
  double IntegerPartValue = 0;
  std::string DecimalsText;
  std::string ExponentText;
  int ExactMark = 0;
  bool Grouped = false;
};

// The first rule that applies to fixed-notation decimals; true when one
// did (the decimals then need no grouping).
bool CleanByPattern(ResultNumber& r) {
  const std::string& d = r.DecimalsText;
  // The zero-run rules would show a small value such as a micrometre in
  // metres as an exact 0, so they hold only from 1 upwards.
  const bool at_least_one = r.Amount >= 1;
  if (at_least_one && d.starts_with(".000000000000")) {
    r.IntegerPartValue = std::floor(r.Amount);
    r.DecimalsText.clear();
    r.ExactMark = 1;
    return true;
  }
  const bool zeros = at_least_one && d.starts_with(".00000");
  if (zeros || d.starts_with(".999")) {
    r.IntegerPartValue = std::floor(r.Amount) + (zeros ? 0 : 1);
    r.Amount = r.IntegerPartValue;
    r.IntegerPartText = NumberToText(r.IntegerPartValue);
    r.DecimalsText.clear();
    r.ExactMark = 1;
    return true;
  }
  if (d.starts_with(".5000") || d.starts_with(".4999")) {
    r.DecimalsText = ".5";
    r.ExactMark = 1;
    return true;
  }
  return false;
}

// Drops trailing pairs of 0s or 9s, which are floating-point noise; the
// first two decimals always stay. Once the scan has passed over a 0 or 9
// that it kept, that digit is significant: a pair before it would cut it
// off with the pair (.000009 would read .00), so the scan stops there.
void CutTrailingNoise(ResultNumber& r) {
  std::string& d = r.DecimalsText;
  bool kept_one = false;
  for (std::size_t j = d.size(); j >= 4; --j) {
    char c = d[j - 1];
    if (c >= '1' && c <= '8') return;
    if (d[j - 2] != c) {
      kept_one = true;
    } else if (kept_one) {
      return;
    } else {
      d.resize(j - 1);
      r.ExactMark = 1;
    }
  }
  r.ExactMark = 1;
}

// ValueText is the amount's NumberToText: the magnitude's but for the sign in
// front, which the pieces taken from it get as a blank.
ResultNumber WorkOut(double magnitude, std::string_view ValueText, bool MoneyFlag) {
  ResultNumber r;
  r.Amount = magnitude;
  if (magnitude > 1e-16 && magnitude < 1e16 && ValueText.size() <= 9) r.ExactMark = 1;

  // A loop rather than find_first_of, which looks each letter up in the set.
  const auto mark_at = std::find_if(ValueText.begin(), ValueText.end(),
                                    [](char c) { return c == '.' || c == 'D'; });
  std::size_t mark = mark_at == ValueText.end() ? std::string::npos
                                                : static_cast<std::size_t>(mark_at - ValueText.begin());
  if (mark != std::string::npos) {
    const std::size_t letter = ValueText.find('D', mark);
    r.IntegerPartText = ValueText.substr(0, mark);
    r.IntegerPartText[0] = ' ';
    if (ValueText[mark] == 'D') r.IntegerPartText += ' ';
    r.IntegerPartValue = ReadLeadingNumber(r.IntegerPartText);
    if (letter != std::string::npos) {
      r.ExponentText = ValueText.substr(letter);
      r.DecimalsText = GroupDecimals(ValueText.substr(mark, letter - mark), r.ExponentText);
    } else {
      r.DecimalsText = ValueText.substr(mark);
      if (!CleanByPattern(r)) {
        CutTrailingNoise(r);
        if (MoneyFlag) r.DecimalsText = MoneyDecimals(r.DecimalsText);
        r.DecimalsText = GroupDecimals(r.DecimalsText, r.ExponentText);
      }
    }
  }

  if (MoneyFlag) {
    r.ExactMark = r.ExponentText.empty() ? 1 : 0;
    return r;
  }
  if (r.IntegerPartValue == 0 && r.DecimalsText.empty()) {
    // Only a text without point or exponent comes here: r.Amount is still
    // the magnitude and ValueText its text.
    r.IntegerPartValue = r.Amount;
    r.IntegerPartText = ValueText;
    r.IntegerPartText[0] = ' ';
    r.ExactMark = 1;
  }
  const bool small = r.Amount < 1 && r.Amount > 1e-14;
  r.Grouped = !small && r.IntegerPartText.size() >= 4;
  return r;
}

std::string GroupedMask(std::size_t n) {
  std::size_t L = n;
  if (n >= 6) L += (n - 3) / 3;  // one more position per comma: 6-8, 9-11, ...
  return std::string(L, '#') + ",.";
}

// A negative result reads as its magnitude with a minus in front.
std::string Signed(std::string text, bool negative) {
  if (negative) {
    std::size_t first = text.find_first_not_of(' ');
    text.insert(first == std::string::npos ? text.size() : first, "-");
  }
  return text;
}

// The decimals made to follow a point already written.
void PutPointFirst(std::string& decimals) {
  if (decimals.starts_with('.')) return;
  decimals.erase(0, decimals.find_first_not_of(' '));
  decimals.insert(decimals.begin(), '.');
}

const std::string kExactMark = " (±Absolutely or effectively so);"_cp;

// The RESULT row from its number on: the cleaned number, the target and
// the exactness mark. Sets the result's cleaned texts and its mark.
void AppendResultNumber(base::Block& rows, double Amount, bool money, std::string_view raw_number,
                        ConversionResult& result) {
  const std::string& target = result.target;
  const bool negative = Amount < 0;
  ResultNumber r = WorkOut(std::fabs(Amount), raw_number, money);
  if (!r.Grouped && r.IntegerPartValue == 0 && r.DecimalsText.empty()) {
    r.IntegerPartValue = r.Amount;
    r.ExactMark = 1;
  }
  NumberTextRoom n_room;
  const std::string_view N = UnsignedText(r.IntegerPartValue, n_room);
  if (r.Grouped) {
    rows.Text(Signed(FormatWithMask(r.IntegerPartValue, GroupedMask(r.IntegerPartText.size())),
                     negative));
    if (!r.DecimalsText.empty())
      rows.Text(WithoutLeadingBlanks(std::string_view(r.DecimalsText).substr(1)));
  }
  const std::string signed_n = Signed(std::string(N), negative);
  PutPointFirst(r.DecimalsText);
  const std::string& decimals = r.DecimalsText;
  if (!r.Grouped) rows.Text(" ").Text(signed_n).Text(decimals);

  std::string& cleaned = result.cleaned;
  cleaned.assign(signed_n);
  std::remove_copy(decimals.begin(), decimals.end(), std::back_inserter(cleaned), ' ');
  result.value = ReadLeadingNumber(cleaned);
  std::string& abs = result.abs_answer;
  abs.reserve(cleaned.size() + 1 + target.size());
  abs.assign(cleaned).append(" ").append(target);

  result.exact = r.ExactMark == 1;
  if (result.exact)
    rows.Text(" ").Text(target).Text(",").Line(kExactMark);
  else
    rows.Text("  ").Text(target).Line(";              ");
}

// The single-precision and raw rows; nothing when the value is beyond the
// float range (result.single stays empty).
void AppendOtherRows(base::Block& rows, double Amount, std::string_view raw_number,
                     ConversionResult& result) {
  // The units after the number are left out: a name beginning with E or D
  // must not be read as an exponent.
  try {
    // A value too small for the double text to read back (subnormal) is
    // taken as it is.
    const double shown_value = ReadLeadingNumber(raw_number);
    result.single = SinglePrecisionText(shown_value == 0 ? Amount : shown_value);
  } catch (const base::RuntimeFault&) {
    return;
  }
  rows.Text("     or:  ").Text(*result.single).Text(result.target).Line(",  (Single Precision);");
  rows.Text("      x:  ").Text(result.raw_answer).Line(",  (RAW answer!).");
}

// The raw answer: the number's text without its sign's blank, and the target.
std::string_view StartResult(double Amount, std::string_view target_units, NumberTextRoom& room,
                             ConversionResult& result) {
  std::string& target = result.target;
  target.assign(target_units);
  RestoreFixedForms(target);
  result.rows.Clear();
  result.single.reset();
  const std::string_view raw_number = NumberToText(Amount, room);
  const std::string_view unsigned_raw = raw_number.substr(raw_number[0] == ' ');
  std::string& raw = result.raw_answer;
  raw.reserve(unsigned_raw.size() + 1 + target.size());
  raw.assign(unsigned_raw).append(" ").append(target);
  return raw_number;
}

// A whole number as the RESULT row shows a mixed target's part: digits
// alone, no point.
std::string WholeText(double whole) {
  NumberTextRoom room;
  return std::string(UnsignedText(whole, room));
}

}  // namespace

ConversionResult FormatResult(double Amount, bool money, std::string_view target_units) {
  ConversionResult result;
  FormatResult(Amount, money, target_units, result);
  return result;
}

void FormatResult(double Amount, bool money, std::string_view target_units,
                  ConversionResult& result) {
  NumberTextRoom raw_room;
  const std::string_view raw_number = StartResult(Amount, target_units, raw_room, result);
  base::Block& rows = result.rows;
  rows.Text(" RESULT: ");
  AppendResultNumber(rows, Amount, money, raw_number, result);
  AppendOtherRows(rows, Amount, raw_number, result);
}

void FormatMixedResult(const MixedShown& shown, ConversionResult& result) {
  // The last unit's number first, for its cleaned texts and mark alone.
  ConversionResult last;
  NumberTextRoom last_room;
  const std::string_view last_number = StartResult(shown.last, shown.last_units, last_room, last);

  NumberTextRoom raw_room;
  const std::string_view raw_number = StartResult(shown.value, shown.value_units, raw_room, result);
  base::Block& rows = result.rows;
  rows.Text(" RESULT: ");
  // The sign is said once, in front: the whole quantity is below zero.
  bool sign = shown.negative;
  for (const MixedWhole& whole : shown.wholes) {
    std::string units = whole.units;
    RestoreFixedForms(units);
    rows.Text(std::string(sign ? " -" : " ") + WholeText(whole.value) + " " + units);
    sign = false;
  }
  AppendResultNumber(rows, sign ? -shown.last : shown.last, false, last_number, last);
  // What the next line may reuse is one quantity: the value in the last unit.
  ConversionResult whole_value;
  whole_value.target = result.target;
  base::Block unused;
  AppendResultNumber(unused, shown.value, false, raw_number, whole_value);
  result.cleaned = whole_value.cleaned;
  result.value = whole_value.value;
  result.abs_answer = whole_value.abs_answer;
  result.exact = last.exact;
  AppendOtherRows(rows, shown.value, raw_number, result);
}

}  // namespace format
