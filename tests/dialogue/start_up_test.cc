/*
 * Checks the screens from the rate question up to the first prompts. A harness takes the rate
 * entry when it is built, so the program has already passed that question, or ended at it, before
 * the first Type call. The tests then compare fixed rows of the text screen, and the dialogues
 * that convert start with cls so that the exchange stands at known rows.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/dialogue_texts.h"
#include "support/harness.h"

namespace {

using namespace testing_dialogue;

TEST(StartUp, FirstConvertWhatScreenAfterAnEmptyRateEntry) {
  Harness h;
  // The banner's top border has scrolled away: its rows 2-13 stand on 1-12.
  EXPECT_ROWS(h.screen(), 1, R"(
    ║                 Copyright (C) BRELLIN. All rights reserved.                  ║
  )");
  EXPECT_ROWS(h.screen(), 4, R"(
    ╚══════════════════════════════════════════════════════════════════════════════╝
  )");
  EXPECT_ROWS(h.screen(), 12, R"(
    |   C) Type | for ¢ (100_US| =1US↨$ =1.344 Canadian│OtherCurrency, default rate).
    |   D) Type ? E at any time, for a reminder of the selected Exchange rate.
    |
    |DEFAULT EXCHANGE RATE!  1 US_$ = 1.34400 Canadian│OtherCurrency│OC ...
    |
    |────────────────────────────────────────────────────────────────────────────────
    |┌CONVERT WHAT? ┐                                                                |
    |
  )");
  EXPECT_ROW(h.screen(), 25, kFirstReminder);
  // No trace of the loading notice is left.
  EXPECT_EQ(h.screen().ToText().find("Prodigious"), std::string::npos);
  EXPECT_EQ(h.Row(), 19);
}

TEST(StartUp, ConfirmationOfAnOwnRate) {
  struct Case {
    const char* entry;
    const char* row15;
  };
  // The amount has one place before the point, so 12.5 overflows it and is shown widened behind a
  // percent sign, while 1.5 fits.
  for (Case c : {Case{"1.5", "New EXCHANGE RATE will now be:  1 US_$ = 1.50000 Canadian│OtherCurrency│OC ..."},
                 Case{"12.5", "New EXCHANGE RATE will now be:  1 US_$ = %12.50000 Canadian│OtherCurrency│OC ..."}}) {
    Harness h(c.entry);
    EXPECT_ROW(h.screen(), 15, c.row15) << c.entry;
    EXPECT_ROW(h.screen(), 17, kRuleText);
    EXPECT_EQ(h.Row(), 19);
  }
}

TEST(StartUp, MoneyFollowsTheChosenRate) {
  Harness h("1.5");
  // After cls the rule is on row 1 and the two prompts with their answers fill rows 2 to 5, so the
  // result starts on row 6. 100 US dollars at 1.5 give 150.
  h.Type("cls\r100 USDOLLARS\rCANDOLLARS\r");
  EXPECT_ROW(h.screen(), 6, " RESULT:  150. CanDollars, (±Absolutely or effectively so);");
  // OC stays one to one with the Canadian dollar at a rate of 1.5 too.
  h.Type("cls\r1 OC\rCANDOLLAR\r");
  EXPECT_ROW(h.screen(), 6, " RESULT:  1. CanDollar, (±Absolutely or effectively so);");
  h.Type("cls\r1 USDOLLAR\rCANCENTS\r");
  EXPECT_ROW(h.screen(), 6, " RESULT:  150. CanCents, (±Absolutely or effectively so);");
}

TEST(StartUp, SlashAtTheRateQuestionLeavesOnlyTheDisclaimerPage) {
  for (const char* entry : {"/", "\\"}) {
    Harness h(entry);
    EXPECT_TRUE(h.Exited()) << entry;
    EXPECT_ROW(h.screen(), 9, "                                   DISCLAIMER");
    // Rows 20 and 25 hold the rule and the reminder when the dialogue goes on; blank, they show
    // that no prompt followed the page.
    EXPECT_ROW(h.screen(), 20, "");
    EXPECT_ROW(h.screen(), 25, "");
    EXPECT_EQ(h.screen().ToText().find("Exchange Rate"), std::string::npos);
  }
}

TEST(StartUp, DisclaimerCommandAtBothPrompts) {
  Harness h;
  h.Type("? 6\r");
  EXPECT_ROW(h.screen(), 9, "                                   DISCLAIMER");
  EXPECT_ROW(h.screen(), 20, kRuleText);
  h.Type("cls\r1 FOOT\r?6\r");
  // After the page the quantity is restated above a new CONVERT TO?.
  EXPECT_ROW(h.screen(), 9, "                                   DISCLAIMER");
  EXPECT_ROW(h.screen(), 21, "1 Foot");
  EXPECT_ROW(h.screen(), 22, " CONVERT TO?");
}

}  // namespace
