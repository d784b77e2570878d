/*
 * Reads a text of exchange rates, in XML or plain rows, into a RatesTable, and works out from the
 * table what each currency is worth per US dollar. ReadRatesText picks the reader; both readers
 * walk the text with ForEachLine and hand each code and rate to a Collector, which checks them and
 * adds to the table. Bad input does not stop the reading: it becomes an entry in the table's
 * problems, with its line. DayNumber and DateText turn dates into day counts and back, for
 * checking dates and telling their age.
 */
#include "convert/rates_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "base/float_chars.h"
#include "base/message_text.h"
#include "base/text_case.h"

namespace convert {
namespace {

using base::TrimBlanks;
using base::kBlanks;
std::string Quoted(std::string_view text) { return base::InQuotes(text); }

// Takes small letters too; callers upper-case the code before they store it.
bool IsCode(std::string_view text) {
  if (text.size() != 3) return false;
  for (char c : text) {
    const char upper = base::UpperCase(c);
    if (upper < 'A' || upper > 'Z') return false;
  }
  return true;
}

// A rate as files write it: digits with an optional point and exponent,
// nothing else. Nothing when the text is no number.
std::optional<double> ReadRateNumber(std::string_view text) {
  // The character check comes first so that words such as "inf" and "nan", which number parsers
  // may accept, do not pass as rates.
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
    return std::nullopt;
  double value = 0;
  const char* end = text.data() + text.size();
  // A leading plus is stepped over here because the from_chars family does not accept one.
  auto [at, error] = base::DoubleFromChars(text.data() + (text[0] == '+' ? 1 : 0), end, value);
  // Stopping short of the end is a failure as well: "1.2.3" would otherwise be read as 1.2.
  if (error != std::errc() || at != end) return std::nullopt;
  return value;
}

// The lines of a text, numbered from 1, without their line ends.
template <typename Each>
void ForEachLine(std::string_view text, Each each) {
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    ++number;
    each(number, text.substr(0, end));
    // Without this break a last line with no "\n" would repeat for ever, as npos + 1 wraps to 0
    // and nothing is removed. A text that does end in "\n" gives no extra empty line.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// Checks one rate at a time and appends it to the caller's table, which must outlive the
// collector. The table's base has to be set before the first call of Rate, or a rate for the base
// itself is not noticed.
class Collector {
 public:
  explicit Collector(RatesTable& table) : table_(table) {}

  void Rate(int line, std::string_view code_text, std::string_view rate_text) {
    const std::string code = base::UpperCase(code_text);
    if (!IsCode(code)) return Problem(line, Quoted(code_text) + " is no currency code (three letters)");
    std::optional<double> rate = ReadRateNumber(rate_text);
    if (!rate || !std::isfinite(*rate))
      return Problem(line, "the rate " + Quoted(rate_text) + " of " + code + " is not a number");
    if (*rate <= 0)
      return Problem(line, "the rate of " + code + " is " + std::string(rate_text) +
                               ": a rate must be above 0");
    if (code == table_.base) return Problem(line, code + " is the base of the file");
    if (auto seen = first_.find(code); seen != first_.end())
      return Problem(line, code + " is given twice (first on line " +
                               std::to_string(seen->second) + ")");
    // Remembered only once every check has passed, so a refused line does not count as given:
    // after "USD 0" a later "USD 1.1" is still taken. Of two good lines the first one stays.
    first_.emplace(code, line);
    table_.rates.push_back(FileRate{code, *rate, line});
  }
  void Problem(int line, std::string what) { table_.problems.push_back({line, std::move(what)}); }

 private:
  RatesTable& table_;
  std::map<std::string, int> first_;
};

// The value of an attribute of an XML element, in either kind of quotes.
std::optional<std::string_view> Attribute(std::string_view element, std::string_view name) {
  for (std::size_t at = element.find(name); at != std::string_view::npos;
       at = element.find(name, at + 1)) {
    // The name must follow a blank, so that looking for "rate" does not stop inside a longer name
    // ending in it. The search then goes on from the next character.
    if (at > 0 && element[at - 1] != ' ' && element[at - 1] != '\t') continue;
    std::size_t i = at + name.size();
    while (i < element.size() && element[i] == ' ') ++i;
    if (i >= element.size() || element[i] != '=') continue;
    ++i;
    while (i < element.size() && element[i] == ' ') ++i;
    if (i >= element.size() || (element[i] != '"' && element[i] != '\'')) return std::nullopt;
    const char quote = element[i];
    const std::size_t end = element.find(quote, i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return element.substr(i + 1, end - i - 1);
  }
  return std::nullopt;
}

// The euro reference rates: one Cube element with the day's time, holding
// a Cube element of currency and rate per currency. A file of many days
// gives its first (the newest) alone.
void ReadXml(std::string_view text, RatesTable& table) {
  table.base = "EUR";
  Collector collect(table);
  // Set at the second element with a time; from then on every remaining line is passed over.
  bool days_done = false;
  ForEachLine(text, [&](int line, std::string_view row) {
    if (days_done) return;
    for (std::size_t at = row.find("<Cube"); at != std::string_view::npos;
         at = row.find("<Cube", at + 1)) {
      const std::size_t end = row.find('>', at);
      if (end == std::string_view::npos) {
        collect.Problem(line, "the Cube element does not end on its line");
        return;
      }
      const std::string_view element = row.substr(at, end - at);
      if (std::optional<std::string_view> time = Attribute(element, "time")) {
        if (!table.date.empty()) {
          days_done = true;
          return;
        }
        if (!DayNumber(*time)) {
          collect.Problem(line, "the date " + Quoted(*time) + " is no date (YYYY-MM-DD)");
          // A mark that a day has been seen although its date is unreadable, so that the next time
          // still ends the reading. It is cleared after the last line and does not reach the
          // caller.
          table.date = "?";
        } else {
          table.date = std::string(*time);
        }
        continue;
      }
      std::optional<std::string_view> currency = Attribute(element, "currency");
      std::optional<std::string_view> rate = Attribute(element, "rate");
      if (!currency && !rate) continue;  // the Cube that holds the days
      if (!currency || !rate) {
        collect.Problem(line, std::string("the Cube element has no ") +
                                  (currency ? "rate" : "currency"));
        continue;
      }
      collect.Rate(line, *currency, TrimBlanks(*rate));
    }
  });
  if (table.date == "?") table.date.clear();
  if (table.rates.empty() && table.problems.empty())
    table.problems.push_back({0, "holds no <Cube currency=... rate=...> element"});
}

// The first line that is not a comment names the base, and may give the
// date after it: "EUR 2027-01-02". Every other line is CODE RATE.
void ReadPlain(std::string_view text, RatesTable& table) {
  Collector collect(table);
  bool have_base = false;
  ForEachLine(text, [&](int line, std::string_view row) {
    row = TrimBlanks(row.substr(0, row.find('#')));
    if (row.empty()) return;
    const std::size_t gap = row.find_first_of(kBlanks);
    const std::string_view first = row.substr(0, gap);
    // A row of one word has no gap, and substr at npos would throw, so the rest is then empty.
    const std::string_view rest = gap == std::string_view::npos ? "" : TrimBlanks(row.substr(gap));
    if (!have_base) {
      // Set before the line is checked: a bad first line is reported once, and the lines after it
      // are still read as rates instead of each being tried as the base.
      have_base = true;
      if (!IsCode(first) || rest.find_first_of(kBlanks) != std::string_view::npos) {
        collect.Problem(line, "the first line names the base: CODE, or CODE and a date");
        return;
      }
      table.base = base::UpperCase(first);
      if (!rest.empty()) {
        if (DayNumber(rest))
          table.date = std::string(rest);
        else
          collect.Problem(line, "the date " + Quoted(rest) + " is no date (YYYY-MM-DD)");
      }
      return;
    }
    if (rest.empty() || rest.find_first_of(kBlanks) != std::string_view::npos)
      return collect.Problem(line, Quoted(row) + " is not CODE RATE");
    collect.Rate(line, first, rest);
  });
  if (!have_base) table.problems.push_back({0, "names no base currency"});
}

}  // namespace

RatesTable ReadRatesText(std::string_view text) {
  RatesTable table;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark
  // The first character that is not blank decides: "<" means XML. An empty text goes to the plain
  // reader, which reports that no base is named.
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && text[first] == '<')
    ReadXml(text, table);
  else
    ReadPlain(text, table);
  return table;
}

// The file gives units per one unit of its base; dividing by the USD rate ties them to the dollar.
// With base EUR, USD 1.25 and CAD 1.5, a dollar is 1 / 1.25 = 0.8 EUR and 1.5 × 0.8 = 1.2 CAD.
// With base USD the rates are used as they stand. A table without base or rates gives an empty
// result and no problem.
DollarFactors FactorsPerDollar(const RatesTable& table) {
  DollarFactors out;
  if (table.base.empty() || table.rates.empty()) return out;
  // Units of the base per US dollar.
  double base_per_dollar = 1;
  if (table.base != "USD") {
    auto usd = std::find_if(table.rates.begin(), table.rates.end(),
                            [](const FileRate& r) { return r.code == "USD"; });
    if (usd == table.rates.end()) {
      out.problem = RatesLineProblem{
          0, "gives no USD rate, so its currencies cannot be tied to the US dollar"};
      return out;
    }
    base_per_dollar = 1 / usd->per_base;
    out.currencies.push_back({table.base, base_per_dollar});
  }
  for (const FileRate& r : table.rates) {
    if (r.code == "USD") continue;
    const double factor = r.per_base * base_per_dollar;
    // The product can overflow or fall below the normal doubles even when both factors are good;
    // such a currency is left out.
    if (!std::isnormal(factor)) continue;
    if (r.code == "CAD")
      out.canadian = factor;
    else
      out.currencies.push_back({r.code, factor});
  }
  if (table.base == "CAD") {
    out.canadian = base_per_dollar;
    // The base was pushed before any other currency, so the first entry is the Canadian dollar,
    // which is now held in its own field instead.
    out.currencies.erase(out.currencies.begin());
  }
  return out;
}

// Days from the civil calendar (proleptic Gregorian), after H. Hinnant.
std::optional<long long> DayNumber(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
    int value = 0;
    auto [end, error] = std::from_chars(date.data() + at, date.data() + at + length, value);
    if (error != std::errc() || end != date.data() + at + length) return std::nullopt;
    return value;
  };
  std::optional<int> y = number(0, 4), m = number(5, 2), d = number(8, 2);
  if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1) return std::nullopt;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (*y % 4 == 0 && *y % 100 != 0) || *y % 400 == 0;
  // February gets its 29th day only in a leap year: 2024-02-29 passes and 2023-02-29 does not.
  if (*d > kDays[*m - 1] + (*m == 2 && leap ? 1 : 0)) return std::nullopt;
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the end.
  const long long year = *y - (*m <= 2 ? 1 : 0);
  const long long era = year / 400;
  const long long yoe = year - era * 400;
  const long long doy = (153 * (*m + (*m > 2 ? -3 : 9)) + 2) / 5 + *d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The shift makes 1970-01-01 day 0: year 1969 gives era 4, yoe 369, doy 306 and doe 135080, and
  // 4 × 146097 + 135080 is 719468.
  return era * 146097 + doe - 719468;
}

std::string DateText(long long day) {
  day += 719468;
  // Division rounds toward zero, so a negative day is first moved down to land in the era below:
  // -1 belongs to era -1, not 0.
  const long long era = (day >= 0 ? day : day - 146096) / 146097;
  const long long doe = day - era * 146097;
  // The corrections take out the leap days before dividing by 365. For day 0, doe is 135080 and
  // (135080 - 92 + 3 - 0) / 365 gives 369, which leads back to 1970-01-01.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long d = doy - (153 * mp + 2) / 5 + 1;
  const long long m = mp < 10 ? mp + 3 : mp - 9;
  const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  char text[64];  // room for any year the arithmetic can give
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", y, m, d);
  return text;
}

std::string RatesNoteText(const std::string& date, long long today) {
  std::string note = "rates of " + date;
  std::optional<long long> day = DayNumber(date);
  // A date that cannot be read is still shown but gets no age. Rates exactly kOldRateDays old do
  // not yet count as old.
  if (day && today - *day > kOldRateDays)
    note += ", OLD: " + std::to_string(today - *day) + " days";
  return note;
}

}  // namespace convert
