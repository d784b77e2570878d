// The headless run: the screen's own dialogue, typed line by line from the
// operands or a stream, its outcomes given to the record writer.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>
#include <ostream>
#include <string_view>
#include <utility>

#include "base/cp437.h"
#include "base/default_rate.h"
#include "base/message_text.h"
#include "catalogue/catalogue.h"
#include "convert/exchange_rate.h"
#include "help/unit_search.h"
#include "base/field_text.h"
#include "base/text_case.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/terminal.h"
#include "dialogue/cli.h"
#include "dialogue/line_source.h"
#include "dialogue/outcome.h"
#include "dialogue/program.h"
#include "dialogue/record_writer.h"
#include "parse/line_reader.h"
#include "parse/unit_text_check.h"

namespace dialogue {
namespace {

// The typed characters of a line, into keys: a tab is a blank, UTF-8 text
// becomes the codes that typing it at the screen gives, other bytes stay as
// they are.
// `plain` is how much of the line is printable ASCII, as counted already.
void KeysOf(std::string_view line, std::string& keys, std::size_t plain) {
  keys.assign(line);
  if (plain == line.size()) return;  // most lines
  std::replace(keys.begin(), keys.end(), '\t', ' ');
  if (std::all_of(keys.begin(), keys.end(), [](char c) { return (c & 0x80) == 0; })) return;
  for (std::size_t i = 0; i < keys.size();) {
    base::cp437_detail::Utf8Step step = base::cp437_detail::NextCodePoint(keys, i);
    if (step.length == 0) return;  // no UTF-8: the bytes as they are
    i += step.length;
  }
  keys = base::TypedCodesOf(keys);
}

void KeysOf(std::string_view line, std::string& keys) {
  KeysOf(line, keys, base::PrintableAsciiPrefix(line));
}

// The keys of a line that can be typed as it stands, or why it cannot.
// Control keys would edit the line or end the program instead of being
// part of it.
std::optional<std::string> TypeableKeys(std::string_view line, std::string& keys) {
  if (line.size() > console::kMaxLineLength)
    return "longer than " + std::to_string(console::kMaxLineLength) + " characters";
  // Printable ASCII holds no control character.
  const std::size_t plain = base::PrintableAsciiPrefix(line);
  for (std::size_t i = plain; i < line.size(); ++i) {
    auto b = static_cast<unsigned char>(line[i]);
    if ((b < 32 && b != '\t') || b == 127) return "holds a control character";
  }
  KeysOf(line, keys, plain);
  return std::nullopt;
}

// Begins with a letter or an underscore, as a unit text does and a quantity
// or a command of the CONVERT WHAT? line mostly does not.
bool BeginsLikeUnits(std::string_view line) {
  line = TrimBlanks(line);
  if (line.empty()) return false;
  char c = base::UpperCase(line[0]);
  return (c >= 'A' && c <= 'Z') || c == '_';
}

// The record in progress: one quantity with its target.
struct Current {
  bool open = false;
  RecordInput input;                  // what the writer says of it
  long target_line = 0;               // of a target on a line of its own
  bool target_typed = false;          // its target has been taken at CONVERT TO?
  std::optional<std::string> given;   // the TARGET operand, not yet typed
  bool own_target = false;            // the dialogue split its line: QUANTITY to TARGET
  bool own_target_is_field = true;    // which is no more than one field
  bool refused = false;
  bool done = false;                  // its result or refusal has come
  bool shown = false;                 // a result, note or help page came of it
};

// Output waits while more input is at hand, so that a file of lines is
// converted in few writes. Before a read that may wait, and with messages
// for standard error, it is written: a program that feeds one line at a
// time has each answer first, and the two streams stay in order.
constexpr std::size_t kHeldMost = 1 << 16;

RecordWriter::Form FormOf(const CommandLine& command) {
  if (command.json) return RecordWriter::Form::kJson;
  return command.terse ? RecordWriter::Form::kTerse : RecordWriter::Form::kRows;
}

// One run of the program on a terminal that types lines and is told what
// the dialogue did.
class Headless final : public console::Terminal, public OutcomeObserver {
 public:
  // The one-shot form gives its TARGET beside the source's one line; its
  // QUANTITY is then taken whole, "to" and all.
  Headless(const CommandLine& command, LineSource& source, std::optional<std::string> target,
           std::ostream& out, std::ostream& err, UserData& data)
      : command_(command), source_(source), writer_(FormOf(command), out, err), err_(err),
        given_target_(std::move(target)), data_(data),
        program_(console_, command.rate.value_or(""), this, &data) {
    program_.Strict(command.strict);
    program_.SplitLines(!given_target_);
  }

  int Run();

  // The terminal.
  void Present(const console::Screen&) override {}
  std::string WaitKey(const console::Screen& screen) override;
  // The line as it stands: TypeableKeys let no control character through.
  std::optional<std::string_view> TypedLine() override {
    std::optional<std::string_view> line = typed_;
    typed_.reset();
    return line;
  }

  // The observer.
  ReadAnswer Reading(console::Prompt prompt) override;
  void Awaiting(const KeyWait& wait) override { wait_ = wait; }
  void Reported(const Outcome& outcome) override;

 private:
  bool Batch() const { return command_.mode == CommandLine::Mode::Batch; }
  // How messages name the line: by its number in a batch, else the operand.
  std::string Where(long line) const {
    if (Batch()) return "line " + std::to_string(line);
    return current_.target_typed ? "TARGET" : "QUANTITY";
  }
  long TargetLine() const {
    return current_.target_line ? current_.target_line : current_.input.line;
  }
  // The keys stay in the record, unchanged, until the dialogue takes them.
  void Type(std::string_view keys) { typed_ = keys; }
  ReadAnswer ReadQuantity();
  // The line as the dialogue reads it at CONVERT WHAT?.
  parse::QuantityLine ReadLine(std::string_view line) const {
    const parse::ReadingRules rules{true, !command_.strict};
    const parse::CatalogueUnitCheck units(program_.units(), rules);
    return parse::ReadQuantityLine(line, {!command_.strict, true, &units});
  }
  ReadAnswer ReadTarget();
  ReadAnswer TypeTarget(std::string_view text);
  void TakeRefusedTarget();
  void CloseRecord();
  // A refusal that the headless run makes itself.
  void RefuseHere(std::string_view kind, const std::string& message);
  int Usage(const std::string& problem);
  // The problems of the user's files not yet said.
  void TellDataProblems();

  const CommandLine& command_;
  LineSource& source_;
  RecordWriter writer_;
  std::ostream& err_;
  std::optional<std::string> given_target_;
  UserData& data_;
  std::size_t data_problems_told_ = 0;
  console::Screen screen_;
  console::Console console_{screen_, *this};
  Program program_;

  std::optional<std::string_view> typed_;  // the line to be taken next
  std::optional<KeyWait> wait_;  // the key wait the dialogue has announced
  bool page_goes_on_ = false;    // the help page shown has a next page to show
  console::Prompt reading_ = console::Prompt::kOther;

  Current current_;
  bool refused_ = false;
  bool exited_ = false;
  bool anything_shown_ = false;
  int status_ = kConverted;
};

void Headless::TellDataProblems() {
  const std::vector<std::string>& problems = data_.Problems();
  if (data_problems_told_ == problems.size()) return;
  writer_.Flush();
  for (; data_problems_told_ < problems.size(); ++data_problems_told_)
    err_ << "kalidor: " << problems[data_problems_told_] << '\n';
}

int Headless::Run() {
  try {
    program_.Run();
  } catch (const console::InputEnded&) {
  }
  TellDataProblems();
  if (status_ == kUsageError) return status_;
  const bool failed = writer_.Failure().has_value();
  if (!failed) CloseRecord();
  if (status_ == kUsageError) return status_;
  if (!failed && !exited_) {
    if (auto failure = source_.Failure()) {
      writer_.FlushHeld();  // what earlier lines gave, as if written then
      err_ << "kalidor: standard input: " << *failure << '\n';
      return kInputOutputError;
    }
  }
  if (!failed) writer_.Flush();
  if (writer_.Failure()) {
    err_ << "kalidor: standard output: " << *writer_.Failure() << '\n';
    return kInputOutputError;
  }
  // A refused line of the user's files is an error of what was given, as a
  // wrong option is; the conversions have run all the same.
  if (!data_.Problems().empty()) return kUsageError;
  if (refused_) return kRefused;
  if (command_.mode == CommandLine::Mode::OneShot && !anything_shown_ && !exited_)
    return Usage("this QUANTITY shows nothing without a screen");
  return kConverted;
}

// The lines are taken whole (TypedLine): every wait for a key is answered
// from what the dialogue said it asks for.
std::string Headless::WaitKey(const console::Screen&) {
  std::optional<KeyWait> wait = std::move(wait_);
  wait_.reset();
  if (!wait) {
    RefuseHere("stuck",
               Where(current_.input.line) + ": the dialogue waits for a key it did not ask");
    throw console::InputEnded();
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

ReadAnswer Headless::Reading(console::Prompt prompt) {
  TellDataProblems();
  reading_ = prompt;
  if (source_.MayWait() || writer_.MessagesWaiting() || writer_.Waiting() >= kHeldMost)
    writer_.Flush();
  else
    writer_.Hold();
  if (writer_.Failure()) return ReadAnswer::kStop;
  return prompt == console::Prompt::kConvertTo ? ReadTarget() : ReadQuantity();
}

ReadAnswer Headless::ReadQuantity() {
  CloseRecord();
  if (status_ == kUsageError) return ReadAnswer::kStop;
  for (;;) {
    const LineSource::Line* line = source_.Next();
    if (!line) throw console::InputEnded();
    current_.open = true;
    current_.input.line = line->number;
    current_.input.target.reset();
    current_.input.questions.clear();
    current_.target_line = 0;
    current_.target_typed = current_.own_target = current_.refused = current_.done =
        current_.shown = false;
    current_.own_target_is_field = true;
    current_.given.reset();
    if (given_target_) {
      current_.given = std::move(given_target_);
      given_target_.reset();
      KeysOf(*current_.given, current_.input.target.emplace());
    }
    if (auto problem = TypeableKeys(line->text, current_.input.quantity)) {
      current_.input.quantity = line->text;
      // Refused as any quantity is, it takes the line meant as its target.
      if (ReadLine(line->text).target)
        current_.own_target = true;
      reading_ = console::Prompt::kConvertWhat;
      TakeRefusedTarget();
      RefuseHere("untypeable", Where(current_.input.line) + ": " + *problem + "; not converted");
      CloseRecord();
      continue;
    }
    Type(current_.input.quantity);
    return ReadAnswer::kRead;
  }
}

ReadAnswer Headless::ReadTarget() {
  // The record was refused at this prompt (a numeric or sign prefix), or
  // its own target is used up: the next line is not this record's.
  if (!current_.open || current_.done) return ReadAnswer::kLeave;
  if (current_.own_target && !current_.target_typed) {
    // The dialogue takes the target of its line itself, when the field read
    // would take it as it stands.
    current_.target_typed = true;
    if (current_.own_target_is_field) return ReadAnswer::kRead;
    RefuseHere("field", Where(TargetLine()) + ": the target is more than one field (a comma?)");
    CloseRecord();
    return ReadAnswer::kLeave;
  }
  if (current_.given) {
    std::string given = std::move(*current_.given);
    current_.given.reset();
    return TypeTarget(given);
  }
  if (current_.own_target || !Batch()) {
    if (current_.target_typed) {
      // After a note, a help page or a cleared screen at CONVERT TO? the
      // record has no more target to give.
      if (!current_.shown)
        RefuseHere("unfinished",
                   Where(current_.input.line) + ": CONVERT TO? asks again; not converted");
      CloseRecord();
      return ReadAnswer::kLeave;
    }
    Usage("this QUANTITY needs a TARGET");
    return ReadAnswer::kStop;
  }
  if (const LineSource::Line* line = source_.Next()) {
    current_.target_line = line->number;
    return TypeTarget(line->text);
  }
  current_.input.target = "";
  current_.target_typed = true;
  RefuseHere("no-target", "the input ended where CONVERT TO? asks for a target");
  throw console::InputEnded();
}

ReadAnswer Headless::TypeTarget(std::string_view text) {
  current_.target_typed = true;
  if (auto problem = TypeableKeys(text, current_.input.target.emplace())) {
    current_.input.target = std::string(text);
    RefuseHere("untypeable", Where(TargetLine()) + ": " + *problem + "; not converted");
    CloseRecord();
    return ReadAnswer::kLeave;
  }
  // The field read would ask again for a line with more after its field.
  if (!base::ExtractField(*current_.input.target)) {
    RefuseHere("field", Where(TargetLine()) + ": the target is more than one field (a comma?)");
    CloseRecord();
    return ReadAnswer::kLeave;
  }
  Type(*current_.input.target);
  return ReadAnswer::kRead;
}

// A quantity refused at CONVERT WHAT? in the line-per-prompt form takes the
// line meant as its target with it, so that the lines after it keep their
// meaning: the next line is its target when it reads as units, and is no
// QUANTITY to TARGET line of its own.
void Headless::TakeRefusedTarget() {
  if (!Batch() || current_.own_target || current_.target_typed ||
      reading_ != console::Prompt::kConvertWhat)
    return;
  if (TrimBlanks(current_.input.quantity).starts_with('?')) return;  // a report takes none
  const LineSource::Line* next = source_.Peek();
  if (!next || !BeginsLikeUnits(next->text)) return;
  std::string keys;
  KeysOf(next->text, keys);
  if (ReadLine(keys).target) return;
  current_.input.target = std::move(keys);
  current_.target_typed = true;
  source_.Next();
}

void Headless::Reported(const Outcome& outcome) {
  std::visit(
      [this](const auto& o) {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, Result>) {
          current_.shown = current_.done = true;
          writer_.Write(current_.input, o);
        } else if constexpr (std::is_same_v<T, Refusal>) {
          TakeRefusedTarget();
          refused_ = current_.refused = true;
          writer_.Write(current_.input, o);
          current_.done = true;
        } else if constexpr (std::is_same_v<T, Question>) {
          if (command_.json)
            current_.input.questions.push_back(o);
          else
            writer_.Write(o);
        } else if constexpr (std::is_same_v<T, HelpPage>) {
          current_.shown = true;
          page_goes_on_ = !o.last_of_subject;
          writer_.Write(o);
        } else if constexpr (std::is_same_v<T, Note>) {
          current_.shown = true;
          writer_.Write(o);
        } else if constexpr (std::is_same_v<T, SplitLine>) {
          // A QUANTITY to TARGET line: the record is its quantity, and its
          // target is its own.
          if (current_.open && !current_.target_typed) {
            current_.input.quantity = o.quantity;
            current_.input.target = o.target;
            current_.own_target = true;
            current_.own_target_is_field = o.target_is_field;
          }
        } else if constexpr (std::is_same_v<T, RunEnd>) {
          if (o.exit_command) {
            exited_ = true;
            // An exit typed at CONVERT TO? leaves its quantity unconverted.
            const bool at_target = current_.open && !current_.done && current_.target_typed;
            if (at_target)
              RefuseHere("exit", Where(current_.input.line) +
                                     ": the exit command ended the run before a result");
            // Lines left behind it are said to be so, never dropped unseen.
            if (Batch() && source_.Peek())
              RefuseHere("unread", Where(at_target ? TargetLine() : current_.input.line) +
                                       ": exit command; the lines after it were not read");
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
  const bool unused_target = current_.given || (current_.own_target && !current_.target_typed);
  if (unused_target && !current_.refused && !exited_) {
    if (!Batch() && !current_.own_target)
      Usage("this QUANTITY takes no TARGET");
    else
      RefuseHere("no-target-wanted",
                 Where(current_.input.line) + ": this QUANTITY takes no TARGET");
  }
}

void Headless::RefuseHere(std::string_view kind, const std::string& message) {
  refused_ = current_.refused = true;
  writer_.Refuse(current_.input, kind, message);
}

int Headless::Usage(const std::string& problem) {
  writer_.Flush();
  err_ << "kalidor: " << problem << '\n' << kTryHelp;
  status_ = kUsageError;
  return status_;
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
  err << "kalidor: " << problem << '\n' << kTryHelp;
  return kUsageError;
}

// The units the word finds, one a line, the user's own and a rates file's
// currencies among them; none is a refusal.
int Search(const CommandLine& command, UserData& data, std::ostream& out, std::ostream& err) {
  const bool file_rate = !command.rate && data.CanadianRate();
  double rate = base::kDefaultExchangeRate;
  if (command.rate) rate = *convert::GivenRate(*command.rate);
  else if (file_rate) rate = *data.CanadianRate();
  catalogue::UnitCatalogue units = catalogue::LoadCatalogue(rate, file_rate);
  parse::ReadingRules rules;
  rules.Everyday = !command.strict;
  data.AddTo(units, rules, file_rate);
  for (const std::string& problem : data.Problems()) err << "kalidor: " << problem << '\n';
  std::vector<help::FoundUnit> found = help::SearchUnits(command.search, units);
  if (found.empty()) {
    err << "kalidor: " << help::NothingFound(base::QuotedForMessage(command.search)) << '\n';
    return data.Problems().empty() ? kRefused : kUsageError;
  }
  std::string text;
  for (const std::string& line : help::SearchLines(found, units)) {
    base::AppendToUtf8(text, line);
    text += '\n';
  }
  const int status = WriteText(out, err, text);
  return status == kConverted && !data.Problems().empty() ? kUsageError : status;
}

}  // namespace

int RunHeadless(const CommandLine& command, std::istream& in, std::ostream& out,
                std::ostream& err) {
  UserData data;
  const bool converting = command.mode == CommandLine::Mode::OneShot ||
                          command.mode == CommandLine::Mode::Batch ||
                          command.mode == CommandLine::Mode::Search;
  if (converting) data.Read(command.data, Today());
  switch (command.mode) {
    case CommandLine::Mode::Help: return WriteText(out, err, UsageText());
    case CommandLine::Mode::Version: return WriteText(out, err, VersionText());
    case CommandLine::Mode::Usage: return Usage(err, command.problem);
    case CommandLine::Mode::Search: return Search(command, data, out, err);
    case CommandLine::Mode::OneShot: {
      OperandSource source({command.operands[0]});
      std::optional<std::string> target;
      if (command.operands.size() > 1) target = command.operands[1];
      return Headless(command, source, std::move(target), out, err, data).Run();
    }
    case CommandLine::Mode::Batch: {
      StreamSource source(in);
      return Headless(command, source, std::nullopt, out, err, data).Run();
    }
    case CommandLine::Mode::FullScreen: break;
  }
  return Usage(err, "the full-screen converter needs a terminal");
}

}  // namespace dialogue
