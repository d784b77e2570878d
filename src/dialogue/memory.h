#pragma once
// What lasts between the lines of a run: the texts kept for reuse, the
// first-pass flag and the rate. The dialogue owns it; each step that sets a
// text sets it here.
#include <optional>
#include <string>

#include "base/default_rate.h"
#include "dialogue/user_data.h"
#include "parse/state.h"

namespace dialogue {

struct Memory {
  // The last conversion's restated texts: the quantity that "'" shows and
  // the target that "=" at CONVERT TO? reuses.
  parse::Echo echo;
  std::string ReuseText;
  std::string RawAnswer;
  std::string AbsAnswer;
  std::string LastConvertedEcho;
  bool FirstPass = true;
  double ExchangeRate = base::kDefaultExchangeRate;
  // The rates file in use, if any.
  std::optional<RatesInUse> Rates;
};

// How a run reads its lines, fixed before it starts.
struct RunRules {
  parse::ReadingRules reading;
  // A "QUANTITY to TARGET" line typed at CONVERT WHAT? is split there (off
  // when the caller gives the target beside the quantity).
  bool split_lines = true;
};

}  // namespace dialogue
