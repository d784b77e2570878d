#pragma once
// Names found without regard to case (a to z) by hashing, so that a lookup
// costs one pass over the name looked for instead of a search of strings.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "base/text_case.h"

namespace catalogue {

// FNV-1a over the capitals.
constexpr uint32_t NameHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(base::UpperCase(c))) * 16777619u;
  return h;
}

// Names that live elsewhere (a constant table's), in a fixed number of
// slots, so that the index can be filled at compile time.
template <std::size_t kSlots>
class FixedNameIndex {
  static_assert((kSlots & (kSlots - 1)) == 0, "a power of two");

 public:
  // A name already present keeps the value it was first added with.
  constexpr void Add(std::string_view name, int value) {
    if (Find(name)) return;
    if (++used_ * 2 > kSlots) throw std::logic_error("name index full");
    if (!name.empty()) firsts_[Length(name)] |= FirstBit(name);
    const uint32_t hash = NameHash(name);
    std::size_t i = hash & (kSlots - 1);
    while (slots_[i].value >= 0) i = (i + 1) & (kSlots - 1);
    slots_[i] = Slot{name, hash, value};
  }

  constexpr std::optional<int> Find(std::string_view name) const {
    // Most names looked for are not here: their length and first letter
    // tell most of them at once, before any hashing.
    if (name.empty() || (firsts_[Length(name)] & FirstBit(name)) == 0) return std::nullopt;
    const uint32_t hash = NameHash(name);
    for (std::size_t i = hash & (kSlots - 1); slots_[i].value >= 0; i = (i + 1) & (kSlots - 1)) {
      const Slot& s = slots_[i];
      if (s.hash == hash && base::SameLettersInAnyCase(s.name, name)) return s.value;
    }
    return std::nullopt;
  }

 private:
  static constexpr std::size_t Length(std::string_view name) { return std::min<std::size_t>(name.size(), 31); }
  static constexpr uint32_t FirstBit(std::string_view name) {
    return uint32_t{1} << (static_cast<uint8_t>(base::UpperCase(name[0])) % 32);
  }

  struct Slot {
    std::string_view name;
    uint32_t hash = 0;
    int value = -1;  // -1 is free
  };
  std::array<Slot, kSlots> slots_{};
  // By length (longer ones with 31), the first letters of the names of that
  // length, a bit each (letters modulo 32).
  std::array<uint32_t, 32> firsts_{};
  std::size_t used_ = 0;
};

}  // namespace catalogue
