/*
 * Tables FormatTime: fractions are cut, so 59.99 gives 00:00:59; hours wrap at a day, so 90000
 * gives 01:00:00; negative, NaN and infinite times give zero.
 */
#include "game/minigame/StatsUI.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(StatsUI, PlayTimeShowsHoursMinutesAndSecondsWithinADay) {
    const struct {
        double seconds;
        const char* shown;
    } cases[] = {
        {0, "00:00:00"},
        {59.99, "00:00:59"},
        {3725, "01:02:05"},
        {86399.5, "23:59:59"},
        {86400 + 3600, "01:00:00"},
        {-5, "00:00:00"},
        {std::numeric_limits<double>::quiet_NaN(), "00:00:00"},
        {std::numeric_limits<double>::infinity(), "00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(StatsUI::FormatTime(c.seconds), c.shown) << c.seconds;
}

}  // namespace
