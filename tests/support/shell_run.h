#pragma once
// A shell run of the program in the test's own process: the arguments as
// the command line gives them, standard input from a text.
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/cli.h"

namespace testing_dialogue {

struct ShellRun {
  std::string out, err;
  int status;
};

inline ShellRun RunShell(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = dialogue::RunHeadless(dialogue::ReadCommandLine(args), in, out, err);
  return {out.str(), err.str(), status};
}

}  // namespace testing_dialogue
