#pragma once
// Units added at run time, after the built-in rows: the currencies of a
// rates file and the user's own units. The rows own their names, so that
// they outlive the files they were read from.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "catalogue/dimension_vector.h"
#include "catalogue/unit.h"

namespace catalogue {

// Where an added row came from.
enum class ExtraKind { Currency, UserUnit };

class ExtraUnits {
 public:
  // Adds a row; the name is kept as given for display and found without
  // regard to case (a to z). Returns false, adding nothing, when the name
  // is already here.
  // `file_rate`: the factor rests on a rates file's rate (every currency's
  // does, and a unit's defined from one).
  bool Add(std::string name, double factor, const DimensionVector& exponents, ExtraKind kind,
           bool file_rate = false);
  // A second spelling of a row already added (a currency sign): false when
  // it is taken.
  bool AddSpelling(std::string_view spelling, std::size_t row);

  std::optional<std::size_t> Find(std::string_view name) const;
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  const Unit& operator[](std::size_t i) const;
  ExtraKind KindOf(std::size_t i) const;

 private:
  std::deque<std::string> names_;  // stable, for the rows' views
  std::deque<Unit> rows_;
  std::deque<ExtraKind> kinds_;
  std::unordered_map<std::string, std::size_t> by_capitals_;
};

}  // namespace catalogue
