#include "catalogue/name_index.h"

#include "base/text_case.h"

namespace catalogue {

uint32_t NameIndex::Hash(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a over the capitals
  for (char c : name) h = (h ^ static_cast<uint8_t>(base::UpperCase(c))) * 16777619u;
  return h;
}

bool NameIndex::SameName(std::string_view upper, std::string_view name) {
  if (upper.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (upper[i] != base::UpperCase(name[i])) return false;
  return true;
}

void NameIndex::Place(uint32_t hash, int entry) {
  std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  while (slots_[i].entry >= 0) i = (i + 1) & mask;
  slots_[i] = Slot{hash, entry};
}

void NameIndex::Add(std::string_view name, int value) {
  ++added_;
  if (Find(name)) return;
  if ((names_.size() + 1) * 2 > slots_.size()) {
    slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, Slot{});
    for (std::size_t e = 0; e < names_.size(); ++e) Place(Hash(names_[e]), static_cast<int>(e));
  }
  names_.push_back(base::UpperCase(name));
  values_.push_back(value);
  Place(Hash(name), static_cast<int>(names_.size() - 1));
}

std::optional<int> NameIndex::Find(std::string_view name) const {
  if (slots_.empty()) return std::nullopt;
  uint32_t hash = Hash(name);
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask; slots_[i].entry >= 0; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.hash == hash && SameName(names_[s.entry], name)) return values_[s.entry];
  }
  return std::nullopt;
}

}  // namespace catalogue
