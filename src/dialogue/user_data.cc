/*
 * Finds the user's rates and units files, reads them, and merges what they hold into the unit
 * catalogue. The work runs in a fixed order: FindDataFiles settles the paths, Read turns the rates
 * into currencies but only holds the units text, and AddTo puts both into the catalogue. A problem
 * on the way is added to one list of messages and does not stop the rest.
 */
#include "dialogue/user_data.h"

#include <sys/stat.h>

#include <chrono>
#include <variant>

#include "base/message_text.h"
#include "base/outside_file.h"
#include "convert/rates_file.h"
#include "parse/user_units.h"

namespace dialogue {
namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

// The signs that stand for one currency each, in screen codes, by the code
// they stand for. The euro sign has no glyph on the screen.
struct Sign {
  std::string_view code;
  std::string_view sign;
};
constexpr Sign kSigns[] = {{"GBP", "\x9C"}, {"JPY", "\x9D"}};

}  // namespace

DataFiles FindDataFiles(const std::optional<std::string>& rates_option,
                        const std::optional<std::string>& units_option,
                        const std::function<const char*(const char*)>& env) {
  DataFiles files;
  std::string folder;
  // A relative XDG_CONFIG_HOME is passed over and HOME is tried instead. With neither usable the
  // folder stays empty, and only an option or KALIDOR_RATES can then name a file.
  if (const char* config = env("XDG_CONFIG_HOME"); config && config[0] == '/')
    folder = std::string(config) + "/kalidor/";
  else if (const char* home = env("HOME"); home && home[0] != '\0')
    folder = std::string(home) + "/.config/kalidor/";
  // The first source that gives a path wins. The named flag makes Read open the file without
  // looking for it first, so a missing one is not silently skipped.
  if (rates_option) {
    files.rates = rates_option;
    files.rates_named = true;
  } else if (const char* named = env("KALIDOR_RATES"); named && named[0] != '\0') {
    files.rates = named;
    files.rates_named = true;
  } else if (!folder.empty() && Exists(folder + "rates")) {
    files.rates = folder + "rates";
  }
  if (units_option) {
    files.units = units_option;
    files.units_named = true;
  } else if (!folder.empty() && Exists(folder + "units")) {
    files.units = folder + "units";
  }
  return files;
}

long long Today() {
  using namespace std::chrono;
  return duration_cast<days>(system_clock::now().time_since_epoch()).count();
}

std::string RatesInUse::Note() const {
  if (date.empty()) return "rates of " + file + ", undated";
  return convert::RatesNoteText(date, today);
}

bool RatesInUse::Old() const {
  std::optional<long long> day = convert::DayNumber(date);
  // A date that gives no day number counts as old. An age of exactly kOldRateDays does not.
  return !day || today - *day > convert::kOldRateDays;
}

void UserData::Problem(const std::string& file, int line, const std::string& what) {
  std::string message = base::InQuotes(file);
  if (line > 0) message += ": line " + std::to_string(line);
  problems_.push_back(message + ": " + what);
}

void UserData::Read(const DataFiles& files, long long today) {
  if (files.rates && (files.rates_named || Exists(*files.rates))) {
    const std::string& file = *files.rates;
    auto read = base::ReadOutsideFile(file);
    if (auto* problem = std::get_if<base::OutsideFileProblem>(&read)) {
      Problem(file, problem->line, "the rates file " + problem->what);
    } else {
      const base::OutsideText& text = std::get<base::OutsideText>(read);
      convert::RatesTable table = convert::ReadRatesText(text.text);
      for (const convert::RatesLineProblem& p : table.problems) Problem(file, p.line, p.what);
      convert::DollarFactors factors = convert::FactorsPerDollar(table);
      if (factors.problem) Problem(file, factors.problem->line, factors.problem->what);
      // Currencies are kept even when a problem was just recorded, so one bad line does not cost
      // the others.
      for (const convert::DollarFactor& f : factors.currencies)
        currencies_.push_back({f.code, f.factor});
      canadian_ = factors.canadian;
      // A file that yields neither a currency nor a Canadian rate leaves rates_ empty, as if no
      // rates were in use.
      if (!currencies_.empty() || canadian_) {
        // A file without a date is as old as its last change.
        std::string date = table.date;
        if (date.empty()) date = convert::DateText(text.modified_days);
        rates_ = RatesInUse{file, date, today, false};
      }
    }
  }
  if (files.units && (files.units_named || Exists(*files.units))) {
    const std::string& file = *files.units;
    auto read = base::ReadOutsideFile(file);
    if (auto* problem = std::get_if<base::OutsideFileProblem>(&read)) {
      Problem(file, problem->line, "the units file " + problem->what);
    } else {
      units_file_ = file;
      // Only the text is kept here, because adding the units needs the catalogue and the reading
      // rules that AddTo is given.
      units_text_ = std::move(std::get<base::OutsideText>(read).text);
    }
  }
}

void UserData::AddTo(catalogue::UnitCatalogue& units, const parse::ReadingRules& rules,
                     bool canadian_from_file) {
  if (rates_) rates_->canadian = canadian_from_file;
  // The table gets the address of added_ before the rows go in, so this object must stay in place
  // while the catalogue uses them.
  units.UnitTable.SetExtra(&added_);
  // Read sets rates_ whenever it keeps a currency, so rates_ has a value inside this loop.
  for (const Currency& c : currencies_) {
    // A code the catalogue already reads keeps the catalogue's meaning.
    const std::string& file = rates_->file;
    if (std::optional<std::string> taken = parse::NameTaken(c.code, units, rules)) {
      Problem(file, 0, c.code + " is already " + *taken + "; the catalogue's unit stays");
      continue;
    }
    catalogue::DimensionVector money;
    // Money is the last dimension, and a currency is its first power.
    money.Exponents[catalogue::kDimensions - 1] = 1;
    if (!added_.Add(c.code, c.factor, money, catalogue::ExtraKind::Currency)) continue;
    // The row just added is the last one, hence size() - 1; a sign may be attached only after Add
    // has succeeded.
    for (const Sign& s : kSigns)
      if (s.code == c.code) added_.AddSpelling(s.sign, added_.size() - 1);
  }
  // The currencies are already in added_ when the user's units are read.
  if (units_text_) {
    for (const parse::UserUnitProblem& p : parse::AddUserUnits(*units_text_, units, added_, rules))
      Problem(*units_file_, p.line, p.what);
    units_text_.reset();
  }
}

}  // namespace dialogue
