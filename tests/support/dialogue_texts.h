/*
 * Holds the rule, prompt and reminder rows as UTF-8 literals, in which a glyph such as ─ takes
 * three bytes, so a row's byte length exceeds its column count.
 */
#pragma once
// Fixed rows of the dialogue, as the screen shows them.

namespace testing_dialogue {

inline constexpr const char* kRuleText =
    "────────────────────────────────────────────────────────────────────────────────";
inline constexpr const char* kPromptLine = "┌CONVERT WHAT? ┐";
inline constexpr const char* kFirstReminder =
    "? [ │1│2│3│4│5│6]║?│n  [MetricPrefix]UNIT  [PER  [MetPrefix]UNIT]║ EXIT = /+◄──┘";
inline constexpr const char* kLaterWhatReminder =
    "? [#]║?│n [MetricPrefix]UNIT [PER [MetPrefix]UNIT]║LastWHAT? '│Ans x║EXIT /+◄──┘";
inline constexpr const char* kLaterToReminder =
    "? [│1│2│3│4│5]│[MetricPrefix]UNIT  [PER  [MetPrefix]UNIT]║Last TO? '║EXIT / ◄──┘";

}  // namespace testing_dialogue
