#pragma once
// The unit catalogue: metric prefixes, dimension names and units. The
// built-in one is constant data, read from the catalogue text by the build;
// only the currency rows follow the exchange rate of the run.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "catalogue/dimension_vector.h"
#include "catalogue/exact_factor.h"
#include "catalogue/extra_units.h"
#include "catalogue/name_index.h"
#include "base/text_case.h"

namespace catalogue {

// The table sizes the rest of the program is written for.
inline constexpr int kHighestDimension = kDimensions - 1;
inline constexpr int kHighestPrefix = 31;
inline constexpr int kHighestUnit = 300;

struct Prefix {
  std::string_view PrefixName;
  double PrefixValue = 0;
  int16_t PrefixLength = 0;
  ExactFactor PrefixExact{};  // the value as written, for conversions that round once
};

// The rows whose factors follow the exchange rate, by RateRow.
inline constexpr int kRateRows = 3;


// Rows of units: constant ones, the rows that follow the rate read from
// copies of their own, then any rows added at run time.
class UnitRows {
 public:
  UnitRows() = default;
  explicit UnitRows(std::span<const Unit> rows) : rows_(rows) {}

  const Unit& operator[](std::size_t u) const {
    if (u >= rows_.size()) return (*extra_)[u - rows_.size()];
    const Unit& row = rows_[u];
    return row.RateRow == 0 ? row : rated_[static_cast<std::size_t>(row.RateRow - 1)];
  }
  std::size_t size() const { return rows_.size() + (extra_ ? extra_->size() : 0); }
  // The built-in rows alone.
  std::size_t BuiltIn() const { return rows_.size(); }
  const Unit& front() const { return (*this)[0]; }
  const Unit& back() const { return (*this)[size() - 1]; }

  class Iterator {
   public:
    Iterator(const UnitRows& rows, std::size_t at) : rows_(&rows), at_(at) {}
    const Unit& operator*() const { return (*rows_)[at_]; }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    const UnitRows* rows_;
    std::size_t at_;
  };
  Iterator begin() const { return Iterator(*this, 0); }
  Iterator end() const { return Iterator(*this, size()); }

  // The copy of a rate row, with this factor; `exact` as conversions
  // multiply it (the rate's own double and the row's power of ten, so that
  // a Canadian dollar is exactly 100 Canadian cents).
  void SetRated(std::size_t u, double factor, ExactFactor exact, bool from_file = false) {
    Unit& copy = rated_[static_cast<std::size_t>(rows_[u].RateRow - 1)];
    copy = rows_[u];
    copy.UnitFactor = factor;
    copy.UnitExact = exact;
    copy.FileRate = from_file;
  }
  void SetRated(std::size_t u, double factor) { SetRated(u, factor, ExactFactor{factor, 0, 0}); }
  // Rows added at run time, numbered after the built-in ones; they must
  // outlive these rows.
  void SetExtra(const ExtraUnits* extra) { extra_ = extra; }
  const ExtraUnits* Extra() const { return extra_; }

 private:
  std::span<const Unit> rows_;
  std::array<Unit, kRateRows> rated_{};
  const ExtraUnits* extra_ = nullptr;
};

// Prefix rows by the capital their name begins with: the long forms first,
// then the short ones, each in table order.
struct PrefixLetterIndex {
  std::array<uint8_t, 257> First{};  // the rows of capital c are Rows[First[c], First[c + 1])
  std::array<int8_t, kHighestPrefix + 1> Rows{};

  std::span<const int8_t> RowsFor(char c) const {
    const auto letter = static_cast<uint8_t>(base::UpperCase(c));
    return std::span<const int8_t>(Rows).subspan(First[letter], First[letter + 1u] - First[letter]);
  }
};

using UnitNameIndex = FixedNameIndex<1024>;

// The rows whose names end in an s: few, so that a term's final s is told
// from a name's own without looking the term up.
struct RowsEndingInS {
  std::array<int16_t, 16> Rows{};
  std::size_t Count = 0;
};

struct UnitCatalogue {
  int HighestDimension = -1;
  int HighestPrefix = -1;
  int HighestUnit = -1;
  std::span<const Prefix> PrefixTable;
  std::span<const std::string_view> DimensionNames;
  UnitRows UnitTable;

  // The first row whose name equals this one, a to z compared without case;
  // the rows added at run time after the built-in ones.
  std::optional<int> FindUnit(std::string_view name) const;
  // A row added at run time, by the name alone (none of the built-in rows).
  std::optional<int> FindExtraUnit(std::string_view name) const;
  // The rows by name, so that FindUnit looks up instead of scanning; a
  // table without it is scanned.
  const UnitNameIndex* UnitNames = nullptr;
  // So that a prefix match looks at a few rows; without it, at all of them.
  const PrefixLetterIndex* PrefixRowsByLetter = nullptr;
  // Without it, every term ending in s is looked up.
  const RowsEndingInS* NamesEndingInS = nullptr;
};

// The built-in catalogue text, in its documented record format.
extern const std::string_view CatalogueText;

// The built-in catalogue, its currency rows at this rate; nothing is read
// or built but the copies of those rows.
// `rate_from_file`: the rate is a rates file's, which results that use the
// rows following it then name.
UnitCatalogue LoadCatalogue(double exchange_rate, bool rate_from_file = false);

}  // namespace catalogue
