/*
 * Stores run-time units in parallel deques sharing one position per row, with a map from
 * capitalised names to positions. Add extends them all together; AddSpelling adds just a map key,
 * so several names can reach one row.
 */
#include "catalogue/extra_units.h"

#include "base/text_case.h"
#include "catalogue/catalogue.h"

namespace catalogue {

bool ExtraUnits::Add(std::string name, double factor, const DimensionVector& exponents,
                     ExtraKind kind, bool file_rate) {
  // Taken before the name is moved from below.
  const std::string capitals = base::UpperCase(name);
  if (by_capitals_.contains(capitals)) return false;
  names_.push_back(std::move(name));
  Unit row;
  // Views the stored string: a deque's push_back leaves existing elements in place, even short
  // strings held inside their objects.
  row.UnitName = names_.back();
  row.UnitFactor = factor;
  row.UnitExponents = exponents;
  row.FileRate = file_rate || kind == ExtraKind::Currency;
  rows_.push_back(row);
  kinds_.push_back(kind);
  by_capitals_.emplace(capitals, rows_.size() - 1);
  return true;
}

bool ExtraUnits::AddSpelling(std::string_view spelling, std::size_t row) {
  // An existing key keeps its row; the row number itself is not checked.
  return by_capitals_.emplace(base::UpperCase(spelling), row).second;
}

std::optional<std::size_t> ExtraUnits::Find(std::string_view name) const {
  if (by_capitals_.empty()) return std::nullopt;
  auto found = by_capitals_.find(base::UpperCase(name));
  if (found == by_capitals_.end()) return std::nullopt;
  return found->second;
}

const Unit& ExtraUnits::operator[](std::size_t i) const { return rows_[i]; }

ExtraKind ExtraUnits::KindOf(std::size_t i) const { return kinds_[i]; }

}  // namespace catalogue
