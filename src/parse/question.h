#pragma once
// The one-key questions that settle the nine ambiguous unit names.
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace parse {

// The name is one of the questions' names in capitals.
bool IsAmbiguousUnitName(std::string_view upper);
// The nine names, in capitals.
std::vector<std::string_view> AmbiguousUnitNames();

// Told of each question once its key is taken: the question's row up to
// the answer under the cursor, the key and the catalogue name chosen.
class QuestionListener {
 public:
  // Before the key wait: the key that takes the default answer.
  virtual void Asking(std::string_view default_key) = 0;
  virtual void Asked(std::string_view row, const std::string& key, std::string_view unit) = 0;

 protected:
  ~QuestionListener() = default;
};

// Writes the question for the name at the cursor, waits for one key (not
// echoed) and returns the catalogue name of the chosen unit; a key the
// question does not list chooses its default. Afterwards the colours are
// yellow on blue and the cursor is at column 1 of the question's row.
std::string AmbiguousUnitQuestion(std::string_view name, console::Console& console,
                                  QuestionListener* listener = nullptr);

}  // namespace parse
