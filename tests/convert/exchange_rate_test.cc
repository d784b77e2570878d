/*
 * Checks that rates print with five decimals, rounded and padded with zeros.
 */
#include "convert/exchange_rate.h"

#include <gtest/gtest.h>

namespace {

TEST(RateText, RoundsToFiveDecimals) {
  EXPECT_EQ(convert::RateText(1.344), "1.34400");
  EXPECT_EQ(convert::RateText(1 / 1.344), "0.74405");
}

}  // namespace
