#pragma once
// The data a user brings: a rates file and a file of units, found by option,
// environment or the configuration folder, read before the run and added to
// the catalogue at its start. Every problem is kept as a message naming the
// file and line; the good lines count all the same.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "parse/state.h"

namespace dialogue {

// Where the files are; a file named by option or environment must be
// there, the configuration folder's may be missing.
struct DataFiles {
  std::optional<std::string> rates;
  bool rates_named = false;
  std::optional<std::string> units;
  bool units_named = false;
};

// The options' paths, else KALIDOR_RATES, else the files of
// $XDG_CONFIG_HOME/kalidor/ (~/.config/kalidor/) when present. `env` gives
// an environment variable's value, or null.
DataFiles FindDataFiles(const std::optional<std::string>& rates_option,
                        const std::optional<std::string>& units_option,
                        const std::function<const char*(const char*)>& env);

// Today, in days since 1970-01-01 (UTC).
long long Today();

// The rates a run uses from its file.
struct RatesInUse {
  std::string file;
  std::string date;  // empty when the file gives none and its age is unknown
  long long today = 0;
  bool canadian = false;  // the Canadian rate is the file's
  std::string Note() const;  // the row a conversion at these rates shows
  bool Old() const;
};

class UserData {
 public:
  // Reads the rates file and the units file's text; nothing is added yet.
  void Read(const DataFiles& files, long long today);

  // The Canadian rate the rates file gives, if any.
  std::optional<double> CanadianRate() const { return canadian_; }
  // Adds the file's currencies, then the user's units, to the catalogue
  // (whose rows are made to include them), its rate fixed by now.
  void AddTo(catalogue::UnitCatalogue& units, const parse::ReadingRules& rules,
             bool canadian_from_file);
  const std::optional<RatesInUse>& Rates() const { return rates_; }
  const catalogue::ExtraUnits& Added() const { return added_; }

  // Every problem so far, as "FILE: line N: what", and whether any.
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  void Problem(const std::string& file, int line, const std::string& what);

  catalogue::ExtraUnits added_;
  struct Currency {
    std::string code;
    double factor;
  };
  std::vector<Currency> currencies_;
  std::optional<double> canadian_;
  std::optional<RatesInUse> rates_;
  std::optional<std::string> units_file_, units_text_;
  std::vector<std::string> problems_;
};

}  // namespace dialogue
