#include "dialogue/cli.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "base/cp437.h"
#include "console/screen.h"
#include "console/terminal.h"
#include "base/text_case.h"
#include "convert/exchange_rate.h"
#include "dialogue/json_lines.h"
#include "dialogue/outcome.h"
#include "dialogue/program.h"
#include "parse/everyday_forms.h"

namespace dialogue {
namespace {

// The typed characters of a line, into keys: a tab is a blank, UTF-8 text
// becomes the codes that typing it at the screen gives, other bytes stay as
// they are.
void KeysOf(std::string_view line, std::string& keys) {
  keys.assign(line);
  if (base::PrintableAsciiPrefix(line) == line.size()) return;  // most lines
  std::replace(keys.begin(), keys.end(), '\t', ' ');
  if (std::all_of(keys.begin(), keys.end(), [](char c) { return (c & 0x80) == 0; })) return;
  for (std::size_t i = 0; i < keys.size();) {
    base::cp437_detail::Utf8Step step = base::cp437_detail::NextCodePoint(keys, i);
    if (step.length == 0) return;  // no UTF-8: the bytes as they are
    i += step.length;
  }
  keys = base::TypedCodesOf(keys);
}

// Why a line cannot be typed as it stands, or nothing. Control keys would
// edit the line or end the program instead of being part of it.
std::optional<std::string> LineProblem(std::string_view line) {
  if (line.size() > console::kMaxLineLength)
    return "longer than " + std::to_string(console::kMaxLineLength) + " characters";
  // Printable ASCII holds no control character.
  for (std::size_t i = base::PrintableAsciiPrefix(line); i < line.size(); ++i) {
    auto b = static_cast<unsigned char>(line[i]);
    if ((b < 32 && b != '\t') || b == 127) return "holds a control character";
  }
  return std::nullopt;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Begins with a letter or an underscore, as a unit text does and a quantity
// or a command of the CONVERT WHAT? line mostly does not.
bool BeginsLikeUnits(std::string_view line) {
  line = TrimBlanks(line);
  if (line.empty()) return false;
  char c = base::UpperCase(line[0]);
  return (c >= 'A' && c <= 'Z') || c == '_';
}

// Where the lines come from: the operands or a stream.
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
  explicit OperandSource(std::vector<std::string> operands) {
    for (std::string& o : operands) lines_.push_back({std::move(o), 0});
  }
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
  // Read into the one line kept, whose storage serves every line.
  const Line* Peek() override {
    if (peeked_) return &next_;
    std::string& text = next_.text;
    for (;;) {
      errno = 0;
      if (!std::getline(in_, text)) break;
      ++number_;
      if (!text.empty() && text.back() == '\r') text.pop_back();
      if (TrimBlanks(text).empty() || text[0] == '#') continue;
      next_.number = number_;
      peeked_ = true;
      return &next_;
    }
    // A stream reports a failed read as its end: only errno tells them apart.
    if (errno != 0 && !failure_) failure_ = std::strerror(errno);
    return nullptr;
  }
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

// Why the run stops early.
struct StopRun {};

// The record in progress: one quantity with its target.
struct Current {
  bool open = false;
  long line = 0;
  long target_line = 0;                // of a target on a line of its own
  std::string quantity;               // as typed (screen codes)
  std::optional<std::string> target;  // as typed, once typed
  std::optional<std::string> pending; // the record's own target, not yet typed
  bool split = false;                 // a QUANTITY to TARGET record
  bool refused = false;
  bool done = false;                  // its result or refusal has come
  bool shown = false;                 // a result, note or help page came of it
  std::vector<Question> questions;
};

// One run of the program on a terminal that types lines and is told what
// the dialogue did.
class Headless final : public console::Terminal, public OutcomeObserver {
 public:
  // The one-shot form gives its TARGET beside the source's one line.
  Headless(const CommandLine& command, LineSource& source, std::optional<std::string> target,
           std::ostream& out, std::ostream& err)
      : command_(command), source_(source), out_(out), err_(err), given_target_(std::move(target)),
        program_(console_, command.rate.value_or(""), this) {
    program_.Strict(command.strict);
    program_.SplitLines(false);  // the records are split here, before they are typed
  }

  int Run() {
    try {
      program_.Run();
    } catch (const console::InputEnded&) {
    } catch (const StopRun&) {
    }
    if (status_ == kUsageError) return status_;
    if (!write_failure_) CloseRecord();
    if (status_ == kUsageError) return status_;
    if (!write_failure_ && !exited_) {
      if (auto failure = source_.Failure()) {
        WriteOut(held_);  // what earlier lines gave, as if written then
        err_ << "kalidor: standard input: " << *failure << '\n';
        return kInputOutputError;
      }
    }
    if (!write_failure_) Flush();
    if (write_failure_) {
      err_ << "kalidor: standard output: " << *write_failure_ << '\n';
      return kInputOutputError;
    }
    if (refused_) return kRefused;
    if (command_.mode == CommandLine::Mode::OneShot && !anything_shown_ && !exited_)
      return Usage("this QUANTITY shows nothing without a screen");
    return kConverted;
  }

  // The terminal.
  void Present(const console::Screen&) override {}
  std::string WaitKey(const console::Screen& screen) override;
  std::string_view TypedAhead() override {
    return typing_ ? std::string_view(keys_).substr(next_key_) : std::string_view();
  }
  void TakeTyped(std::size_t count) override { next_key_ += count; }

  // The observer.
  void Reading(console::Prompt prompt) override;
  void Awaiting(const KeyWait& wait) override { wait_ = wait; }
  void Reported(const Outcome& outcome) override;

 private:
  bool Batch() const { return command_.mode == CommandLine::Mode::Batch; }
  // How messages name the line: by its number in a batch, else the operand.
  std::string Where(long line) const {
    if (Batch()) return "line " + std::to_string(line);
    return current_.target ? "TARGET" : "QUANTITY";
  }
  long TargetLine() const { return current_.target_line ? current_.target_line : current_.line; }
  void Type(std::string_view keys) {
    keys_.assign(keys);
    next_key_ = 0;
    typing_ = true;
  }
  void ReadQuantity();
  void ReadTarget();
  void TakeRefusedTarget();
  void CloseRecord();
  // A refusal that the headless run makes itself.
  void RefuseHere(const std::string& kind, const std::string& message);
  int Usage(const std::string& problem);

  void Emit(const Result& result);
  void Emit(const Refusal& refusal);
  void EmitRefusal(const std::string& kind, const Rows& rows, bool as_message);
  void Emit(const HelpPage& page);
  void Emit(const Note& note);
  void OpenObject(const char* type);
  void Field(const char* name) {
    out_text_ += ",\"";
    out_text_ += name;
    out_text_ += "\":";
  }
  // Screen codes as a JSON string, by way of the one UTF-8 text kept for it.
  void CodesString(std::string_view codes) {
    utf8_.clear();
    base::AppendToUtf8(utf8_, codes);
    AppendJsonString(out_text_, utf8_);
  }
  void TextField(const char* name, std::string_view codes) {
    Field(name);
    CodesString(codes);
  }
  void NumberField(const char* name, double value) {
    Field(name);
    AppendJsonNumber(out_text_, value);
  }
  void RowsField(const char* name, const Rows& rows);
  void RecordFields();
  void CloseObject() { out_text_ += "}\n"; }
  static void PrintRows(std::string& to, const Rows& rows) {
    for (const std::string& row : rows) {
      base::AppendToUtf8(to, row);
      to += '\n';
    }
  }
  // Writes what is waiting, what earlier lines gave before this line's
  // messages; a failed write ends the run.
  void Flush();
  // Writes the first `count` characters waiting for standard output.
  void WriteOut(std::size_t count);

  const CommandLine& command_;
  LineSource& source_;
  std::ostream& out_;
  std::ostream& err_;
  std::optional<std::string> given_target_;
  console::Screen screen_;
  console::Console console_{screen_, *this};
  Program program_;

  std::string keys_;  // the line being typed
  std::size_t next_key_ = 0;
  bool typing_ = false;
  std::optional<KeyWait> wait_;  // the key wait the dialogue has announced
  bool page_goes_on_ = false;    // the help page shown has a next page to show
  console::Prompt reading_ = console::Prompt::kOther;

  Current current_;
  std::string out_text_, err_text_;  // what is waiting to be written
  std::size_t held_ = 0;             // of out_text_, what earlier lines gave
  std::string utf8_;                 // a text on its way into out_text_
  std::optional<std::string> write_failure_;
  bool refused_ = false;
  bool exited_ = false;
  bool anything_shown_ = false;
  int status_ = kConverted;
};

std::string Headless::WaitKey(const console::Screen&) {
  if (typing_) {
    if (next_key_ < keys_.size()) return std::string(1, keys_[next_key_++]);
    typing_ = false;
    return std::string(1, console::key::kEnter);
  }
  // Every other wait is answered from what the dialogue said it asks for.
  std::optional<KeyWait> wait = std::move(wait_);
  wait_.reset();
  if (!wait) {
    RefuseHere("stuck", Where(current_.line) + ": the dialogue waits for a key it did not ask");
    throw StopRun();
  }
  switch (wait->kind) {
    case KeyWait::Kind::Question: return wait->default_key;
    case KeyWait::Kind::HelpPage:
      // All the pages of the subject asked for, then back to the dialogue.
      if (page_goes_on_) return std::string(1, console::key::kEnter);
      return std::string(1, console::key::kEscape);
    case KeyWait::Kind::Restart: break;
  }
  return std::string(1, console::key::kEnter);
}

// Output waits while more input is at hand, so that a file of lines is
// converted in few writes. Before a read that may wait, and with messages
// for standard error, it is written: a program that feeds one line at a
// time has each answer first, and the two streams stay in order.
constexpr std::size_t kHeldMost = 1 << 16;

void Headless::Reading(console::Prompt prompt) {
  reading_ = prompt;
  if (source_.MayWait() || !err_text_.empty() || out_text_.size() >= kHeldMost)
    Flush();
  else
    held_ = out_text_.size();
  if (write_failure_) throw StopRun();
  if (prompt == console::Prompt::kConvertTo)
    ReadTarget();
  else
    ReadQuantity();
}

void Headless::ReadQuantity() {
  CloseRecord();
  if (status_ == kUsageError) throw StopRun();
  for (;;) {
    const LineSource::Line* line = source_.Next();
    if (!line) throw console::InputEnded();
    current_ = Current{};
    current_.open = true;
    current_.line = line->number;
    std::string_view text = line->text;
    std::optional<Record> record;
    if (given_target_) {
      current_.pending = std::move(given_target_);
      given_target_.reset();
    } else if (!command_.strict && (record = SplitRecord(text))) {
      text = record->quantity;
      current_.pending = std::move(record->target);
      current_.split = true;
    }
    if (auto problem = LineProblem(text)) {
      current_.quantity = text;
      RefuseHere("untypeable", Where(current_.line) + ": " + *problem + "; not converted");
      CloseRecord();
      continue;
    }
    KeysOf(text, current_.quantity);
    Type(current_.quantity);
    return;
  }
}

void Headless::ReadTarget() {
  // The record was refused at this prompt (a numeric or sign prefix), or
  // its own target is used up: the next line is not this record's.
  if (!current_.open || current_.done) throw LeaveInput();
  std::optional<std::string> pending = std::move(current_.pending);
  current_.pending.reset();
  std::string_view text;
  if (pending) {
    text = *pending;
  } else if (current_.split || !Batch()) {
    if (current_.target) {
      // After a note, a help page or a cleared screen at CONVERT TO? the
      // record has no more target to give.
      if (!current_.shown) RefuseHere("unfinished", Where(current_.line) +
                                      ": CONVERT TO? asks again; not converted");
      CloseRecord();
      throw LeaveInput();
    }
    if (!Batch()) {
      Usage("this QUANTITY needs a TARGET");
      throw StopRun();
    }
  } else if (const LineSource::Line* line = source_.Next()) {
    text = line->text;
    current_.target_line = line->number;
  } else {
    current_.target = "";
    RefuseHere("no-target", "the input ended where CONVERT TO? asks for a target");
    throw console::InputEnded();
  }
  if (auto problem = LineProblem(text)) {
    current_.target = std::string(text);
    RefuseHere("untypeable", Where(TargetLine()) + ": " + *problem + "; not converted");
    CloseRecord();
    throw LeaveInput();
  }
  KeysOf(text, current_.target.emplace());
  // The field read would ask again for a line with more after its field.
  if (!console::ExtractField(*current_.target)) {
    RefuseHere("field", Where(TargetLine()) + ": the target is more than one field (a comma?)");
    CloseRecord();
    throw LeaveInput();
  }
  Type(*current_.target);
}

// A quantity refused at CONVERT WHAT? in the line-per-prompt form takes the
// line meant as its target with it, so that the lines after it keep their
// meaning: the next line is its target when it reads as units.
void Headless::TakeRefusedTarget() {
  if (!Batch() || current_.split || current_.target || reading_ != console::Prompt::kConvertWhat)
    return;
  if (TrimBlanks(current_.quantity).starts_with('?')) return;  // a report takes none
  const LineSource::Line* next = source_.Peek();
  if (!next || !BeginsLikeUnits(next->text) || (!command_.strict && SplitRecord(next->text)))
    return;
  KeysOf(source_.Next()->text, current_.target.emplace());
}

void Headless::Reported(const Outcome& outcome) {
  std::visit(
      [this](const auto& o) {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, Result>) {
          current_.shown = current_.done = true;
          Emit(o);
        } else if constexpr (std::is_same_v<T, Refusal>) {
          TakeRefusedTarget();
          Emit(o);
          current_.done = true;
        } else if constexpr (std::is_same_v<T, Question>) {
          if (command_.json) {
            current_.questions.push_back(o);
          } else {
            base::AppendToUtf8(err_text_, o.row);
            err_text_ += '\n';
          }
        } else if constexpr (std::is_same_v<T, HelpPage>) {
          current_.shown = true;
          page_goes_on_ = !o.last_of_subject;
          Emit(o);
        } else if constexpr (std::is_same_v<T, Note>) {
          current_.shown = true;
          Emit(o);
        } else if constexpr (std::is_same_v<T, RunEnd>) {
          if (o.exit_command) {
            exited_ = true;
            // An exit typed at CONVERT TO? leaves its quantity unconverted.
            if (current_.open && !current_.done && current_.target)
              RefuseHere("exit", Where(current_.line) +
                                     ": the exit command ended the run before a result");
          }
        }
      },
      outcome);
}

// A record that ends with nothing to show for it: its target was never
// used, or it ended without a result.
void Headless::CloseRecord() {
  if (!current_.open) return;
  current_.open = false;
  if (current_.shown) anything_shown_ = true;
  if (current_.pending && !current_.refused && !exited_) {
    if (!Batch() && !current_.split)
      Usage("this QUANTITY takes no TARGET");
    else
      RefuseHere("no-target-wanted", Where(current_.line) + ": this QUANTITY takes no TARGET");
  }
}

void Headless::RefuseHere(const std::string& kind, const std::string& message) {
  EmitRefusal(kind, Rows{message}, true);
}

int Headless::Usage(const std::string& problem) {
  Flush();
  err_ << "kalidor: " << problem << '\n' << UsageText();
  status_ = kUsageError;
  return status_;
}

void Headless::OpenObject(const char* type) {
  out_text_ += "{\"type\":\"";
  out_text_ += type;
  out_text_ += '"';
}

void Headless::RowsField(const char* name, const Rows& rows) {
  Field(name);
  out_text_ += '[';
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) out_text_ += ',';
    CodesString(rows[i]);
  }
  out_text_ += ']';
}

// What every record says of its input.
void Headless::RecordFields() {
  if (current_.line > 0) {
    Field("line");
    out_text_ += std::to_string(current_.line);
  }
  TextField("input", current_.quantity);
  // A record's own target is its, typed or not (its quantity was refused).
  if (current_.target)
    TextField("input_target", *current_.target);
  else if (current_.pending) {
    std::string keys;
    KeysOf(*current_.pending, keys);
    TextField("input_target", keys);
  }
  if (!current_.questions.empty()) {
    Field("questions");
    out_text_ += '[';
    for (std::size_t i = 0; i < current_.questions.size(); ++i) {
      const Question& q = current_.questions[i];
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
    current_.questions.clear();
  }
}

void Headless::Emit(const Result& r) {
  if (!command_.json) {
    PrintRows(out_text_, r.rows);
    return;
  }
  switch (r.kind) {
    case Result::Kind::Conversion:
      OpenObject("conversion");
      RecordFields();
      TextField("quantity", r.quantity);
      TextField("target", r.target);
      NumberField("value", r.value);
      TextField("single", TrimBlanks(r.single));
      Field("exact");
      out_text_ += r.exact ? "true" : "false";
      break;
    case Result::Kind::Temperature: {
      OpenObject("temperature");
      RecordFields();
      TextField("quantity", r.quantity);
      NumberField("value", r.value);
      TextField("scale", std::string(1, r.scale));
      static constexpr const char* kScales[] = {"celsius", "fahrenheit", "kelvin", "rankine"};
      for (std::size_t i = 0; i < r.scales.size(); ++i) NumberField(kScales[i], r.scales[i]);
      break;
    }
    case Result::Kind::Dimensions:
      OpenObject("dimensions");
      RecordFields();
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
  RowsField("rows", r.rows);
  CloseObject();
}

void Headless::Emit(const Refusal& refusal) {
  EmitRefusal(KindName(refusal.kind), refusal.rows, false);
}

void Headless::EmitRefusal(const std::string& kind, const Rows& rows, bool as_message) {
  refused_ = true;
  current_.refused = true;
  if (!command_.json) {
    if (as_message)
      for (const std::string& row : rows) err_text_ += "kalidor: " + row + '\n';
    else
      PrintRows(err_text_, rows);
    return;
  }
  OpenObject("refusal");
  RecordFields();
  TextField("kind", kind);
  RowsField("rows", rows);
  CloseObject();
}

void Headless::Emit(const HelpPage& page) {
  if (!command_.json) {
    PrintRows(out_text_, page.rows);
    return;
  }
  OpenObject("help");
  Field("page");
  out_text_ += std::to_string(page.page);
  Field("subject");
  out_text_ += std::to_string(page.subject);
  RowsField("rows", page.rows);
  CloseObject();
}

void Headless::Emit(const Note& note) {
  bool reuse = note.kind == Note::Kind::Reuse;
  if (!command_.json) {
    // A rate reminder answers what was asked; a reuse command's hint is
    // about the screen.
    PrintRows(reuse ? err_text_ : out_text_, note.rows);
    return;
  }
  OpenObject("note");
  TextField("kind", reuse ? "reuse" : "rate");
  RowsField("rows", note.rows);
  CloseObject();
}

void Headless::Flush() {
  if (!err_text_.empty()) {
    WriteOut(held_);
    err_.write(err_text_.data(), static_cast<std::streamsize>(err_text_.size()));
    err_.flush();
    err_text_.clear();
  }
  WriteOut(out_text_.size());
}

void Headless::WriteOut(std::size_t count) {
  if (count == 0 || write_failure_) return;
  errno = 0;
  out_.write(out_text_.data(), static_cast<std::streamsize>(count));
  out_.flush();
  out_text_.erase(0, count);
  held_ = held_ > count ? held_ - count : 0;
  if (!out_) write_failure_ = errno != 0 ? std::strerror(errno) : "write failed";
}

// Writes a fixed text to out; a failed write is reported.
int WriteText(std::ostream& out, std::ostream& err, const std::string& text) {
  errno = 0;
  out << text;
  out.flush();
  if (out) return kConverted;
  err << "kalidor: standard output: " << (errno != 0 ? std::strerror(errno) : "write failed")
      << '\n';
  return kInputOutputError;
}

int Usage(std::ostream& err, const std::string& problem) {
  err << "kalidor: " << problem << '\n' << UsageText();
  return kUsageError;
}

}  // namespace

std::optional<Record> SplitRecord(std::string_view line) {
  std::optional<parse::TargetSplit> split = parse::SplitAtTo(line);
  if (!split) return std::nullopt;
  return Record{std::move(split->quantity), std::move(split->target)};
}

CommandLine ReadCommandLine(const std::vector<std::string>& args, bool strict_set) {
  CommandLine command;
  command.strict = strict_set;
  bool batch = false;
  bool options_end = false;
  auto usage = [&](std::string problem) {
    command.mode = CommandLine::Mode::Usage;
    command.problem = std::move(problem);
    return command;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A leading minus before a digit or point is a negative temperature.
    bool option = !options_end && a.size() > 1 && a[0] == '-' &&
                  !(a[1] >= '0' && a[1] <= '9') && a[1] != '.';
    if (!option) {
      command.operands.push_back(a);
    } else if (a == "--") {
      options_end = true;
    } else if (a == "--help" || a == "-h") {
      command.mode = CommandLine::Mode::Help;
      return command;
    } else if (a == "--version") {
      command.mode = CommandLine::Mode::Version;
      return command;
    } else if (a == "--batch" || a == "-b") {
      batch = true;
    } else if (a == "--json") {
      command.json = true;
    } else if (a == "--rate" || a == "-r") {
      if (i + 1 == args.size()) return usage("--rate needs a value");
      command.rate = args[++i];
    } else if (a.starts_with("--rate=")) {
      command.rate = a.substr(7);
    } else if (a == "--no-history") {
      command.no_history = true;
    } else if (a == "--strict") {
      command.strict = true;
    } else {
      return usage("unknown option; see the usage below");
    }
  }
  if (command.rate && !convert::GivenRate(*command.rate))
    return usage("--rate '" + *command.rate +
                 "' is not a usable exchange rate: give a positive number such as 1.37");
  if (batch && !command.operands.empty())
    return usage("--batch reads its input and takes no QUANTITY");
  if (command.operands.size() > 2)
    return usage("too many arguments: put the QUANTITY and the TARGET each in quotes");
  if (batch)
    command.mode = CommandLine::Mode::Batch;
  else if (!command.operands.empty())
    command.mode = CommandLine::Mode::OneShot;
  if (command.json && (command.mode == CommandLine::Mode::FullScreen))
    return usage("--json is for a QUANTITY or --batch");
  return command;
}

std::string UsageText() {
  return "Usage: kalidor [--rate R] [--no-history]          the full-screen converter\n"
         "       kalidor [--rate R] [--json] QUANTITY [TARGET]   one conversion\n"
         "       kalidor [--rate R] [--json] 'QUANTITY to TARGET'\n"
         "       kalidor [--rate R] [--json] --batch < FILE  one input per line\n"
         "       kalidor --help | --version\n"
         "\n"
         "  -b, --batch    read the lines typed at CONVERT WHAT? from standard input;\n"
         "                 a line 'QUANTITY to TARGET' is one whole conversion, and\n"
         "                 after any other the next line answers CONVERT TO?\n"
         "  --json         one JSON object per record (JSON Lines) instead of rows\n"
         "  -r, --rate R   Canadian dollars (and other currency) per US dollar,\n"
         "                 a positive number such as 1.37\n"
         "  --no-history   keep the lines typed at the two prompts for this run only\n"
         "                 (also KALIDOR_NO_HISTORY=1); the history is otherwise in\n"
         "                 $XDG_STATE_HOME/kalidor/ or ~/.local/state/kalidor/\n"
         "  --strict       read only the catalogue's own vocabulary: no symbols such as\n"
         "                 mph or kWh, no m/s, no 'QUANTITY to TARGET' (also\n"
         "                 KALIDOR_STRICT=1)\n"
         "  -h, --help     this text\n"
         "      --version  the program's version\n"
         "\n"
         "Examples:\n"
         "  kalidor '62 MILES PER HOUR' 'KILO_METRES PER HOUR'\n"
         "  kalidor '5 km to miles'\n"
         "  printf '100 C\\n3 FOOT\\nINCHES\\n' | kalidor --batch\n"
         "\n"
         "Exit status: 0 every record converted (or the help shown), 1 some record\n"
         "refused, 2 usage error, 3 a write or read failed.\n";
}

std::string VersionText() { return std::string("kalidor ") + KALIDOR_VERSION + "\n"; }

int RunHeadless(const CommandLine& command, std::istream& in, std::ostream& out,
                std::ostream& err) {
  switch (command.mode) {
    case CommandLine::Mode::Help: return WriteText(out, err, UsageText());
    case CommandLine::Mode::Version: return WriteText(out, err, VersionText());
    case CommandLine::Mode::Usage: return Usage(err, command.problem);
    case CommandLine::Mode::OneShot: {
      // With a TARGET beside it the QUANTITY is taken whole, "to" and all.
      OperandSource source({command.operands[0]});
      std::optional<std::string> target;
      if (command.operands.size() > 1) target = command.operands[1];
      return Headless(command, source, std::move(target), out, err).Run();
    }
    case CommandLine::Mode::Batch: {
      StreamSource source(in);
      return Headless(command, source, std::nullopt, out, err).Run();
    }
    case CommandLine::Mode::FullScreen: break;
  }
  return Usage(err, "the full-screen converter needs a terminal");
}

}  // namespace dialogue
