#pragma once
// A block of screen text drawn on the screen, or laid out into the rows it
// would take there: the shell prints the same rows without a screen.
#include <string>
#include <string_view>
#include <vector>

#include "base/block.h"
#include "console/screen.h"

namespace console {

// Writes the pieces at the cursor; the colour in force before is left as
// the block's colour pieces set it.
void Draw(Screen& screen, const base::Block& block);

// Takes the rows of a block one by one, each valid during the call.
class RowSink {
 public:
  virtual void Row(std::string_view codes) = 0;

 protected:
  ~RowSink() = default;
};

// The rows the block takes when drawn from column 1, in screen codes, as
// the screen's placement rules put them: trailing blanks dropped, and no
// empty rows before or after them.
void LayOut(const base::Block& block, RowSink& sink);
std::vector<std::string> LayOut(const base::Block& block);

}  // namespace console
