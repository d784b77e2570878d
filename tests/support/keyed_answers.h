#pragma once
// Answers the parser's questions with the keys given, in order; a question
// past them takes Enter, which chooses its default.
#include <string>
#include <string_view>
#include <vector>

#include "parse/question.h"

namespace testing_parse {

class KeyedAnswers final : public parse::QuestionAnswerer {
 public:
  explicit KeyedAnswers(std::string_view keys = {}) {
    for (char c : keys) keys_.emplace_back(1, c);
  }
  std::string Answer(const parse::UnitQuestion& question) override {
    asked.push_back(question);
    if (next_ == keys_.size()) return "\r";
    return keys_[next_++];
  }
  void Press(std::string key) { keys_.push_back(std::move(key)); }
  bool Empty() const { return next_ == keys_.size(); }
  std::vector<parse::UnitQuestion> asked;

 private:
  std::vector<std::string> keys_;
  std::size_t next_ = 0;
};

}  // namespace testing_parse
