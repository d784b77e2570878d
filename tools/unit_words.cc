// Prints, as shell code for bash and zsh alike, the words the shell
// completion offers for a unit: the names the program's own Tab completion
// offers, and the metric prefixes in the order the unit parser tries them.
// The build runs it, so that the scripts follow the catalogue.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "base/default_rate.h"
#include "base/text_case.h"
#include "catalogue/catalogue.h"
#include "parse/completion.h"

namespace {

// In single quotes, which keep every character but the quote itself.
std::string Quoted(std::string_view word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

void PrintArray(std::string_view name, const std::vector<std::string>& words) {
  std::printf("typeset -ga %.*s=(\n", static_cast<int>(name.size()), name.data());
  for (const std::string& word : words) std::printf("%s\n", Quoted(word).c_str());
  std::printf(")\n");
}

}  // namespace

int main() {
  const catalogue::UnitCatalogue units = catalogue::LoadCatalogue(base::kDefaultExchangeRate);
  const parse::UnitWordCompleter completer(units);
  // In the screen's code page; the shell types them in UTF-8.
  std::vector<std::string> names;
  for (const std::string& name : completer.names()) names.push_back(base::ToUtf8(name));

  // A term's prefix is the first of the rows for its first letter that it
  // begins with, in the catalogue's own index (long forms before short
  // ones); listed letter by letter, the first that fits is the same row.
  if (units.PrefixRowsByLetter == nullptr) {
    std::fputs("unit_words: the catalogue has no prefix index\n", stderr);
    return 1;
  }
  std::vector<std::string> prefixes;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    for (int row : units.PrefixRowsByLetter->RowsFor(letter)) {
      const catalogue::Prefix& prefix = units.PrefixTable[static_cast<std::size_t>(row)];
      std::string text(prefix.PrefixName.substr(0, static_cast<std::size_t>(prefix.PrefixLength)));
      for (char& c : text) c = base::UpperCase(c);
      prefixes.push_back(text);
    }
  // A prefix beginning with anything but a letter would be missing.
  if (prefixes.size() != units.PrefixTable.size()) {
    std::fputs("unit_words: a prefix does not begin with a letter a to z\n", stderr);
    return 1;
  }

  std::printf("# Made by the build (tools/unit_words.cc) from the program's tables.\n");
  PrintArray("_kalidor_unit_names", names);
  PrintArray("_kalidor_unit_prefixes", prefixes);
  return std::ferror(stdout) != 0 || std::fflush(stdout) != 0;
}
