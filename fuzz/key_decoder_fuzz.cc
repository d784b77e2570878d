// The key decoder on raw terminal bytes: every byte string decodes, a key
// typed after any of them arrives whole, and Escape keys never outnumber the
// Escape bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "console/key_decoder.h"
#include "console/terminal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  console::KeyDecoder decoder;
  std::vector<console::KeyEvent> events;
  std::size_t escapes = 0;
  for (std::size_t i = 0; i < size; ++i) {
    decoder.Feed(data[i], events);
    if (data[i] == console::key::kEscape) ++escapes;
  }
  decoder.Flush(events);
  std::size_t escape_keys = 0;
  for (const console::KeyEvent& e : events) {
    if (e.kind == console::KeyEvent::kKey && e.text.empty()) std::abort();
    if (e.kind == console::KeyEvent::kKey && e.text == "\x1b") ++escape_keys;
  }
  if (escape_keys > escapes) std::abort();
  // After the pause that ends whatever was unfinished, the next key is whole.
  std::vector<console::KeyEvent> after;
  decoder.Feed('q', after);
  if (after.size() != 1 || after[0].text != "q" || decoder.Pending()) {
    std::fprintf(stderr, "a key after the input was lost\n");
    std::abort();
  }
  return 0;
}
