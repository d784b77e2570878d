#include "dialogue/program.h"

#include "console/lines.h"
#include "console/terminal.h"
#include "dialogue/rate_question.h"
#include "dialogue/loading_notice.h"
#include "help/banner.h"

namespace dialogue {

bool Program::StartUp() {
  console::Screen& screen = console_.screen();
  memory_.FirstPass = true;
  screen.SetColour(console::kYellow, console::kBlue);
  screen.Clear();
  // A headless run never shows its screen: the banner would go unseen.
  if (!observer_) help::ShowBanner(screen);

  // A rates file's Canadian rate answers the question, unless a rate is
  // given (an empty entry stands for the default, which the file's replaces).
  const bool file_rate = data_ && data_->CanadianRate() && (!rate_entry_ || rate_entry_->empty());
  std::optional<double> rate;
  if (file_rate) {
    rate = *data_->CanadianRate();
    ConfirmFileRate(console_, *rate, data_->Rates()->Note());
  } else {
    rate = ExchangeRateDialogue(console_, rate_entry_);
  }
  if (!rate) return false;
  memory_.ExchangeRate = *rate;

  int row = screen.Row();
  screen.Locate(console::kRows, 1);
  console::BlankLine(screen);  // clears row 25; the text area scrolls up one row
  screen.Locate(row - 1, 1);
  screen.ShowCursor(true);
  ShowLoadingNotice(screen);
  console_.Present();  // a terminal shows the notice while the tables fill
  units_ = catalogue::LoadCatalogue(memory_.ExchangeRate, file_rate);
  if (data_) {
    data_->AddTo(*units_, rules_.reading, file_rate);
    memory_.Rates = data_->Rates();
    // The full screen hides what was said before it; the messages wait for
    // its end, and their number is shown here, over the loading notice.
    if (!observer_ && !data_->Problems().empty()) {
      const std::size_t n = data_->Problems().size();
      screen.SetColour(console::kBrightWhite);
      screen.WriteLine(std::to_string(n) + (n == 1 ? " problem" : " problems") +
                       " in your rates or units file: said when the program ends.");
      screen.SetColour(console::kYellow);
    }
  }
  return true;
}

int Program::Run() {
  bool go_on = false;
  try {
    go_on = StartUp();
  } catch (const console::ExitRequest&) {
  }
  if (!go_on) {
    ShowExitPage(console_.screen());
    if (observer_) observer_->Reported(RunEnd{true});
    return 0;
  }
  // The names are gathered at the first Tab: a run that never completes
  // (every headless one) does not pay for them.
  console_.SetCandidates([this](std::string_view word) {
    if (!completer_) completer_.emplace(*units_);
    return (*completer_)(word);
  });
  loop_ = std::make_unique<DialogueLoop>(console_, memory_, rules_, *units_, observer_);
  loop_->Run();
  return 0;
}

int RunProgram(console::Console& console, std::optional<std::string> rate_entry, bool strict,
               UserData* data) {
  Program program(console, std::move(rate_entry), nullptr, data);
  program.Strict(strict);
  return program.Run();
}

}  // namespace dialogue
