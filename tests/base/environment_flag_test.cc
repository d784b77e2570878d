/*
 * Checks how the text of an environment variable, passed in directly by the tests, turns into an
 * on/off flag and an optional warning, and what that warning may contain.
 */
#include "base/environment_flag.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadEnvironmentFlag, OneRuleForEverySwitch) {
  struct Case {
    const char* value;
    bool on;
    bool warned;
  };
  // Null, an unset variable, reads like the empty text: off without a warning. Letter case is
  // ignored but blanks are not, so "YES" is on while " 1" is off and warned about, as "2" is.
  const Case cases[] = {
      {nullptr, false, false}, {"", false, false},  {"1", true, false},    {"yes", true, false},
      {"YES", true, false},    {"True", true, false}, {"0", false, false},  {"no", false, false},
      {"FALSE", false, false}, {"maybe", false, true}, {"2", false, true},  {" 1", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    base::EnvironmentFlag flag = base::ReadEnvironmentFlag("KALIDOR_STRICT", c.value);
    EXPECT_EQ(flag.on, c.on);
    EXPECT_EQ(flag.warning.has_value(), c.warned);
    if (flag.warning) {
      EXPECT_NE(flag.warning->find("KALIDOR_STRICT"), std::string::npos);
    }
  }
}

// The value is never repeated: it may hold bytes that would reach the
// terminal.
TEST(ReadEnvironmentFlag, TheWarningNamesTheVariableAlone) {
  base::EnvironmentFlag flag = base::ReadEnvironmentFlag("KALIDOR_NO_HISTORY", "\x1b]0;x\a");
  // Ends the test if there is no warning, since the next line dereferences it.
  ASSERT_TRUE(flag.warning);
  EXPECT_EQ(flag.warning->find('\x1b'), std::string::npos);
}

}  // namespace
