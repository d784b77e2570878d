// The program entry: the command line, or the dialogue on the real terminal.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/environment_flag.h"
#include "console/console.h"
#include "curses/curses_terminal.h"
#include "console/screen.h"
#include "dialogue/cli.h"
#include "dialogue/program.h"
#include "history/history_file.h"

namespace {

int RunFullScreen(const dialogue::CommandLine& command) {
  if (isatty(STDIN_FILENO) == 0) {
    std::fputs("kalidor: standard input is not a terminal (use --batch to convert its lines)\n",
               stderr);
    return dialogue::kUsageError;
  }
  if (isatty(STDOUT_FILENO) == 0) {
    std::fputs("kalidor: standard output is not a terminal (give a QUANTITY to convert one)\n",
               stderr);
    return dialogue::kUsageError;
  }
  // Said before the full screen starts, where the line stays readable.
  std::optional<history::HistoryPlace> history;
  if (!command.no_history) history = history::HistoryPath();
  if (history) {
    if (std::optional<std::string> reason = history::UnusableFolderReason(*history)) {
      std::fprintf(stderr, "kalidor: the history is not kept: %s\n", reason->c_str());
      history.reset();
    }
  }
  dialogue::UserData data;
  data.Read(command.data, dialogue::Today());
  // Said once the terminal is given back, where they stay readable, with
  // those that only the start-up finds.
  auto tell_data_problems = [&data] {
    for (const std::string& problem : data.Problems())
      std::fprintf(stderr, "kalidor: %s\n", problem.c_str());
  };
  console::Screen screen;
  try {
    console::CursesTerminal terminal;
    console::Console console(screen, terminal);
    if (history) history::KeepHistoryIn(console, *history);
    // The history's last write comes once the terminal is given back, so
    // that what it says of where the lines went stays readable.
    auto finish_history = [&console] {
      if (std::optional<std::string> said = console.FinishHistory())
        std::fprintf(stderr, "kalidor: %s\n", said->c_str());
    };
    try {
      int status = dialogue::RunProgram(console, command.rate, command.strict, &data);
      terminal.Close(&screen);  // the last page stays on the terminal
      finish_history();
      tell_data_problems();
      return data.Problems().empty() ? status : dialogue::kUsageError;
    } catch (const console::ExitRequest&) {
      terminal.Close();
      finish_history();
      tell_data_problems();
      return 130;
    } catch (const console::InputEnded&) {
      terminal.Close();
      std::fputs("kalidor: the terminal input has ended\n", stderr);
      finish_history();
      tell_data_problems();
      return 1;
    }
  } catch (const std::exception& e) {
    // The terminal has been given back by now (its destructor ran).
    std::fprintf(stderr, "kalidor: %s\n", e.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const base::EnvironmentFlag strict =
      base::ReadEnvironmentFlag("KALIDOR_STRICT", std::getenv("KALIDOR_STRICT"));
  const base::EnvironmentFlag no_history =
      base::ReadEnvironmentFlag("KALIDOR_NO_HISTORY", std::getenv("KALIDOR_NO_HISTORY"));
  for (const base::EnvironmentFlag* flag : {&strict, &no_history})
    if (flag->warning) std::fprintf(stderr, "kalidor: warning: %s\n", flag->warning->c_str());
  dialogue::CommandLine command = dialogue::ReadCommandLine(args, strict.on);
  command.data = dialogue::FindDataFiles(command.data.rates, command.data.units,
                                         [](const char* name) { return std::getenv(name); });
  command.no_history = command.no_history || no_history.on;
  if (command.mode == dialogue::CommandLine::Mode::FullScreen) return RunFullScreen(command);
  std::ios::sync_with_stdio(false);
  try {
    return dialogue::RunHeadless(command, std::cin, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "kalidor: " << e.what() << '\n';
    return 1;
  }
}
