#pragma once
// A terminal fed from a list of keys, for driving the dialogue headless.
#include <deque>
#include <string>
#include <string_view>

#include "console/terminal.h"

namespace console {

class ScriptedTerminal : public Terminal {
 public:
  // Each character typed is one key; "\r" is Enter.
  void Type(std::string_view text);
  void Press(std::string key) { keys_.push_back(std::move(key)); }
  bool Empty() const { return keys_.empty(); }
  std::size_t Pending() const { return keys_.size(); }

  void Present(const Screen&) override {}
  // Throws InputEnded when the script is used up.
  std::string WaitKey(const Screen&) override;

 private:
  std::deque<std::string> keys_;
};

}  // namespace console
