#include "dialogue/record_writer.h"

#include <cerrno>
#include <cstring>

#include "base/cp437.h"
#include "dialogue/json_lines.h"
#include "dialogue/line_source.h"

namespace dialogue {
namespace {

void PrintRowTexts(std::string& to, const Rows& rows) {
  for (const std::string& row : rows) {
    base::AppendToUtf8(to, row);
    to += '\n';
  }
}

// The rows as lines of UTF-8 text.
class TextRows final : public console::RowSink {
 public:
  explicit TextRows(std::string& to) : to_(to) {}
  void Row(std::string_view codes) override {
    base::AppendToUtf8(to_, codes);
    to_ += '\n';
  }

 private:
  std::string& to_;
};

}  // namespace

void RecordWriter::CodesString(std::string_view codes) {
  utf8_.clear();
  base::AppendToUtf8(utf8_, codes);
  AppendJsonString(out_text_, utf8_);
}

void RecordWriter::NumberField(const char* name, double value) {
  Field(name);
  AppendJsonNumber(out_text_, value);
}

void RecordWriter::OpenObject(const char* type) {
  out_text_ += "{\"type\":\"";
  out_text_ += type;
  out_text_ += '"';
}

void RecordWriter::PrintRows(std::string& to, const Block& rows) {
  TextRows text(to);
  console::LayOut(rows, text);
}

void RecordWriter::RowsField(const char* name, const Block& rows) {
  // The rows as JSON strings, parted by commas.
  class JsonRows final : public console::RowSink {
   public:
    explicit JsonRows(RecordWriter& writer) : writer_(writer) {}
    void Row(std::string_view codes) override {
      if (!first_) writer_.out_text_ += ',';
      first_ = false;
      writer_.CodesString(codes);
    }

   private:
    RecordWriter& writer_;
    bool first_ = true;
  };
  Field(name);
  out_text_ += '[';
  JsonRows json(*this);
  console::LayOut(rows, json);
  out_text_ += ']';
}

void RecordWriter::RowsField(const char* name, const Rows& rows) {
  Field(name);
  out_text_ += '[';
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) out_text_ += ',';
    CodesString(rows[i]);
  }
  out_text_ += ']';
}

void RecordWriter::RecordFields(const RecordInput& input) {
  if (input.line > 0) {
    Field("line");
    out_text_ += std::to_string(input.line);
  }
  TextField("input", input.quantity);
  if (input.target) TextField("input_target", *input.target);
  if (input.questions.empty()) return;
  Field("questions");
  out_text_ += '[';
  for (std::size_t i = 0; i < input.questions.size(); ++i) {
    const Question& q = input.questions[i];
    if (i > 0) out_text_ += ',';
    out_text_ += "{\"row\":";
    CodesString(q.row);
    out_text_ += ",\"key\":";
    CodesString(q.key);
    out_text_ += ",\"unit\":";
    CodesString(q.unit);
    out_text_ += '}';
  }
  out_text_ += ']';
}

void RecordWriter::Write(const RecordInput& input, const Result& r) {
  if (!json_) return PrintRows(out_text_, r.rows);
  switch (r.kind) {
    case Result::Kind::Conversion:
      OpenObject("conversion");
      RecordFields(input);
      TextField("quantity", r.quantity);
      TextField("target", r.target);
      NumberField("value", r.value);
      TextField("single", TrimBlanks(r.single));
      Field("exact");
      out_text_ += r.exact ? "true" : "false";
      break;
    case Result::Kind::Temperature: {
      OpenObject("temperature");
      RecordFields(input);
      TextField("quantity", r.quantity);
      NumberField("value", r.value);
      TextField("scale", std::string(1, r.scale));
      static constexpr const char* kScales[] = {"celsius", "fahrenheit", "kelvin", "rankine"};
      for (std::size_t i = 0; i < r.scales.size(); ++i) NumberField(kScales[i], r.scales[i]);
      break;
    }
    case Result::Kind::Dimensions: {
      OpenObject("dimensions");
      RecordFields(input);
      TextField("quantity", r.quantity);
      Field("dimensions");
      out_text_ += '{';
      bool first = true;
      for (std::size_t d = 0; d < r.exponents.size(); ++d) {
        if (r.exponents[d] == 0) continue;
        if (!first) out_text_ += ',';
        first = false;
        AppendJsonString(out_text_, r.dimension_names[d]);
        out_text_ += ':';
        out_text_ += std::to_string(r.exponents[d]);
      }
      out_text_ += '}';
      break;
    }
  }
  RowsField("rows", r.rows);
  CloseObject();
}

void RecordWriter::Write(const RecordInput& input, const Refusal& refusal) {
  if (!json_) return PrintRows(err_text_, refusal.rows);
  OpenRefusal(input, KindName(refusal.kind));
  RowsField("rows", refusal.rows);
  CloseObject();
}

void RecordWriter::Refuse(const RecordInput& input, std::string_view kind,
                          const std::string& message) {
  if (!json_) {
    err_text_ += "kalidor: " + message + '\n';
    return;
  }
  OpenRefusal(input, kind);
  RowsField("rows", Rows{message});
  CloseObject();
}

void RecordWriter::OpenRefusal(const RecordInput& input, std::string_view kind) {
  OpenObject("refusal");
  RecordFields(input);
  TextField("kind", kind);
}

void RecordWriter::Write(const HelpPage& page) {
  if (!json_) return PrintRowTexts(out_text_, page.rows);
  OpenObject("help");
  Field("page");
  out_text_ += std::to_string(page.page);
  Field("subject");
  out_text_ += std::to_string(page.subject);
  RowsField("rows", page.rows);
  CloseObject();
}

void RecordWriter::Write(const Note& note) {
  const bool reuse = note.kind == Note::Kind::Reuse;
  // A rate reminder answers what was asked; a reuse command's hint is
  // about the screen.
  if (!json_) return PrintRows(reuse ? err_text_ : out_text_, note.rows);
  OpenObject("note");
  TextField("kind", reuse ? "reuse" : "rate");
  RowsField("rows", note.rows);
  CloseObject();
}

void RecordWriter::Write(const Question& question) {
  base::AppendToUtf8(err_text_, question.row);
  err_text_ += '\n';
}

void RecordWriter::Flush() {
  if (!err_text_.empty()) {
    WriteOut(held_);
    err_.write(err_text_.data(), static_cast<std::streamsize>(err_text_.size()));
    err_.flush();
    err_text_.clear();
  }
  WriteOut(out_text_.size());
}

void RecordWriter::WriteOut(std::size_t count) {
  if (count == 0 || write_failure_) return;
  errno = 0;
  out_.write(out_text_.data(), static_cast<std::streamsize>(count));
  out_.flush();
  out_text_.erase(0, count);
  held_ = held_ > count ? held_ - count : 0;
  if (!out_) write_failure_ = errno != 0 ? std::strerror(errno) : "write failed";
}

}  // namespace dialogue
