#pragma once
// The shell's writers: each outcome as rows of text or as one JSON object,
// held until it is time to write them, standard output and standard error
// kept in order.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/block_rows.h"
#include "dialogue/outcome.h"

namespace dialogue {

// What a record says of its input.
struct RecordInput {
  long line = 0;                            // in the stream; 0 for an operand
  std::string quantity;                     // as typed (screen codes)
  std::optional<std::string> target;        // as typed (screen codes)
  std::vector<Question> questions;          // asked while it was read

  // What a message about the record begins with: the program's name, and
  // in a batch the line.
  std::string Prefix() const {
    return line > 0 ? "kalidor: line " + std::to_string(line) + ": " : "kalidor: ";
  }
};

class RecordWriter {
 public:
  enum class Form {
    kRows,   // what the screen shows: the echo rows, then the result's rows
    kJson,   // one JSON object a record
    kTerse,  // the value and the target's name alone, one line a record
  };
  RecordWriter(Form form, std::ostream& out, std::ostream& err)
      : form_(form), json_(form == Form::kJson), out_(out), err_(err) {}

  void Write(const RecordInput& input, const Result& result);
  void Write(const RecordInput& input, const Refusal& refusal);
  // A refusal the shell makes itself: its rows are messages.
  void Refuse(const RecordInput& input, std::string_view kind, const std::string& message);
  void Write(const HelpPage& page);
  void Write(const Note& note);
  // A question's row, in the text form (JSON gives it with its record).
  void Write(const Question& question);

  // What waits for standard output is marked as given by earlier lines.
  void Hold() { held_ = out_text_.size(); }
  std::size_t Waiting() const { return out_text_.size(); }
  bool MessagesWaiting() const { return !err_text_.empty(); }
  // Writes what is waiting, what earlier lines gave before this line's
  // messages; a failed write is kept as the failure.
  void Flush();
  // Writes what earlier lines gave, as if written then.
  void FlushHeld() { WriteOut(held_); }
  const std::optional<std::string>& Failure() const { return write_failure_; }

 private:
  void OpenRefusal(const RecordInput& input, std::string_view kind);
  void OpenObject(const char* type);
  void Field(const char* name) {
    out_text_ += ",\"";
    out_text_ += name;
    out_text_ += "\":";
  }
  // Screen codes as a JSON string, by way of the one UTF-8 text kept for it.
  void CodesString(std::string_view codes);
  void TextField(const char* name, std::string_view codes) {
    Field(name);
    CodesString(codes);
  }
  void NumberField(const char* name, double value);
  void RowsField(const char* name, const Rows& rows);
  void RowsField(const char* name, const Block& rows);
  // The block's rows in UTF-8, each with its line end.
  void PrintRows(std::string& to, const Block& rows);
  void RecordFields(const RecordInput& input);
  void CloseObject() { out_text_ += "}\n"; }
  // Writes the first `count` characters waiting for standard output.
  void WriteOut(std::size_t count);

  void WriteTerse(const Result& result);
  // A refusal's rows on standard error, the first named by its line.
  void PrintRefusal(const RecordInput& input, const Block& rows);

  Form form_;
  bool json_;
  std::ostream& out_;
  std::ostream& err_;
  std::string out_text_, err_text_;  // what is waiting to be written
  std::size_t held_ = 0;             // of out_text_, what earlier lines gave
  std::string utf8_;                 // a text on its way into out_text_
  std::optional<std::string> write_failure_;
};

}  // namespace dialogue
