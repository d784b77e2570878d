/*
 * Remembers term analyses in a small hash table with a few candidate places per key. A lookup
 * builds the key and hash and leaves them in the object, and storing files its analysis under
 * them, so a store must follow the lookup that missed with no other lookup between.
 */
#include "parse/term_memo.h"

#include <cstdint>
#include <cstring>
#include <functional>

namespace parse {
namespace {

void AppendNumber(std::string& key, uint32_t n) {
  char bytes[sizeof n];
  std::memcpy(bytes, &n, sizeof n);
  key.append(bytes, sizeof n);
}

// Each text with its length in front, so that no two keys run together.
void AppendField(std::string& key, std::string_view text) {
  // AB then C gives lengths 2 and 1, A then BC gives 1 and 2, so the keys differ.
  AppendNumber(key, static_cast<uint32_t>(text.size()));
  key += text;
}

}  // namespace

const TermAnalysis* TermMemo::Find(const catalogue::UnitCatalogue& units, const TermInputs& in) {
  // Catalogues are told apart by address. Only the flags are cleared, so the strings keep their
  // room.
  if (units_ != &units) {
    for (Place& place : places_) place.used = false;
    units_ = &units;
  }
  const auto& [term, plural_number, plural_ending, prefix_display, plural_fixed, money_flag,
               mends] = in;
  key_.clear();
  AppendField(key_, term);
  AppendField(key_, plural_ending);
  AppendField(key_, prefix_display);
  key_ += plural_number ? '+' : '-';
  AppendNumber(key_, static_cast<uint32_t>(plural_fixed));
  AppendNumber(key_, static_cast<uint32_t>(money_flag));
  key_ += mends ? '+' : '-';
  hash_ = std::hash<std::string_view>{}(key_);
  for (std::size_t way = 0; way < kWays; ++way) {
    // The group wraps round the end: from 254 it covers 254, 255, 0 and 1.
    const Place& place = places_[(hash_ + way) % kPlaces];
    if (place.used && HoldsLast(place)) return &place.analysis;
  }
  return nullptr;
}

void TermMemo::KeepLast(const TermAnalysis& analysis) {
  if (!units_) return;  // nothing was looked for
  Place* chosen = nullptr;
  for (std::size_t way = 0; way < kWays && !chosen; ++way) {
    Place& place = places_[(hash_ + way) % kPlaces];
    if (!place.used || HoldsLast(place)) chosen = &place;
  }
  // One turn counter serves all groups, so a full group's next victim also depends on evictions
  // elsewhere.
  if (!chosen) chosen = &places_[(hash_ + turn_++ % kWays) % kPlaces];
  chosen->used = true;
  chosen->hash = hash_;
  chosen->key = key_;
  chosen->analysis = analysis;
}

}  // namespace parse
