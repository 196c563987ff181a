/*
 * Checks the device's language, its settable clock, the parsing of dates and times, and the
 * vibration count. Language tests change the process environment, which the fixture saves and puts
 * back around each test. Clock tests replace the time source with a lambda that reads a local
 * variable, so time moves only when the test adds to it.
 */
#include "engine/platform/Device.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace tv {
namespace {
namespace chr = std::chrono;

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        // Only variables that are set get saved; TearDown takes a missing entry to mean unset and
        // removes the variable.
        for (const char* var : kLocaleVars)
            if (const char* v = std::getenv(var)) saved_[var] = v;
    }
    void TearDown() override {
        for (const char* var : kLocaleVars) {
            auto it = saved_.find(var);
            it != saved_.end() ? ::setenv(var, it->second.c_str(), 1) : ::unsetenv(var);
        }
    }
    // Listed from strongest to weakest. The language test pairs its values with these names by
    // index, so the two orders must match.
    static constexpr const char* kLocaleVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> saved_;
};

TEST_F(DeviceTest, LanguageComesFromTheFirstLocaleVariableSet) {
    struct Case {
        const char* lcAll;  // nullptr: unset
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // An empty variable counts as unset, but "C" is a real setting: in LC_ALL it gives "en" even
    // though LANG says Turkish. Names without a two-letter code, such as "fil_PH", also end as
    // "en".
    const Case cases[] = {
        {nullptr, nullptr, "tr_TR.UTF-8", "tr"},
        {"", "", "tr_TR.UTF-8", "tr"},
        {"de_DE.UTF-8", "fr_FR", "tr_TR", "de"},
        {nullptr, "fr_FR", "tr_TR", "fr"},
        {"C", nullptr, "tr_TR", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "pt_BR@latin", "pt"},
        {nullptr, nullptr, "TR_tr", "tr"},
        {nullptr, nullptr, "es", "es"},
        {nullptr, nullptr, "fil_PH", "en"},
        {nullptr, nullptr, "12_34", "en"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        const char* values[] = {c.lcAll, c.lcMessages, c.lang};
        for (int i = 0; i < 3; ++i)
            values[i] ? ::setenv(kLocaleVars[i], values[i], 1) : ::unsetenv(kLocaleVars[i]);
        // A new Device for each row, so that no language is carried over from the row before.
        EXPECT_EQ(Device().Language(), c.expected);
    }
}

TEST_F(DeviceTest, SetLanguageTakesCodesAndLocaleNames) {
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    Device device;
    EXPECT_TRUE(device.SetLanguage("tr"));
    EXPECT_EQ(device.Language(), "tr");
    EXPECT_TRUE(device.SetLanguage("DE"));
    EXPECT_EQ(device.Language(), "de");
    EXPECT_TRUE(device.SetLanguage("fr_FR.UTF-8"));
    EXPECT_EQ(device.Language(), "fr");
    for (const char* bad : {"", "x", "123", "english", "t1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(device.SetLanguage(bad));
        // A refused code leaves the last accepted language in place instead of going back to the
        // locale's "en".
        EXPECT_EQ(device.Language(), "fr");
    }
    EXPECT_TRUE(Log::Contains("not a language code"));
}

TEST(LocalDateTimeParse, AcceptsRealDatesAndTimes) {
    // The last number is the day of the week, with Sunday as 0: 2024-02-29 was a Thursday, so 4.
    // The text doesn't contain it, so Parse has to work it out from the date.
    const LocalDateTime cases[] = {
        {2024, 2, 29, 23, 59, 59, 4},
        {1970, 1, 1, 0, 0, 0, 4},
        {2024, 6, 15, 12, 30, 5, 6},
        {2000, 2, 29, 8, 0, 0, 2},
        {9999, 12, 31, 23, 59, 59, 5},
    };
    for (auto& expected : cases) {
        SCOPED_TRACE(expected.ToString());
        auto parsed = LocalDateTime::Parse(expected.ToString());
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, expected);
    }
    // Starts from literal text, because the round trips above would miss a mistake that ToString
    // and Parse share.
    EXPECT_EQ(LocalDateTime::Parse("2024-06-15T12:30:05")->ToString(), "2024-06-15T12:30:05");
}

TEST(LocalDateTimeParse, RejectsMalformedOrImpossibleText) {
    // 1900 was no leap year, being divisible by 100 but not by 400, unlike 2000 above. Leap
    // seconds, years before 1970, a sign in place of a digit, and anything before or after the
    // exact form are refused too.
    for (const char* text : {
             "", "2024-02-30T00:00:00", "2023-02-29T00:00:00", "1900-02-29T00:00:00", "2024-13-01T00:00:00",
             "2024-00-10T00:00:00", "2024-01-00T00:00:00", "2024-01-01T24:00:00", "2024-01-01T23:60:00",
             "2024-01-01T23:59:60", "2024-01-01 00:00:00", "2024-1-01T00:00:00", "2024-01-01T00:00:00Z",
             "2024-01-01T00:00", " 2024-01-01T00:00:00", "+024-01-01T00:00:00", "1969-12-31T23:59:59",
             "abcd-ef-ghTij:kl:mn", "2024/01/01T00:00:00", "2024-01-01T0-:00:00",
         }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LocalDateTime::Parse(text), std::nullopt);
    }
}

TEST_F(DeviceTest, ASetClockRunsOnWithTheTimeSource) {
    Device device;
    double t = 1000;
    device.SetTimeSource([&] { return t; });
    ASSERT_TRUE(device.SetClock(*LocalDateTime::Parse("2024-06-15T12:00:00")));
    EXPECT_TRUE(Log::Contains("clock set to 2024-06-15T12:00:00"));
    EXPECT_EQ(device.LocalTime().ToString(), "2024-06-15T12:00:00");
    auto start = device.Now();

    // LocalTime drops the half second and shows 12:01:30, while Now keeps it: 90.5 s is 90500 ms.
    t += 90.5;
    EXPECT_EQ(device.LocalTime().ToString(), "2024-06-15T12:01:30");
    EXPECT_EQ(device.Now() - start, chr::milliseconds(90500));
    // Twelve hours from 12:01:30 pass midnight, so the date moves to the 16th and the weekday
    // wraps from 6 to 0.
    t += 12 * 3600;
    EXPECT_EQ(device.LocalTime(), (LocalDateTime{2024, 6, 16, 0, 1, 30, 0}));

    // Switching sources keeps the reading; the new source's own zero does not matter.
    double other = 5;
    // The old source stands at 44290.5 and the new one at 5. Only what a source gains after the
    // switch may count, or the clock would jump back by about twelve hours.
    device.SetTimeSource([&] { return other; });
    EXPECT_EQ(device.LocalTime().ToString(), "2024-06-16T00:01:30");
    other += 30;
    EXPECT_EQ(device.LocalTime().ToString(), "2024-06-16T00:02:00");
}

TEST_F(DeviceTest, AnImpossibleClockSettingIsRefused) {
    Device device;
    double t = 0;
    device.SetTimeSource([&] { return t; });
    // The weekday is left out here, yet the clock reads back 5, a Friday, at the end: it is
    // derived from the date.
    ASSERT_TRUE(device.SetClock({2024, 3, 1, 9, 0, 0}));
    EXPECT_FALSE(device.SetClock({2024, 2, 30, 9, 0, 0}));
    EXPECT_FALSE(device.SetClock({2024, 3, 1, 25, 0, 0}));
    EXPECT_TRUE(Log::Contains("not a date and time"));
    EXPECT_EQ(device.LocalTime(), (LocalDateTime{2024, 3, 1, 9, 0, 0, 5}));
}

TEST_F(DeviceTest, AnUnsetClockIsTheSystemClock) {
    Device device;
    // This source never moves and is far from the real time, so using it for an unset clock would
    // put now outside the two system readings around it.
    device.SetTimeSource([] { return 1e9; });
    auto before = chr::system_clock::now();
    auto now = device.Now();
    auto after = chr::system_clock::now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST_F(DeviceTest, VibrationsAreLoggedAndCounted) {
    Device device;
    EXPECT_EQ(device.VibrationCount(), 0);
    device.Vibrate();
    device.Vibrate();
    EXPECT_EQ(device.VibrationCount(), 2);
    EXPECT_TRUE(Log::Contains("Vibrate"));
}

}  // namespace
}  // namespace tv
