/*
 * Turns the dialogue's outcomes into text: JSON objects, the rows of the screen, or one terse line
 * for a result. The writing methods append to two buffers, out_text_ for records and err_text_ for
 * questions and, outside JSON, refusals and reuse hints; Flush then moves them to the streams. A
 * JSON record is built strictly in order, from OpenObject through the fields to CloseObject.
 * Blocks of rows pass through small sinks that console::LayOut calls row by row.
 */
#include "dialogue/record_writer.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/cp437.h"
#include "dialogue/json_lines.h"
#include "dialogue/line_source.h"
#include "format/number_text.h"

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

// Where a scale's value stands in Result::scales.
std::size_t TemperatureIndex(char scale) {
  // Any other scale, including the 0 of none, gives Celsius's place, so callers test for a named
  // scale first.
  switch (scale) {
    case 'F': return 1;
    case 'K': return 2;
    case 'R': return 3;
    default: return 0;
  }
}

}  // namespace

void RecordWriter::CodesString(std::string_view codes) {
  // The conversion appends to a buffer that serves every call, so it is emptied first; escaping
  // comes after, as AppendJsonString takes UTF-8.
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

// Writes the rows straight into out_text_ as LayOut hands them over, without gathering them first.
// The comma goes before a row rather than after it, so a block without rows gives [].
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
  // LineSource numbers a stream's lines from 1 and leaves operands at 0, which write no field.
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
  if (form_ == Form::kTerse) return WriteTerse(r);
  if (!json_) {
    // The rows the screen shows above the result: the restated quantity and
    // target, or the temperature line as typed.
    switch (r.kind) {
      case Result::Kind::Conversion:
        base::AppendToUtf8(out_text_, r.quantity);
        out_text_ += '\n';
        base::AppendToUtf8(out_text_, r.target);
        out_text_ += '\n';
        break;
      case Result::Kind::Temperature:
        base::AppendToUtf8(out_text_, input.quantity);
        out_text_ += '\n';
        break;
      case Result::Kind::Dimensions: break;  // the report restates it
    }
    return PrintRows(out_text_, r.rows);
  }
  switch (r.kind) {
    case Result::Kind::Conversion:
      OpenObject("conversion");
      RecordFields(input);
      TextField("quantity", r.quantity);
      TextField("target", r.target);
      NumberField("value", r.value);
      NumberField("raw", r.raw);
      TextField("single", TrimBlanks(r.single));
      Field("exact");
      out_text_ += r.exact ? "true" : "false";
      // Written only when true, unlike "exact": a reader takes its absence as false.
      if (r.reciprocal) {
        Field("reciprocal");
        out_text_ += "true";
      }
      if (!r.mixed.empty()) {
        Field("mixed");
        out_text_ += '[';
        for (std::size_t i = 0; i < r.mixed.size(); ++i) {
          if (i > 0) out_text_ += ',';
          out_text_ += "{\"unit\":";
          CodesString(r.mixed[i].unit);
          out_text_ += ",\"value\":";
          AppendJsonNumber(out_text_, r.mixed[i].value);
          out_text_ += '}';
        }
        out_text_ += ']';
      }
      // A date marks a conversion at a rates file's rates; without one the three rate fields are
      // left out together.
      if (!r.rate_date.empty()) {
        TextField("rate_source", r.rate_source);
        TextField("rate_date", r.rate_date);
        Field("rate_old");
        out_text_ += r.rate_old ? "true" : "false";
      }
      break;
    case Result::Kind::Temperature: {
      OpenObject("temperature");
      RecordFields(input);
      TextField("quantity", r.quantity);
      NumberField("value", r.value);
      TextField("scale", std::string(1, r.scale));
      // For 350 F to C this gives target_scale "C" and, from index 0, the same number as the
      // celsius field below.
      if (r.target_scale) {
        TextField("target_scale", std::string(1, r.target_scale));
        NumberField("target_value", r.scales[TemperatureIndex(r.target_scale)]);
      }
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
      // Zero exponents are skipped, so the comma hangs on the first pair written, not on d:
      // exponents 0, 1, -2 and then zeros give two pairs and one comma.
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

void RecordWriter::PrintRefusal(const RecordInput& input, const Block& rows) {
  class Named final : public console::RowSink {
   public:
    Named(std::string& to, std::string prefix) : to_(to), prefix_(std::move(prefix)) {}
    // The first row follows the name without the blanks it stands in from
    // the screen's edge.
    void Row(std::string_view codes) override {
      // The prefix is emptied once used, which also marks the first row as done. With no prefix
      // from the start, that row keeps its blanks.
      if (!prefix_.empty()) {
        to_ += prefix_;
        prefix_.clear();
        // A row of blanks alone gives npos, which min cuts to the row's length; remove_prefix may
        // not go beyond it.
        codes.remove_prefix(std::min(codes.find_first_not_of(' '), codes.size()));
      }
      base::AppendToUtf8(to_, codes);
      to_ += '\n';
    }

   private:
    std::string& to_;
    std::string prefix_;
  };
  Named named(err_text_, input.Prefix());
  console::LayOut(rows, named);
}

void RecordWriter::Write(const RecordInput& input, const Refusal& refusal) {
  if (!json_) {
    // A result made before its fault is shown as the screen shows it: its
    // echo rows and RESULT row on standard output, then the trap's rows.
    if (refusal.value && form_ == Form::kRows) {
      for (const std::string* text : {&refusal.quantity, &refusal.target}) {
        base::AppendToUtf8(out_text_, *text);
        out_text_ += '\n';
      }
      PrintRows(out_text_, refusal.result_rows);
    }
    return PrintRefusal(input, refusal.rows);
  }
  OpenRefusal(input, KindName(refusal.kind));
  if (refusal.value) {
    TextField("quantity", refusal.quantity);
    TextField("target", refusal.target);
    NumberField("value", *refusal.value);
    // A copy, since the refusal is const and the rows grow: the lead-in is added and the trap's
    // first row goes on from it, so the array reads as the screen does.
    Block rows = refusal.result_rows;
    RowsField("rows", rows.Text("     or:  ").Append(refusal.rows));
  } else {
    RowsField("rows", refusal.rows);
  }
  if (!refusal.suggestions.empty()) RowsField("suggestions", refusal.suggestions);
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

namespace {

// A number as scripts read it: the point that ends a whole number goes, and
// the exponent is written with E.
std::string TerseNumber(std::string_view cleaned) {
  // The point goes when nothing or a D follows it: "350." gives "350" and "1.D+20" gives "1E+20",
  // while "2.5D-07" keeps its point as "2.5E-07".
  std::string number;
  for (std::size_t i = 0; i < cleaned.size(); ++i) {
    const char c = cleaned[i];
    const bool point_ends = c == '.' && (i + 1 == cleaned.size() || cleaned[i + 1] == 'D');
    if (point_ends) continue;
    number += c == 'D' ? 'E' : c;
  }
  return number;
}

// A part of a mixed result: its size, the sign once in front.
std::string TerseMixedNumber(double value, bool sign) {
  std::string number = TerseNumber(TrimBlanks(format::NumberToText(std::fabs(value))));
  // The zero has to go in before the sign, while the point is still in front: .5 with a sign
  // becomes "-0.5".
  if (number.starts_with('.')) number.insert(0, "0");
  return sign ? "-" + number : number;
}

// A temperature to the four decimals its rows show, without trailing zeros.
std::string TerseDegrees(double value) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%.4f", value);
  std::string number(text, static_cast<std::size_t>(std::max(length, 0)));
  // Zeros are cut only behind a point, so 350.0000 becomes 350 and not 35, and 0.5000 becomes 0.5.
  // An infinity has no point and stays as printed.
  if (number.find('.') != std::string::npos) {
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.') number.pop_back();
  }
  // A value such as -0.00001 prints as -0.0000, which the cut above leaves as -0.
  if (number == "-0") number = "0";
  return number;
}

// The rows after the first, joined by blanks: the words of a report.
class ReportWords final : public console::RowSink {
 public:
  void Row(std::string_view codes) override {
    if (first_) {
      first_ = false;
      return;
    }
    if (!words.empty()) words += ' ';
    words.append(codes);
  }
  std::string words;

 private:
  bool first_ = true;
};

}  // namespace

void RecordWriter::WriteTerse(const Result& r) {
  switch (r.kind) {
    case Result::Kind::Conversion:
      if (!r.mixed.empty()) {
        // Each unit with its number, as the RESULT row gives them.
        for (std::size_t i = 0; i < r.mixed.size(); ++i) {
          if (i > 0) out_text_ += ' ';
          // The sign comes from the whole quantity, since the first part may be zero: parts 0 and
          // -6 of a negative whole are written as -0 and 6.
          out_text_ += TerseMixedNumber(r.mixed[i].value, i == 0 && r.value < 0);
          out_text_ += ' ';
          base::AppendToUtf8(out_text_, r.mixed[i].unit);
        }
        break;
      }
      out_text_ += TerseNumber(r.cleaned);
      out_text_ += ' ';
      base::AppendToUtf8(out_text_, r.target);
      break;
    case Result::Kind::Temperature: {
      static constexpr const char* kUnits[] = {" °C", " °F", " K", " °R"};
      for (std::size_t i = 0; i < r.scales.size(); ++i) {
        // A script that named its target scale gets that one value.
        if (r.target_scale && i != TemperatureIndex(r.target_scale)) continue;
        // With a scale named, i may be above 0 at the first value written, so the separator
        // belongs to the list of four alone.
        if (i > 0 && !r.target_scale) out_text_ += ", ";
        out_text_ += TerseDegrees(r.scales[i]);
        out_text_ += kUnits[i];
      }
      break;
    }
    case Result::Kind::Dimensions: {
      ReportWords report;
      console::LayOut(r.rows, report);
      base::AppendToUtf8(out_text_, report.words);
      break;
    }
  }
  out_text_ += '\n';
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

// Goes to the error text in JSON too; there RecordFields also puts an input's questions into its
// record.
void RecordWriter::Write(const Question& question) {
  base::AppendToUtf8(err_text_, question.row);
  err_text_ += '\n';
}

// Keeps the two streams in order: the first held_ bytes of output go ahead of the error text and
// the rest after it. With 100 bytes waiting and held_ at 60, 60 go out, then the errors, then 40.
// held_ must not exceed the length of out_text_, as WriteOut takes that many bytes from its front.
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
  // After a failure nothing more is written, so the message kept is that of the first one.
  if (count == 0 || write_failure_) return;
  // Cleared so that an error left by an earlier call is not taken for this write's.
  errno = 0;
  out_.write(out_text_.data(), static_cast<std::streamsize>(count));
  // A buffered stream may meet the error only when flushed, so the state is tested after this.
  out_.flush();
  out_text_.erase(0, count);
  // held_ counts from the front of out_text_ and shrinks with it; the test keeps the unsigned
  // difference from wrapping when count is larger.
  held_ = held_ > count ? held_ - count : 0;
  // A stream can fail without setting errno, hence the fixed text.
  if (!out_) write_failure_ = errno != 0 ? std::strerror(errno) : "write failed";
}

}  // namespace dialogue
