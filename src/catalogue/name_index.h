#pragma once
// Names found without regard to case (a to z) by hashing, so that a lookup
// costs one pass over the name looked for instead of a search of strings.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

class NameIndex {
 public:
  // A name already present keeps the value it was first added with.
  void Add(std::string_view name, int value);
  std::optional<int> Find(std::string_view name) const;
  // Names added, the repeated ones included.
  std::size_t Added() const { return added_; }

 private:
  struct Slot {
    uint32_t hash = 0;
    int entry = -1;  // into names_ and values_; -1 is free
  };
  static uint32_t Hash(std::string_view name);
  static bool SameName(std::string_view upper, std::string_view name);
  void Place(uint32_t hash, int entry);

  std::vector<std::string> names_;  // in capitals
  std::vector<int> values_;
  std::vector<Slot> slots_;  // a power of two, at most half of them used
  std::size_t added_ = 0;
};

}  // namespace catalogue
