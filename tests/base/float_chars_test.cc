#include "base/float_chars.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>

namespace {

namespace portable = base::portable;

struct Read {
  double value;
  std::errc ec;
  std::size_t used;
};

Read PortableRead(const std::string& text, double start = 42) {
  double value = start;
  auto [end, ec] = portable::DoubleFromChars(text.data(), text.data() + text.size(), value);
  return {value, ec, static_cast<std::size_t>(end - text.data())};
}

std::string PortableWrite(double value, int precision) {
  char buffer[400];
  auto [end, ec] = portable::ScientificToChars(buffer, buffer + sizeof buffer, value, precision);
  EXPECT_EQ(ec, std::errc());
  return std::string(buffer, end);
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Values and texts worked out by hand or from the IEEE formats, not by
// another conversion routine.
TEST(PortableFloatChars, ReadsTheGeneralFormat) {
  struct Case {
    const char* text;
    double value;
    std::size_t used;
  };
  const Case cases[] = {
      {"0", 0, 1},
      {"-0", -0.0, 2},
      {"62", 62, 2},
      {"0.1", 0.1, 3},
      {".5", 0.5, 2},
      {"5.", 5, 2},
      {"-3.25e2", -325, 7},
      {"1E-4", 1e-4, 4},
      {"2e+3", 2000, 4},
      {"7e", 7, 1},        // no exponent digits: the exponent is not read
      {"7e+x", 7, 1},
      {"1.5.2", 1.5, 3},
      {"12abc", 12, 2},
      {"0.30000000000000004", 0.30000000000000004, 19},
      {"4.9e-324", 0x1p-1074, 8},  // the smallest subnormal
      {"1.7976931348623157e308", 0x1.fffffffffffffp1023, 22},
      {"00000.0000e99999999999999999999", 0, 31},  // zero with any exponent
      {"123456789012345678901234567890", 1.2345678901234568e29, 30},
  };
  for (const Case& c : cases) {
    const Read r = PortableRead(c.text);
    EXPECT_EQ(r.ec, std::errc()) << c.text;
    EXPECT_TRUE(SameBits(r.value, c.value)) << c.text << " read as " << r.value;
    EXPECT_EQ(r.used, c.used) << c.text;
  }
}

TEST(PortableFloatChars, RefusesWhatTheStandardFormRefuses) {
  for (const char* text : {"", "+1", " 1", ".", "-", "-.", "e5", "inf", "nan"}) {
    const Read r = PortableRead(text);
    EXPECT_EQ(r.ec, std::errc::invalid_argument) << '"' << text << '"';
    EXPECT_EQ(r.used, 0u) << text;
    EXPECT_EQ(r.value, 42) << text;
  }
  // Beyond the range either way, the value is left as it was.
  for (const char* text : {"1e309", "-1e400", "1e-400", "2.4703282292062327e-324",
                           "1e99999999999999999999"}) {
    const Read r = PortableRead(text);
    EXPECT_EQ(r.ec, std::errc::result_out_of_range) << text;
    EXPECT_EQ(r.used, std::strlen(text)) << text;
    EXPECT_EQ(r.value, 42) << text;
  }
  // Subnormal results are results.
  EXPECT_EQ(PortableRead("1e-310").ec, std::errc());
  EXPECT_EQ(PortableRead("2.4703282292062328e-324").value, 0x1p-1074);
}

TEST(PortableFloatChars, WritesScientificTexts) {
  struct Case {
    double value;
    int precision;
    const char* text;
  };
  const Case cases[] = {
      {0, 15, "0.000000000000000e+00"},
      {-0.0, 2, "-0.00e+00"},
      {1, 0, "1e+00"},
      {2.5, 0, "2e+00"},  // an exact tie goes to the even digit
      {3.5, 0, "4e+00"},
      {0.1, 15, "1.000000000000000e-01"},
      {0.1, 20, "1.00000000000000005551e-01"},
      {99.779328, 8, "9.97793280e+01"},
      {1e300, 3, "1.000e+300"},
      {0x1p-1074, 5, "4.94066e-324"},
      {-0x1.fffffffffffffp1023, 15, "-1.797693134862316e+308"},
      {static_cast<double>(0.1f), 6, "1.000000e-01"},
  };
  for (const Case& c : cases) EXPECT_EQ(PortableWrite(c.value, c.precision), c.text) << c.text;
}

TEST(PortableFloatChars, ReportsABufferTooSmall) {
  char buffer[8];
  auto [end, ec] = portable::ScientificToChars(buffer, buffer + sizeof buffer, 1.5, 15);
  EXPECT_EQ(ec, std::errc::value_too_large);
  EXPECT_EQ(end, buffer + sizeof buffer);
}

// Where the standard library has the floating-point forms, both paths must
// give the same results for every kind of double, to the last bit and byte.
#if defined(__cpp_lib_to_chars)
TEST(PortableFloatChars, AgreesWithTheStandardLibrary) {
  std::mt19937_64 random(20261225);
  auto check = [](double value) {
    for (int precision : {0, 6, 15, 16}) {
      char expected[400];
      auto std_end = std::to_chars(expected, expected + sizeof expected, value,
                                   std::chars_format::scientific, precision).ptr;
      ASSERT_EQ(PortableWrite(value, precision), std::string(expected, std_end))
          << precision << " digits of " << value;
    }
    // Back from its shortest, its 17-digit and its 15-digit texts.
    for (int precision : {-1, 16, 14}) {
      char text[400];
      auto text_end = precision < 0 ? std::to_chars(text, text + sizeof text, value).ptr
                                    : std::to_chars(text, text + sizeof text, value,
                                                    std::chars_format::scientific, precision).ptr;
      double std_value = 42, portable_value = 42;
      auto s = std::from_chars(text, text_end, std_value);
      auto p = portable::DoubleFromChars(text, text_end, portable_value);
      ASSERT_EQ(p.ec, s.ec) << std::string(text, text_end);
      ASSERT_EQ(p.ptr, s.ptr) << std::string(text, text_end);
      ASSERT_TRUE(SameBits(portable_value, std_value)) << std::string(text, text_end);
    }
  };
  for (int i = 0; i < 20000; ++i) {
    // Any bit pattern: subnormals, huge and tiny exponents alike.
    std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) check(value);
    // And ordinary magnitudes, where the digits meet the point.
    check(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 80));
  }
  // Texts with many digits and the point anywhere, read both ways.
  for (int i = 0; i < 5000; ++i) {
    std::string text = random() % 2 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 40);
    const int point = static_cast<int>(random() % (digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 2) text += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
    double std_value = 42, portable_value = 42;
    auto s = std::from_chars(text.data(), text.data() + text.size(), std_value);
    auto p = portable::DoubleFromChars(text.data(), text.data() + text.size(), portable_value);
    ASSERT_EQ(p.ec, s.ec) << text;
    ASSERT_EQ(p.ptr, s.ptr) << text;
    ASSERT_TRUE(SameBits(portable_value, std_value)) << text;
  }
}
#endif

#if defined(__cpp_lib_to_chars)
// Digit counts of doubles known from their binary values; and the correctly
// rounded text with fewer digits than the shortest form never reads back.
TEST(ShortestPrecision, NoFewerDigitsReadBack) {
  struct Case {
    double value;
    int precision;
  };
  for (Case c : {Case{0.1, 0}, Case{-2.5, 1}, Case{123.456, 5}, Case{1.0 / 3, 15},
                 Case{0.1 + 0.2, 16}, Case{5e-324, 0}, Case{1.7976931348623157e308, 16},
                 Case{1e21, 0}, Case{299792458, 8}}) {
    EXPECT_EQ(base::ShortestPrecision(c.value), c.precision) << c.value;
  }
  std::mt19937_64 random(11);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    const int fewer = base::ShortestPrecision(value) - 1;
    if (fewer < 0) continue;
    char text[40];
    char* end = base::ScientificToChars(text, text + sizeof text, value, fewer).ptr;
    double back = 0;
    base::DoubleFromChars(text, end, back);
    EXPECT_FALSE(SameBits(back, value)) << std::string(text, end);
  }
}
#endif

// A locale whose decimal point is a comma changes nothing. Machines without
// such a locale cannot show it.
TEST(PortableFloatChars, NoLocaleChangesTheTexts) {
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8"};
  const char* chosen = nullptr;
  for (const char* name : names)
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      chosen = name;
      break;
    }
  if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  const std::string written = PortableWrite(1.25, 3);
  const Read read = PortableRead("1.25e1");
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(written, "1.250e+00") << chosen;
  EXPECT_EQ(read.value, 12.5) << chosen;
  EXPECT_EQ(read.used, 6u) << chosen;
}

}  // namespace
