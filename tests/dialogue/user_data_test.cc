// Rates and units files through the shell modes: the same dialogue, the
// catalogue grown by the files at start-up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "convert/rates_file.h"
#include "dialogue/cli.h"
#include "support/shell_run.h"
#include "dialogue/user_data.h"

namespace {

// The three paths below are built from this one, so it must stay first: constants in one source
// are initialised from top to bottom.
const std::string kFixtures = KALIDOR_FIXTURES;
const std::string kXml = kFixtures + "/rates.xml";
const std::string kPlain = kFixtures + "/rates.txt";
const std::string kUnits = kFixtures + "/units";

using Outcome = testing_dialogue::ShellRun;
Outcome RunWith(const std::vector<std::string>& args, const std::string& input = "") {
  return testing_dialogue::RunShell(args, input);
}

// A file of its own in a fresh folder, removed with it.
class Scratch {
 public:
  // The process id keeps test programs that run at the same time apart. Two Scratch objects alive
  // in one process would share the folder, and the first to go would delete it for both, so a test
  // holds just one.
  Scratch() : dir_(std::filesystem::temp_directory_path() / ("kalidor-data-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
  }
  ~Scratch() { std::filesystem::remove_all(dir_); }
  std::string Dir() const { return dir_.string(); }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    // Binary mode writes the bytes as given, a stray \xff included. The unnamed stream closes at
    // the end of the statement, so the file is complete before its path is returned. A folder
    // within the name must exist already.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

 private:
  std::filesystem::path dir_;
};

// Counts back from the dialogue's own day number, so a file keeps the same age on whatever day the
// tests run.
std::string Today(long long days_ago) { return convert::DateText(dialogue::Today() - days_ago); }

// The rates by hand: 1.0825 dollars and 1.47 Canadian dollars a euro, 162.5
// yen and 0.855 pounds a euro in the XML; 0.92 euros, 0.79 pounds and 1.36
// Canadian dollars a dollar in the plain file.
struct Conversion {
  // "xml" picks kXml; any other text picks kPlain.
  const char* file;
  const char* line;
  const char* result_row;
};
const Conversion kConversions[] = {
    {"xml", "100 EUR to USD", " RESULT:  108.25  UsDollars, (±Absolutely or effectively so);"},
    {"xml", "1000 jpy to gbp", " RESULT:  5.261 5  GBP, (±Absolutely or effectively so);"},
    {"xml", "1000 ¥ to £", " RESULT:  5.261 5  GBP, (±Absolutely or effectively so);"},
    {"xml", "100 USD to CAD", " RESULT:  135.796 8  CanDollars, (±Absolutely or effectively so);"},
    {"plain", "100 eur to USD", " RESULT:  108.695 7  UsDollars, (±Absolutely or effectively so);"},
    {"plain", "5 GBP PER HOUR to USD PER DAY",
     " RESULT:  151.898 7  UsDollars PER Day, (±Absolutely or effectively so);"},
    {"plain", "100 USD to CAD", " RESULT:  136. CanDollars, (±Absolutely or effectively so);"},
};

TEST(RatesFile, ConvertsItsCurrenciesAndShowsItsDate) {
  for (const Conversion& c : kConversions) {
    SCOPED_TRACE(c.line);
    Outcome o = RunWith({"--rates", c.file == std::string("xml") ? kXml : kPlain, c.line});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find(std::string(c.result_row) + "\n"), std::string::npos) << o.out;
    EXPECT_TRUE(o.out.starts_with(std::string(c.line).substr(0, 4)));
    EXPECT_NE(o.out.find("\nrates of 2027-01-02"), std::string::npos) << o.out;
  }
}

TEST(RatesFile, EveryModeConvertsAndNamesTheDate) {
  Outcome terse = RunWith({"--rates", kXml, "--terse", "100 EUR to USD"});
  EXPECT_EQ(terse.out, "108.25 UsDollars\n");
  Outcome json = RunWith({"--rates", kXml, "--json", "100 EUR to USD"});
  EXPECT_NE(json.out.find("\"rate_source\":\"" + kXml + "\",\"rate_date\":\"2027-01-02\""),
            std::string::npos)
      << json.out;
  Outcome batch = RunWith({"--rates", kXml, "--batch"}, "100 EUR\nUSD\n3 FOOT\nINCHES\n");
  EXPECT_NE(batch.out.find("108.25 UsDollars,"), std::string::npos);
  // A conversion without a rate of the file says nothing of it.
  EXPECT_EQ(batch.out.find("rates of"), batch.out.rfind("rates of"));
  Outcome feet = RunWith({"--rates", kXml, "--json", "3 FOOT to INCHES"});
  EXPECT_EQ(feet.out.find("rate_date"), std::string::npos);
}

TEST(RatesFile, OldRatesAreMarkedAndFreshOnesAreNot) {
  Scratch scratch;
  // 7 and 8 stand on either side of the limit: a file seven days old still counts as fresh, one of
  // eight days is old.
  for (long long age : {0, 7, 8, 40}) {
    SCOPED_TRACE(age);
    const std::string file = scratch.Write("rates", "USD " + Today(age) + "\nEUR 0.5\n");
    Outcome o = RunWith({"--rates", file, "--json", "1 EUR to USD"});
    const bool old = age > 7;
    EXPECT_NE(o.out.find(std::string("\"rate_old\":") + (old ? "true" : "false")), std::string::npos);
    // Compared with `old' rather than just looked for, so a fresh file that shows the mark fails
    // too.
    EXPECT_EQ(o.out.find(", OLD: " + std::to_string(age) + " days") != std::string::npos, old)
        << o.out;
  }
}

TEST(RatesFile, TheReminderNamesTheFileItsDateAndTheRate) {
  Outcome o = RunWith({"--rates", kXml, "--batch"}, "?E\n");
  // The Canadian rate is worked out through the euro: 1.47 / 1.0825 = 1.35797.
  EXPECT_NE(o.out.find("The SELECTED Exchange Rate was: 1 US_$ = 1.35797 Canadian"),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("Rates file: '" + kXml + "'"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("rates of 2027-01-02; the Canadian rate is the file's"), std::string::npos);
  // At CONVERT TO? the reminder gives the Canadian dollar's worth.
  Outcome target = RunWith({"--rates", kXml, "--batch"}, "100 EUR\n?E\n");
  EXPECT_NE(target.out.find("Exchange rate:   1 CAN_$ = 0.73639 US_$ (In this program, at this "
                            "time).\nRates file: '" + kXml + "'\nrates of 2027-01-02;"),
            std::string::npos)
      << target.out;
  // A rate given on the command line stands over the file's.
  Outcome given = RunWith({"--rates", kXml, "--rate", "1.5", "--batch"}, "?E\n100 USD to CAD\n");
  EXPECT_NE(given.out.find("1 US_$ = 1.50000"), std::string::npos) << given.out;
  EXPECT_NE(given.out.find("the Canadian rate is not the file's"), std::string::npos);
  // 100 * 1.5 = 150; the file's own rate would give 135.7968.
  EXPECT_NE(given.out.find(" RESULT:  150."), std::string::npos);
}

TEST(RatesFile, WithoutOneTheWorldsCurrenciesAreRefused) {
  Outcome o = RunWith({"100 EUR to USD"});
  EXPECT_EQ(o.status, 1);
  // Standard output stays empty for a refusal, so a caller that reads only results gets none.
  EXPECT_TRUE(o.out.empty());
}

// A bad file or line is said, naming the file and the line, and the shell
// exits 2; every good line still counts.
TEST(RatesFile, BadFilesAreSaidAndTheGoodLinesCount) {
  Scratch scratch;
  struct Bad {
    const char* name;
    std::string text;
    std::string said;  // after "kalidor: 'FILE'"
  };
  // 1 << 20 is 1,048,576 characters; the other lines add 25 bytes, which takes the text just past
  // the limit.
  const std::string big(1 << 20, 'x');
  const std::vector<Bad> cases = {
      {"bad_line", "USD 2027-01-02\nEUR 0.5\nGBP zero\n", ": line 3: the rate 'zero' of GBP is not a number"},
      {"duplicate", "USD 2027-01-02\nEUR 0.5\nEUR 0.6\n", ": line 3: EUR is given twice (first on line 2)"},
      {"not_utf8", "USD 2027-01-02\nEUR 0.5\nGBP \xff\n", ": line 3: the rates file is not UTF-8 text"},
      {"too_big", "USD 2027-01-02\nEUR 0.5\n#" + big + "\n", ": the rates file is larger than 1 MB"},
  };
  for (const Bad& bad : cases) {
    SCOPED_TRACE(bad.name);
    const std::string file = scratch.Write(bad.name, bad.text);
    Outcome o = RunWith({"--rates", file, "--batch"}, "2 EUR to USD\n3 FOOT to INCHES\n");
    // A bad data file decides the exit status even where the euro line is refused as well, which
    // alone would give 1.
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("kalidor: '" + file + "'" + bad.said + "\n"), std::string::npos) << o.err;
    EXPECT_NE(o.out.find(" RESULT:  36."), std::string::npos);  // the program runs
    // The messages that speak of "the rates file" condemn all of it, so no euro rate is left. The
    // others cost one line only, and 2 EUR / 0.5 = 4 dollars. For the duplicate this also shows
    // that the first rate stands, as 0.6 would give 3.33.
    const bool whole_file_lost = bad.said.find("rates file") != std::string::npos;
    EXPECT_EQ(o.out.find(" RESULT:  4.") != std::string::npos, !whole_file_lost) << o.out;
  }
  // Writes a real file `x' and then names a neighbour that was never made, so the folder exists
  // and only the file is absent.
  Outcome missing = RunWith({"--rates", scratch.Write("x", "") + "-gone", "3 FOOT to INCHES"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("-gone': the rates file No such file or directory"), std::string::npos)
      << missing.err;
}

TEST(UnitsFile, UserUnitsConvertWithPrefixesAndItsBadLinesAreSaid) {
  Outcome o = RunWith({"--units", kUnits, "3 KILOSMOOTS to METRES"});
  // The prefix applies to a user's unit as to a built-in one: 3 * 1000 * 1.7018 metres = 5,105.4.
  EXPECT_NE(o.out.find("3 KiloSmoots\nMetres\n RESULT:  5,105.4 "), std::string::npos) << o.out;
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("kalidor: '" + kUnits + "': line 5: 'Foot' is already Foot"), std::string::npos)
      << o.err;
  EXPECT_NE(o.err.find("line 6: definition loop"), std::string::npos);
  Outcome fortnight = RunWith({"--units", kUnits, "--terse", "1 MEGA_FURLONG_PER_FORTNIGHT to METRES PER SECOND"});
  // A furlong is 201.168 metres and a fortnight 1,209,600 seconds, so a million furlongs a
  // fortnight make 201,168,000 / 1,209,600 = 166.3095 metres a second.
  EXPECT_TRUE(fortnight.out.starts_with("166.30952380952")) << fortnight.out;
}

TEST(DataFiles, OptionThenEnvironmentThenTheConfigurationFolder) {
  Scratch scratch;
  const std::string xdg = scratch.Dir();
  // Must come before the write below, since opening a file for output does not create its folder.
  std::filesystem::create_directories(xdg + "/kalidor");
  scratch.Write("kalidor/rates", "USD\nEUR 1\n");
  auto env = [&](const char* set_rates) {
    return [=](const char* name) -> const char* {
      if (std::string(name) == "XDG_CONFIG_HOME") return xdg.c_str();
      if (std::string(name) == "KALIDOR_RATES") return set_rates;
      return nullptr;
    };
  };
  dialogue::DataFiles found = dialogue::FindDataFiles(std::nullopt, std::nullopt, env(nullptr));
  EXPECT_EQ(found.rates, xdg + "/kalidor/rates");
  // False for a file merely found in the configuration folder, true below for one the variable
  // names.
  EXPECT_FALSE(found.rates_named);
  EXPECT_FALSE(found.units);  // not there: none, and no problem
  found = dialogue::FindDataFiles(std::nullopt, std::nullopt, env("/x/env"));
  // The variable wins although the folder still holds a rates file, and its path comes back
  // unchanged though the test made no file there.
  EXPECT_EQ(found.rates, "/x/env");
  EXPECT_TRUE(found.rates_named);
  found = dialogue::FindDataFiles(std::string("/x/option"), std::string("/x/units"), env("/x/env"));
  EXPECT_EQ(found.rates, "/x/option");
  EXPECT_EQ(found.units, "/x/units");
}

}  // namespace

namespace {

// The page of one's own units comes after the catalogue's last page, and
// before the prefixes.
TEST(UnitsFile, HaveAHelpPageAfterTheCataloguePages) {
  Outcome o = RunWith({"--units", kUnits, "--rates", kXml, "--batch"}, "?2\n");
  const std::size_t before = o.out.find("PRESS ENTER FOR `YOUR OWN UNITS', or ANY OTHER KEY");
  const std::size_t page = o.out.find("YOUR OWN UNITS AND CURRENCIES");
  const std::size_t after = o.out.find("PRESS ENTER FOR `VALID METRIC PREFIXES'");
  ASSERT_NE(before, std::string::npos) << o.out;
  ASSERT_NE(page, std::string::npos);
  ASSERT_NE(after, std::string::npos);
  // Searches backwards from the prompt. If the page is absent the result is npos, the largest
  // value, so this one comparison checks both its presence and its place.
  EXPECT_LT(o.out.rfind("Pseudo Units (page 3/3)", before), before);
  EXPECT_LT(before, page);
  EXPECT_LT(page, after);
  // Cut to the page alone, because names found elsewhere in the output must not count.
  const std::string shown = o.out.substr(page, after - page);
  for (const char* name : {"EUR", "JPY", "GBP", "Smoot", "FurlongPerFortnight", "BeardSecond"})
    EXPECT_NE(shown.find(name), std::string::npos) << name;
  EXPECT_EQ(shown.find("CAD"), std::string::npos);  // the catalogue's own
  // Without the files the catalogue's page leads to the prefixes.
  Outcome plain = RunWith({"--batch"}, "?2\n");
  EXPECT_EQ(plain.out.find("YOUR OWN UNITS"), std::string::npos);
}

TEST(UnitsFile, AFullPageCountsTheNamesItHasNoRoomFor) {
  Scratch scratch;
  std::string text;
  // The closing x ends the number, so a search for one name cannot match the start of a longer
  // one, as Widget6 would in Widget64.
  for (int i = 0; i < 80; ++i) text += "Widget" + std::to_string(i) + "x,2,1,0,0,0,0,0,0\n";
  Outcome o = RunWith({"--units", scratch.Write("units", text), "--batch"}, "?2\n");
  const std::size_t page = o.out.find("YOUR OWN UNITS AND CURRENCIES");
  const std::size_t after = o.out.find("PRESS ENTER FOR `VALID METRIC PREFIXES'");
  ASSERT_NE(page, std::string::npos);
  const std::string shown = o.out.substr(page, after - page);
  // The page has room for 64 names, Widget0x to Widget63x, which leaves 80 - 64 = 16 to be
  // counted.
  EXPECT_NE(shown.find("Widget63x"), std::string::npos);
  EXPECT_EQ(shown.find("Widget64x"), std::string::npos);
  EXPECT_NE(shown.find("... and 16 more"), std::string::npos) << shown;
  // Counted from the page's title to the next prompt.
  EXPECT_LE(std::count(shown.begin(), shown.end(), '\n'), 21);
}

}  // namespace

namespace {

TEST(UnitsFile, AUnitDefinedFromAFilesCurrencyNamesTheRatesDate) {
  Scratch scratch;
  const std::string units = scratch.Write("units", "euro_cent = 0.01 EUR\n");
  Outcome o = RunWith({"--rates", kXml, "--units", units, "200 EURO_CENTS to USD"});
  EXPECT_EQ(o.status, 0) << o.err;
  // 200 * 0.01 = 2 euros, and 2 * 1.0825 = 2.165 dollars.
  EXPECT_NE(o.out.find("200 EuroCents\nUsDollars\n RESULT:  2.165 "), std::string::npos) << o.out;
  // The line typed names no currency of the rates file except through euro_cent, so the note must
  // follow the unit's definition back to EUR.
  EXPECT_NE(o.out.find("\nrates of 2027-01-02\n"), std::string::npos);
}

}  // namespace
