#include "dialogue/cli.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "console/cp437.h"
#include "console/fault.h"
#include "console/screen.h"
#include "console/terminal.h"
#include "dialogue/program.h"
#include "parse/everyday_forms.h"

namespace dialogue {
namespace {

enum class Read { What, To };

// Fixed rows of the dialogue that say where the rows around them belong.
const std::string kWhatPrompt = "┌CONVERT WHAT? ┐"_cp;
constexpr std::string_view kToPrompt = " CONVERT TO?";
constexpr std::string_view kRedo = "Redo from start";
constexpr std::string_view kTrapFirstRow = "OVERFLOW or DIVIDE BY ZERO";
constexpr std::string_view kTrapKeyRow = "Please, press any key to restart";
constexpr std::string_view kDefaultRateRow = "DEFAULT EXCHANGE RATE!";
// Rows that open what a successful input shows.
constexpr std::string_view kOutputLeads[] = {
    " RESULT: ",
    "A TEMPERATURE of",
    "The SELECTED Exchange Rate was:",
    "Exchange rate:   1 CAN_$ =",
};

// A key wait that is no line read (a question, a help page, the fault trap)
// is answered with Escape: a question takes its default, a page gives the
// dialogue back. Waits that never let go end the run.
constexpr int kMostAnswers = 64;

bool StartsWith(std::string_view text, std::string_view lead) { return text.starts_with(lead); }

// True when the row shows the text and nothing after it.
bool RowIs(const console::Screen& screen, int row, std::string_view text) {
  std::string_view codes = screen.RowCodeView(row);
  return codes.starts_with(text) &&
         codes.find_first_not_of(' ', text.size()) == std::string_view::npos;
}

// Row k of a text written from column 1, without trailing blanks.
std::string_view RowOf(std::string_view text, std::size_t k) {
  std::string_view row = text.substr(k * console::kColumns, console::kColumns);
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

std::size_t RowCount(std::string_view text) {
  return (text.size() + console::kColumns - 1) / console::kColumns;
}

bool IsRowOf(std::string_view row, std::string_view text) {
  for (std::size_t k = 0; k < RowCount(text); ++k)
    if (row == RowOf(text, k)) return true;
  return false;
}

bool IsPromptRow(std::string_view codes) {
  return codes == kToPrompt || StartsWith(codes, kWhatPrompt);
}

const std::string kRule(console::kColumns, '\xC4');  // a row of ─

// A row's codes without its trailing blanks, eight codes to a step: most
// rows are more blanks than text.
std::string_view TrimmedRow(std::string_view codes) {
  constexpr uint64_t kBlanks = 0x2020202020202020;
  std::size_t length = codes.size();
  while (length >= 8) {
    uint64_t word;
    std::memcpy(&word, codes.data() + length - 8, 8);
    if (word != kBlanks) break;
    length -= 8;
  }
  while (length > 0 && codes[length - 1] == ' ') --length;
  return codes.substr(0, length);
}

// The last row of a reuse command's hint, after which the dialogue reads
// again at the same prompt (the answer's hint may wrap, hence its tail).
const std::string kAnswerHintTail = "(±Abs) result"_cp;
bool IsHintRow(std::string_view codes) {
  return codes.ends_with("TO REUSE IT.") || codes.ends_with(kAnswerHintTail);
}

// True when every byte decodes as UTF-8 (the shell's text).
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    int extra = -1;
    if (b < 0x80) extra = 0;
    else if (b >= 0xC2 && b < 0xE0) extra = 1;
    else if (b >= 0xE0 && b < 0xF0) extra = 2;
    else if (b >= 0xF0 && b < 0xF5) extra = 3;
    if (extra < 0 || text.size() - i <= static_cast<std::size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

// The typed characters of a line: a tab is a blank, UTF-8 text becomes the
// codes that typing it at the screen gives, other bytes stay as they are.
std::string KeysOf(std::string line) {
  std::replace(line.begin(), line.end(), '\t', ' ');
  if (std::all_of(line.begin(), line.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; }) ||
      !IsUtf8(line))
    return line;
  return console::TypedCodesOf(line);
}

// Why a line cannot be typed as it stands, or nothing. Control keys would
// edit the line or end the program instead of being part of it.
std::optional<std::string> LineProblem(const std::string& line) {
  if (line.size() > console::kMaxLineLength)
    return "longer than " + std::to_string(console::kMaxLineLength) + " characters";
  for (char c : line) {
    auto b = static_cast<unsigned char>(c);
    if ((b < 32 && b != '\t') || b == 127) return "holds a control character";
  }
  return std::nullopt;
}

// One finished row: its screen codes without trailing blanks.
struct Row {
  std::string codes;
  bool question = false;
};

// The rows of one response; their strings keep their storage for the next.
class RowList {
 public:
  Row& Add() {
    if (size_ == rows_.size()) rows_.emplace_back();
    return rows_[size_++];
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Row& operator[](std::size_t i) const { return rows_[i]; }
  const Row* begin() const { return rows_.data(); }
  const Row* end() const { return rows_.data() + size_; }
  void Shorten(std::size_t size) { size_ = std::min(size, size_); }
  void clear() { size_ = 0; }

 private:
  std::vector<Row> rows_;
  std::size_t size_ = 0;
};

// Where the lines come from.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // The line for a read, or nothing to end the run.
  virtual std::optional<std::string> Next(Read read) = 0;
  // How messages name the line last given ("line 12").
  virtual std::string Where() const = 0;
};

// One run of the program on a terminal that types lines and prints rows.
class HeadlessDialogue final : public console::Terminal, public console::RowListener {
 public:
  HeadlessDialogue(const std::optional<std::string>& rate, std::ostream& out, std::ostream& err,
                   bool strict = false)
      : out_(out), err_(err), rate_given_(rate.has_value()), program_(console_, rate.value_or("")) {
    screen_.SetRowListener(this);
    program_.Strict(strict);
  }

  // Runs until the source has no more lines or the exit command is typed.
  void Run(LineSource& source) {
    source_ = &source;
    try {
      program_.Run();
      pending_.clear();  // the exit page, not output
      exited_ = true;
    } catch (const console::InputEnded&) {
      Flush(std::nullopt);
    }
  }

  bool Refused() const { return refused_; }
  bool Exited() const { return exited_; }
  void Refuse(const std::string& message) {
    err_ << "kalidor: " << message << '\n';
    refused_ = true;
  }

  void Present(const console::Screen&) override {}
  std::string WaitKey(const console::Screen& screen) override;
  std::string_view TypedAhead() override {
    return typing_ ? std::string_view(line_).substr(next_key_) : std::string_view();
  }
  void TakeTyped(std::size_t count) override { next_key_ += count; }
  void RowEnded(const console::Screen& screen, int row) override;

 private:
  struct Question {
    long line;
    std::string codes;
  };

  long Line(int row) const { return row + screen_.ScrollCount(); }
  std::string StartLine(Read read);
  void Flush(std::optional<Read> next);
  void Keep(std::string_view codes, bool question) {
    Row& row = pending_.Add();
    row.codes.assign(codes);
    row.question = question;
  }
  static void Print(std::string& to, const std::string& codes) {
    console::AppendToUtf8(to, codes);
    to += '\n';
  }

  std::ostream& out_;
  std::ostream& err_;
  bool rate_given_;
  console::Screen screen_;
  console::Console console_{screen_, *this};
  Program program_;
  LineSource* source_ = nullptr;

  std::string line_;           // the keys being typed
  std::size_t next_key_ = 0;
  bool typing_ = false;
  long entry_line_ = 0;        // where the entry began
  int entry_rows_left_ = 0;    // line ends of the entry still to come
  bool started_ = false;       // the first read has been reached
  bool read_due_ = false;      // a prompt has been shown since the last line
  bool abandoning_ = false;    // a fault was raised to leave the input
  bool hinted_ = false;        // the response is a reuse command's
  int reprint_rows_ = 0;       // "=" was typed: rows until the reused text
  int answers_ = 0;            // key waits answered since the last line
  std::optional<Question> question_;
  std::string split_target_;  // of the last CONVERT WHAT? line, if it has one
  RowList pending_;            // rows finished since the last read
  std::string out_text_, err_text_;  // what one response prints
  bool refused_ = false;
  bool exited_ = false;
};

std::string HeadlessDialogue::WaitKey(const console::Screen& screen) {
  if (typing_) {
    if (next_key_ < line_.size()) return std::string(1, line_[next_key_++]);
    typing_ = false;
    // The editor redraws the entry once more, then ends its last row.
    entry_rows_left_ = static_cast<int>(Line(screen.Row()) - entry_line_) + 1;
    return std::string(1, console::key::kEnter);
  }
  int row = screen.Row();
  if (row > 1 && RowIs(screen, row - 1, kTrapKeyRow)) {
    // After a fault raised here to leave an input, the trap's rows are ours.
    if (abandoning_) pending_.clear();
    abandoning_ = false;
    return std::string(1, console::key::kEnter);
  }
  Step step = program_.step();
  if (read_due_ && (step == Step::ReadStep || step == Step::TargetReadStep)) {
    read_due_ = false;
    answers_ = 0;
    line_ = StartLine(step == Step::ReadStep ? Read::What : Read::To);
    // The reuse erases three rows, then writes the text it re-enters.
    reprint_rows_ = line_ == "=" ? 4 : 0;
    next_key_ = 0;
    typing_ = true;
    entry_line_ = Line(screen.Row());
    return WaitKey(screen);
  }
  if (++answers_ > kMostAnswers) {
    Flush(std::nullopt);
    Refuse(source_->Where() + ": the dialogue keeps waiting for keys");
    throw console::InputEnded();
  }
  // The question as it stands, up to its default answer under the cursor
  // (an earlier, longer question may show behind it): the choice made for
  // the user is never silent.
  std::string codes(TrimmedRow(screen.RowCodeView(row).substr(0, screen.Column())));
  if (!codes.empty()) {
    Keep(codes, true);
    question_ = Question{Line(row), codes};
  }
  return std::string(1, console::key::kEscape);
}

// Shows what the last input gave, then takes the next line that can be
// typed. A line that cannot be typed at CONVERT TO? leaves the input by the
// dialogue's own fault restart.
std::string HeadlessDialogue::StartLine(Read read) {
  started_ = true;
  question_.reset();
  Flush(read);
  for (;;) {
    std::optional<std::string> line = source_->Next(read);
    if (!line) throw console::InputEnded();
    if (auto problem = LineProblem(*line)) {
      Refuse(source_->Where() + ": " + *problem + "; not converted");
      if (read == Read::What) continue;
      abandoning_ = true;
      throw console::RuntimeFault("input left");
    }
    std::string keys = KeysOf(std::move(*line));
    // The target of "QUANTITY to TARGET" is shown at CONVERT TO? as if
    // typed there: an entry, not output.
    if (read == Read::What) {
      std::optional<parse::TargetSplit> split;
      if (program_.session().Everyday) split = parse::SplitAtTo(keys);
      split_target_ = split ? std::move(split->target) : std::string();
    }
    return keys;
  }
}

void HeadlessDialogue::RowEnded(const console::Screen& screen, int row) {
  if (typing_) return;  // the editor's own wraps
  if (entry_rows_left_ > 0) {
    --entry_rows_left_;
    return;
  }
  if (reprint_rows_ > 0 && --reprint_rows_ == 0) return;  // the reused text: no output
  // The codes are read in place (nothing changes the screen before this
  // returns); blank and rule rows, most of them, are never copied.
  std::string_view codes = TrimmedRow(screen.RowCodeView(row));
  if (codes.empty() || codes == kRule) return;
  if (question_ && question_->line == Line(row)) {
    bool shown = codes == question_->codes;  // already among the rows
    question_.reset();
    if (shown) return;
  }
  if (IsPromptRow(codes)) {
    read_due_ = true;
    return;
  }
  if (!started_) {
    if (rate_given_ && StartsWith(codes, kDefaultRateRow))
      err_ << "kalidor: --rate is not a usable exchange rate; " << console::ToUtf8(codes) << '\n';
    return;
  }
  // The field refused: read again. A hint: read again, and what the reuse
  // command showed is a note, not a refusal.
  if (codes == kRedo) read_due_ = true;
  if (IsHintRow(codes)) read_due_ = hinted_ = true;
  Keep(codes, false);
}

// Sends the rows of one finished response where they belong: the rows that
// open with a result, a temperature, a report or a rate note, and all after
// them, to out; the rows before them (questions, notes) to err. A response
// without such rows, or with the fault trap's, is a refusal: all to err.
void HeadlessDialogue::Flush(std::optional<Read> next) {
  const parse::Session& session = program_.session();
  std::string_view echo = session.QuantityEcho;
  std::size_t echo_rows = RowCount(echo);
  // The quantity restated above a new CONVERT TO? is no output of its own.
  if (next == Read::To && echo_rows > 0 && pending_.size() >= echo_rows) {
    std::size_t first = pending_.size() - echo_rows;
    bool restated = true;
    for (std::size_t k = 0; k < echo_rows; ++k)
      restated = restated && pending_[first + k].codes == RowOf(echo, k);
    if (restated) pending_.Shorten(first);
  }

  bool trap = std::any_of(pending_.begin(), pending_.end(),
                          [](const Row& r) { return StartsWith(r.codes, kTrapFirstRow); });
  std::size_t lead = pending_.size();
  if (!trap) {
    for (std::size_t i = 0; i < pending_.size() && lead == pending_.size(); ++i)
      for (std::string_view l : kOutputLeads)
        if (!pending_[i].question && StartsWith(pending_[i].codes, l)) lead = i;
    // A dimension report opens with the restated quantity.
    if (lead == pending_.size() && next != Read::To && echo_rows > 0 && split_target_.empty())
      for (std::size_t i = 0; i < pending_.size() && lead == pending_.size(); ++i)
        if (!pending_[i].question && pending_[i].codes == RowOf(echo, 0)) lead = i;
  }
  bool output = lead < pending_.size();
  out_text_.clear();
  err_text_.clear();
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const Row& r = pending_[i];
    // A target split off its line stands where a read would have taken it,
    // below the quantity restated: entries, not output.
    if (!split_target_.empty() && i < lead &&
        (IsRowOf(r.codes, split_target_) || IsRowOf(r.codes, echo)))
      continue;
    if (i >= lead) {
      Print(out_text_, r.codes);
    } else if (r.question) {
      Print(err_text_, r.codes);
    } else if (!output) {
      Print(err_text_, r.codes);
      refused_ = refused_ || !hinted_;
    } else if (!IsRowOf(r.codes, echo) && !IsRowOf(r.codes, session.TargetUnitsText)) {
      Print(err_text_, r.codes);
    }
  }
  hinted_ = false;
  // Nothing to say is not written: the output still reaches a pipe before
  // the next line is read, since reading flushes it.
  if (!err_text_.empty()) err_.write(err_text_.data(), static_cast<std::streamsize>(err_text_.size()));
  if (!out_text_.empty()) out_.write(out_text_.data(), static_cast<std::streamsize>(out_text_.size()));
  pending_.clear();
}

// QUANTITY, then TARGET when CONVERT TO? asks; the next CONVERT WHAT? ends.
class OperandSource final : public LineSource {
 public:
  explicit OperandSource(const std::vector<std::string>& operands) : operands_(operands) {}

  std::optional<std::string> Next(Read read) override {
    if (read == Read::What) {
      if (whats_++ > 0) return std::nullopt;
      where_ = "QUANTITY";
      return operands_[0];
    }
    if (target_used_ || operands_.size() < 2) {
      target_missing_ = !target_used_;
      return std::nullopt;
    }
    target_used_ = true;
    where_ = "TARGET";
    return operands_[1];
  }
  std::string Where() const override { return where_; }

  bool TargetMissing() const { return target_missing_; }
  bool TargetLeft() const { return operands_.size() > 1 && !target_used_; }

 private:
  const std::vector<std::string>& operands_;
  int whats_ = 0;
  bool target_used_ = false;
  bool target_missing_ = false;
  std::string where_;
};

// The lines of a stream as typed at the prompts; blank and # lines skipped.
class StreamSource final : public LineSource {
 public:
  explicit StreamSource(std::istream& in) : in_(in) {}

  std::optional<std::string> Next(Read read) override {
    std::string line;
    while (std::getline(in_, line)) {
      ++number_;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
      return line;
    }
    ended_at_target_ = read == Read::To;
    return std::nullopt;
  }
  std::string Where() const override { return "line " + std::to_string(number_); }

  bool EndedAtTarget() const { return ended_at_target_; }

 private:
  std::istream& in_;
  long number_ = 0;
  bool ended_at_target_ = false;
};

int Usage(std::ostream& err, const std::string& problem) {
  err << "kalidor: " << problem << '\n' << UsageText();
  return kUsageError;
}

int ConvertOnce(const CommandLine& command, std::ostream& out, std::ostream& err) {
  OperandSource source(command.operands);
  HeadlessDialogue run(command.rate, out, err, command.strict);
  run.Run(source);
  if (run.Refused()) return kRefused;
  if (source.TargetMissing()) return Usage(err, "this QUANTITY needs a TARGET");
  if (source.TargetLeft() && !run.Exited()) return Usage(err, "this QUANTITY takes no TARGET");
  return kConverted;
}

int ConvertBatch(const CommandLine& command, std::istream& in, std::ostream& out,
                 std::ostream& err) {
  StreamSource source(in);
  HeadlessDialogue run(command.rate, out, err, command.strict);
  run.Run(source);
  if (source.EndedAtTarget()) run.Refuse("the input ended where CONVERT TO? asks for a target");
  return run.Refused() ? kRefused : kConverted;
}

}  // namespace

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
  if (batch && !command.operands.empty())
    return usage("--batch reads its input and takes no QUANTITY");
  if (command.operands.size() > 2)
    return usage("too many arguments: put the QUANTITY and the TARGET each in quotes");
  if (batch)
    command.mode = CommandLine::Mode::Batch;
  else if (!command.operands.empty())
    command.mode = CommandLine::Mode::OneShot;
  return command;
}

std::string UsageText() {
  return "Usage: kalidor [--rate R] [--no-history]       the full-screen converter\n"
         "       kalidor [--rate R] QUANTITY [TARGET]    one conversion\n"
         "       kalidor [--rate R] --batch < FILE       one input per line\n"
         "       kalidor --help | --version\n"
         "\n"
         "  -b, --batch    read the lines typed at CONVERT WHAT? from standard input;\n"
         "                 when CONVERT TO? is asked, the next line is the target\n"
         "  -r, --rate R   Canadian dollars (and other currency) per US dollar\n"
         "  --no-history   keep the lines typed at the two prompts for this run only\n"
         "                 (also KALIDOR_NO_HISTORY=1); the history is otherwise in\n"
         "                 $XDG_STATE_HOME/kalidor/ or ~/.local/state/kalidor/\n"
         "  --strict       read only the catalogue's own vocabulary: no symbols such as\n"
         "                 mph or kWh, no m/s, no QUANTITY to TARGET (also KALIDOR_STRICT=1)\n"
         "  -h, --help     this text\n"
         "      --version  the program's version\n"
         "\n"
         "Examples:\n"
         "  kalidor '62 MILES PER HOUR' 'KILO_METRES PER HOUR'\n"
         "  printf '100 C\\n3 FOOT\\nINCHES\\n' | kalidor --batch\n"
         "\n"
         "Exit status: 0 converted, 1 an input was refused, 2 usage error.\n";
}

std::string VersionText() { return std::string("kalidor ") + KALIDOR_VERSION + "\n"; }

int RunHeadless(const CommandLine& command, std::istream& in, std::ostream& out,
                std::ostream& err) {
  switch (command.mode) {
    case CommandLine::Mode::Help:
      out << UsageText();
      return kConverted;
    case CommandLine::Mode::Version:
      out << VersionText();
      return kConverted;
    case CommandLine::Mode::Usage:
      return Usage(err, command.problem);
    case CommandLine::Mode::OneShot:
      return ConvertOnce(command, out, err);
    case CommandLine::Mode::Batch:
      return ConvertBatch(command, in, out, err);
    case CommandLine::Mode::FullScreen:
      break;
  }
  return Usage(err, "the full-screen converter needs a terminal");
}

}  // namespace dialogue
