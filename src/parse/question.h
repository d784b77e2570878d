#pragma once
// The one-key questions that settle the nine ambiguous unit names, as
// values: the parser hands one to whoever answers it and goes on with the
// key it gets back.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace parse {

// The name is one of the questions' names in capitals.
bool IsAmbiguousUnitName(std::string_view upper);
// The nine names, in capitals.
std::vector<std::string_view> AmbiguousUnitNames();

struct UnitQuestion {
  std::string_view name;
  // Screen codes, with the blanks that cover what stood on the row, to be
  // written from column 1.
  std::string row;
  int cursor_column = 1;     // on the default letter
  std::string default_key;   // the letter shown under the cursor
  std::vector<std::pair<char, std::string_view>> answers;  // key, catalogue name
  std::string_view default_unit;

  // The catalogue name a key chooses: a listed letter in either case, else
  // the default (Enter, Escape, digits, two-character keys).
  std::string_view UnitForKey(const std::string& key) const;
  // The key as the question lists it for that choice; one it does not list
  // took the default shown under the cursor.
  std::string TakenKey(std::string_view unit) const;
  // The row up to the answer under the cursor, without trailing blanks.
  std::string_view AskedRow() const;
};

// Gives the key that answers a question (a full screen waits for it).
class QuestionAnswerer {
 public:
  virtual std::string Answer(const UnitQuestion& question) = 0;

 protected:
  ~QuestionAnswerer() = default;
};

// Takes every question's default, as a headless run does.
class DefaultAnswers final : public QuestionAnswerer {
 public:
  std::string Answer(const UnitQuestion& question) override { return question.default_key; }
};

// The question for the name (in capitals); only for an ambiguous name.
UnitQuestion QuestionFor(std::string_view upper);

// Asks the question for the name and returns the catalogue name of the
// chosen unit; a name no question settles comes back as it is.
std::string AmbiguousUnitQuestion(std::string_view name, QuestionAnswerer& answerer);

}  // namespace parse
