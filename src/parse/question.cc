/*
 * Holds a fixed table of prompts for ambiguous unit names and turns a pressed key into the
 * catalogue name it stands for. A name is looked up in the table, its row is copied into a
 * UnitQuestion, an answerer supplies a key, and the question maps that key to a unit. The table is
 * built on first use and then left unchanged, so pointers to its rows stay valid. Lookup compares
 * letters exactly, so callers must pass names in capitals.
 */
#include "parse/question.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/cp437.h"
#include "base/text_case.h"

namespace parse {
namespace {

struct Answer {
  char key;
  std::string_view unit;
};

struct Question {
  std::string_view name;
  std::string text;  // screen codes, without the trailing blanks
  int length;        // with the blanks that cover what stood on the row
  int cursor_column; // on the default letter
  // The default's own letter is left out on purpose: it falls through to default_unit like an
  // unlisted key.
  std::vector<Answer> answers;
  std::string_view default_unit;
};

// Shared by the EMU and ESU rows, which differ only in the units their letters lead to.
const std::string& EmText() {
  static const std::string text =
      "Capacitance│Inductance│Resistance│cUrrent│electric Potential (C│I│R│U│P)? C"_cp;
  return text;
}

// clang-format off
const std::vector<Question>& Questions() {
  static const std::vector<Question> questions = {
    {"FARADAY", "Based on `12carbon'│`Chemical'│`Physical' (1│C│P)? 1"_cp, 80, 52,
     {{'C', "ChemicalFaraday"}, {'P', "PhysicalFaraday"}}, "Carbon12Faraday"},
    {"GAMMA", "Based on `masS'│`magnetiC' (S│C)? S"_cp, 79, 35,
     {{'C', "MagneticGamma"}}, "MassGamma"},
    {"CHAIN", "Based on Gunter's (surveyor)│Ramden's (engineer) (G│R)? G"_cp, 78, 57,
     {{'R', "Ramden'sChain"}}, "Gunter'sChain"},
    {"PERCH", "Linear│French linear│Square[french] (L│F│S)? L"_cp, 67, 46,
     {{'S', "SquarePerch"}, {'F', "FrenchLinearPerch"}}, "LinearPerch"},
    {"ARPENT", "Linear│Square (L│S)? L"_cp, 43, 22,
     {{'S', "SquareArpent"}}, "LinearArpent"},
    {"EMU", EmText(), 75, 75,
     {{'I', "EmuInd"}, {'R', "EmuRst"}, {'U', "EmuCur"}, {'P', "EmuPot"}}, "EmuCap"},
    {"ESU", EmText(), 75, 75,
     {{'I', "EsuInd"}, {'R', "EsuRst"}, {'U', "EsuCur"}, {'P', "EsuPot"}}, "EsuCap"},
    {"BARREL", "Can│uK│UsOil│usDry│us_cranBerries (C│K│U│D│B) ? U"_cp, 49, 49,
     {{'C', "CanBarrel"}, {'K', "UkBarrel"}, {'D', "UsDryBarrel"}, {'B', "UsDryBerriesBarrel"}},
     "UsOilBarrel"},
    {"BUSHEL", "Can│uK│Us│usDry│ukdrY (C│K│U│D│Y) ? U"_cp, 37, 37,
     {{'C', "CanBushel"}, {'K', "UkBushel"}, {'D', "UsDryBushel"}, {'Y', "UkDryBushel"}},
     "UsBushel"},
  };
  return questions;
}
// clang-format on

const Question* FindQuestion(std::string_view upper) {
  // Every term is asked about: the names' lengths settle most at once.
  static const auto [shortest, longest] = [] {
    std::size_t low = SIZE_MAX, high = 0;
    for (const Question& q : Questions()) {
      low = std::min(low, q.name.size());
      high = std::max(high, q.name.size());
    }
    return std::pair{low, high};
  }();
  // With names from EMU (3) to FARADAY (7), this also turns away an empty name before its first
  // letter is read below.
  if (upper.size() < shortest || upper.size() > longest) return nullptr;
  for (const Question& q : Questions())
    if (q.name.size() == upper.size() && q.name[0] == upper[0] && q.name == upper) return &q;
  return nullptr;
}

}  // namespace

bool IsAmbiguousUnitName(std::string_view upper) { return FindQuestion(upper) != nullptr; }

std::vector<std::string_view> AmbiguousUnitNames() {
  std::vector<std::string_view> names;
  for (const Question& q : Questions()) names.push_back(q.name);
  return names;
}

// For FARADAY, "c" is raised to C and gives ChemicalFaraday, while "1", an empty key or "CP" gives
// Carbon12Faraday.
std::string_view UnitQuestion::UnitForKey(const std::string& key) const {
  if (key.size() == 1)
    for (const auto& [letter, unit] : answers)
      if (base::UpperCase(key[0]) == letter) return unit;
  return default_unit;
}

// The reverse lookup: PhysicalFaraday gives "P", and Carbon12Faraday, which no answer lists, gives
// "1".
std::string UnitQuestion::TakenKey(std::string_view unit) const {
  for (const auto& [letter, listed] : answers)
    if (listed == unit) return std::string(1, letter);
  return default_key;
}

// The view points into row, so it must not outlive the question or a change to row. A blank row
// gives an empty view, since npos + 1 wraps to 0.
std::string_view UnitQuestion::AskedRow() const {
  std::string_view shown = std::string_view(row).substr(0, static_cast<std::size_t>(cursor_column));
  return shown.substr(0, shown.find_last_not_of(' ') + 1);
}

UnitQuestion QuestionFor(std::string_view upper) {
  const Question* q = FindQuestion(upper);
  UnitQuestion question;
  // An unknown name yields an empty question, with no default key or unit.
  if (!q) return question;
  question.name = q->name;
  question.row = q->text;
  // FARADAY's 52 characters grow to 80; a length below the text's own would cut the prompt.
  question.row.resize(static_cast<std::size_t>(q->length), ' ');
  question.cursor_column = q->cursor_column;
  // Columns count from 1 and string positions from 0: column 52 is position 51, FARADAY's "1".
  question.default_key = question.row.substr(static_cast<std::size_t>(q->cursor_column - 1), 1);
  for (const Answer& a : q->answers) question.answers.emplace_back(a.key, a.unit);
  question.default_unit = q->default_unit;
  return question;
}

std::string AmbiguousUnitQuestion(std::string_view name, QuestionAnswerer& answerer) {
  // The answerer is not called for a name outside the table.
  if (!FindQuestion(name)) return std::string(name);
  const UnitQuestion question = QuestionFor(name);
  return std::string(question.UnitForKey(answerer.Answer(question)));
}

}  // namespace parse
