#pragma once
// Exchange rates the user brings in a file: the euro reference-rate XML
// central banks publish, or plain text of CODE RATE lines against a base
// named on the first line. Read into values; nothing is printed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace convert {

struct RatesLineProblem {
  int line = 0;  // 0: the file as a whole
  std::string what;
};

// Units of one currency per unit of the file's base.
struct FileRate {
  std::string code;  // three capitals
  double per_base = 0;
  int line = 0;
};

struct RatesTable {
  std::string base;  // the currency the rates are given against
  std::string date;  // YYYY-MM-DD, empty when the file gives none
  std::vector<FileRate> rates;
  std::vector<RatesLineProblem> problems;  // every line not taken, and why
};

// Reads either format, told apart by the first character that is not a
// blank: "<" for the XML. Every good line counts, whatever the others hold.
RatesTable ReadRatesText(std::string_view text);

// How many of a currency make one US dollar, from a table whose base is
// the US dollar or that gives the US dollar's rate.
struct DollarFactor {
  std::string code;
  double factor = 0;
};
struct DollarFactors {
  std::vector<DollarFactor> currencies;  // neither USD nor CAD
  std::optional<double> canadian;        // Canadian dollars per US dollar
  std::optional<RatesLineProblem> problem;
};
DollarFactors FactorsPerDollar(const RatesTable& table);

// Days since 1970-01-01 of a YYYY-MM-DD date, or nothing when the text is
// no such date.
std::optional<long long> DayNumber(std::string_view date);
// The date of a day number, as YYYY-MM-DD.
std::string DateText(long long day);

// Rates older than this many days are marked as old.
inline constexpr long long kOldRateDays = 7;

// The note a conversion at a file's rates shows: "rates of 2027-01-02",
// with its age when it is old.
std::string RatesNoteText(const std::string& date, long long today);

}  // namespace convert
