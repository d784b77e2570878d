#include "support/harness.h"

namespace testing_dialogue {

Harness::Harness(std::string_view rate_entry) {
  keys_.Type(rate_entry);
  keys_.Type("\r");
  RunUntilKeysRunOut();
}

void Harness::Type(std::string_view keys) {
  keys_.Type(keys);
  RunUntilKeysRunOut();
}

void Harness::Press(std::string key) {
  keys_.Press(std::move(key));
  RunUntilKeysRunOut();
}

void Harness::RunUntilKeysRunOut() {
  if (exited_) return;
  try {
    program_.Run();
    exited_ = true;
  } catch (const console::InputEnded&) {
  }
}

}  // namespace testing_dialogue
