/*
 * Queues scripted keys and hands them out oldest first; the screen passed to WaitKey is ignored,
 * nothing is drawn.
 */
#include "console/scripted_terminal.h"

namespace console {

void ScriptedTerminal::Type(std::string_view text) {
  for (char c : text) keys_.emplace_back(1, c);
}

std::string ScriptedTerminal::WaitKey(const Screen&) {
  if (keys_.empty()) throw InputEnded();
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace console
