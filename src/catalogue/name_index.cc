/*
 * A growing hash index with linear probing: slots hold a hash and a position in the parallel
 * names_ and values_, and a negative entry marks a free slot that ends a probe.
 */
#include "catalogue/name_index.h"

namespace catalogue {

void NameIndex::Place(uint32_t hash, int entry) {
  std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  while (slots_[i].entry >= 0) i = (i + 1) & mask;
  slots_[i] = Slot{hash, entry};
}

void NameIndex::Add(std::string_view name, int value) {
  ++added_;
  if (Find(name)) return;
  // Keeps at least half the slots free, so probes end; the ninth name grows 16 slots to 32.
  if ((names_.size() + 1) * 2 > slots_.size()) {
    slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, Slot{});
    // The mask has changed, so every earlier name needs a new slot.
    for (std::size_t e = 0; e < names_.size(); ++e) Place(NameHash(names_[e]), static_cast<int>(e));
  }
  names_.push_back(base::UpperCase(name));
  values_.push_back(value);
  Place(NameHash(name), static_cast<int>(names_.size() - 1));
}

std::optional<int> NameIndex::Find(std::string_view name) const {
  if (slots_.empty()) return std::nullopt;
  uint32_t hash = NameHash(name);
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask; slots_[i].entry >= 0; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.hash == hash && base::SameLetters(name, names_[s.entry])) return values_[s.entry];
  }
  return std::nullopt;
}

}  // namespace catalogue
