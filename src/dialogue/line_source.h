#pragma once
// Where the shell's lines come from: the operands or a stream.
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dialogue {

class LineSource {
 public:
  struct Line {
    std::string text;
    long number = 0;  // in the stream; 0 for an operand
  };
  virtual ~LineSource() = default;
  // The next line, or nothing at the end; it stays until the next call.
  virtual const Line* Next() = 0;
  // The next line, left to be taken.
  virtual const Line* Peek() = 0;
  // The system's message when the input failed rather than ended.
  virtual std::optional<std::string> Failure() const { return std::nullopt; }
  // Whether taking the next line may wait for input to come.
  virtual bool MayWait() const { return false; }
};

class OperandSource final : public LineSource {
 public:
  explicit OperandSource(std::vector<std::string> operands);
  const Line* Next() override { return next_ < lines_.size() ? &lines_[next_++] : nullptr; }
  const Line* Peek() override { return next_ < lines_.size() ? &lines_[next_] : nullptr; }

 private:
  std::vector<Line> lines_;
  std::size_t next_ = 0;
};

// The lines of a stream; blank and # lines skipped, CRLF taken as LF.
class StreamSource final : public LineSource {
 public:
  explicit StreamSource(std::istream& in) : in_(in) {}

  const Line* Next() override {
    const Line* line = Peek();
    peeked_ = false;
    return line;
  }
  const Line* Peek() override;
  std::optional<std::string> Failure() const override { return failure_; }
  // Nothing buffered and nothing the system says is there: a read may wait.
  bool MayWait() const override { return !peeked_ && in_.rdbuf()->in_avail() <= 0; }

 private:
  std::istream& in_;
  long number_ = 0;
  Line next_;
  bool peeked_ = false;
  std::optional<std::string> failure_;
};

// Blanks and tabs taken off both ends.
std::string_view TrimBlanks(std::string_view text);

}  // namespace dialogue
