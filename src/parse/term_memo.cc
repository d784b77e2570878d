#include "parse/term_memo.h"

#include <cstdint>
#include <cstring>

namespace parse {
namespace {

void AppendNumber(std::string& key, uint32_t n) {
  char bytes[sizeof n];
  std::memcpy(bytes, &n, sizeof n);
  key.append(bytes, sizeof n);
}

// Each text with its length in front, so that no two keys run together.
void AppendField(std::string& key, std::string_view text) {
  AppendNumber(key, static_cast<uint32_t>(text.size()));
  key += text;
}

}  // namespace

const TermAnalysis* TermMemo::Find(const catalogue::UnitCatalogue& units, const TermState& s) {
  if (units_ != &units) {
    analyses_.clear();
    units_ = &units;
  }
  key_.clear();
  AppendField(key_, s.term);
  AppendField(key_, s.plural_ending);
  AppendField(key_, s.prefix_display);
  key_ += s.plural_number ? '+' : '-';
  AppendNumber(key_, static_cast<uint32_t>(s.plural_fixed));
  AppendNumber(key_, static_cast<uint32_t>(s.money_flag));
  auto it = analyses_.find(key_);
  return it == analyses_.end() ? nullptr : &it->second;
}

void TermMemo::KeepLast(TermAnalysis analysis) {
  if (analyses_.size() >= kMost) analyses_.clear();
  analyses_.insert_or_assign(key_, std::move(analysis));
}

}  // namespace parse
