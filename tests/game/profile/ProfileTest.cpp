/*
 * Checks how Profile reads and writes the player's stored values: defaults, the exact text of
 * arrays, damaged data, restarts, clamped sums and the moment of syncing. Tests of array text put
 * literals in through app_->settings(), underneath Profile, so that decoding is judged apart from
 * encoding. The log and the sync counter are shared state, so a test that judges one of them
 * clears or samples it just before the step in question.
 */
#include "../GameTest.h"

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"
#include "tests/engine/platform/FaultVfs.h"

#include <limits>
#include <string>

namespace tv::test {
namespace {

using ProfileTest = GameTest;

TEST_F(ProfileTest, FreshProfileReadsDefaults) {
    EXPECT_EQ(Profile::GetInt(ProfileKeys::Money), 0);
    EXPECT_EQ(Profile::GetFloat(ProfileKeys::Global_Volume), 0.f);
    EXPECT_EQ(Profile::GetString(ProfileKeys::SelectedGarageName), "");
    EXPECT_FALSE(Profile::GetBool(ProfileKeys::StartMoney));
    // A key never written gives an empty array and must not be reported as damage; the log check
    // below keeps a missing value apart from an unreadable one.
    EXPECT_TRUE(Profile::GetIntArray(ProfileKeys::photoNumbers).empty());
    EXPECT_TRUE(Profile::GetBoolArray(ProfileKeys::SellBuy_CarSelect).empty());
    EXPECT_TRUE(Log::Lines().empty() || !Log::Contains("Corrupt"));
}

TEST_F(ProfileTest, OnlyTheIntegerOneReadsAsTrue) {
    // A bool is held as an integer and compared with 1, not tested for nonzero: 2, -1 and 100 all
    // read as false.
    for (int stored : {0, 2, -1, 100}) {
        Profile::SetInt("flag", stored);
        EXPECT_FALSE(Profile::GetBool("flag")) << stored;
    }
    EXPECT_TRUE(Profile::SetBool("flag", true));
    EXPECT_EQ(Profile::GetInt("flag"), 1);
    EXPECT_TRUE(Profile::GetBool("flag"));
    Profile::SetString("flag", "1");  // another kind reads as the default
    EXPECT_FALSE(Profile::GetBool("flag"));
}

TEST_F(ProfileTest, IntegerArraysUseTheLittleEndianBlock) {
    struct Case {
        std::vector<int32_t> values;
        const char* text;
    };
    const Case cases[] = {{{}, "AQ=="}, {{3, 7}, "AQMAAAAHAAAA"}, {{1}, "AQEAAAA="}, {{-1}, "Af////8="}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Profile::EncodeIntArray(c.values), c.text);
        // The literal is stored instead of the encoder's result, so an encoder and a decoder wrong
        // in the same way cannot pass by agreeing.
        app_->settings().SetString(ProfileKeys::photoNumbers, c.text);
        EXPECT_EQ(Profile::GetIntArray(ProfileKeys::photoNumbers), c.values);
    }
    EXPECT_TRUE(Profile::SetIntArray(ProfileKeys::photoNumbers, {3, 7}));
    EXPECT_EQ(Profile::GetString(ProfileKeys::photoNumbers), "AQMAAAAHAAAA");
}

TEST_F(ProfileTest, BooleanArraysPackEightToAByte) {
    struct Case {
        std::vector<bool> values;
        const char* text;
    };
    const Case cases[] = {{{}, "AgAAAAA="}, {{true, false, true}, "AgMAAAAF"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Profile::EncodeBoolArray(c.values), c.text);
        app_->settings().SetString(ProfileKeys::SellBuy_CarSelect, c.text);
        EXPECT_EQ(Profile::GetBoolArray(ProfileKeys::SellBuy_CarSelect), c.values);
    }
    // Nine flags need a second byte when eight share one, so setting just index 8 shows that the
    // decoder crosses the byte boundary and keeps the length at 9.
    std::vector<bool> nine(9, false);
    nine[8] = true;
    Profile::SetBoolArray("nine", nine);
    EXPECT_EQ(Profile::GetBoolArray("nine"), nine);
}

TEST_F(ProfileTest, UnreadableArraysReadEmptyAndSayWhyInTheLog) {
    struct Case {
        const char* key;
        const char* text;
        bool intArray;
        const char* logged;
    };
    const Case cases[] = {
        {"photoNumbers", "AQIDBAUG", true, "Corrupt preference file for photoNumbers"},  // 6 bytes
        {"photoNumbers", "AgAAAAA=", true, "photoNumbers is not a Int32 array"},  // length is checked first
        {"photoNumbers", "not base64!", true, "Corrupt preference file for photoNumbers"},
        {"SellBuy_CarSelect", "AQMAAAAHAAAA", false, "SellBuy_CarSelect is not a boolean array"},
        {"SellBuy_CarSelect", "AgMA", false, "Corrupt preference file for SellBuy_CarSelect"},  // 3 bytes
        // A count of 100 elements in one byte would read past the block.
        {"SellBuy_CarSelect", "AmQAAAAF", false, "Corrupt preference file for SellBuy_CarSelect"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Two photoNumbers cases expect the same message, so the log is emptied first; a line left
        // by the earlier one would otherwise satisfy the later check.
        Log::Clear();
        app_->settings().SetString(c.key, c.text);
        if (c.intArray)
            EXPECT_TRUE(Profile::GetIntArray(c.key).empty());
        else
            EXPECT_TRUE(Profile::GetBoolArray(c.key).empty());
        EXPECT_TRUE(Log::Contains(c.logged)) << (Log::Lines().empty() ? "" : Log::Lines().back());
    }
}

TEST_F(ProfileTest, ComposedKeysAreThePlainConcatenation) {
    // A name that already holds an underscore goes in unchanged. Saved values are found by these
    // strings, so a changed separator would leave stored ones unread.
    EXPECT_EQ(ProfileKeys::HadStarCount("City"), "City_HadStarCount");
    EXPECT_EQ(ProfileKeys::HadStarCount("City_Night"), "City_Night_HadStarCount");
    EXPECT_EQ(ProfileKeys::QuestReward(ProfileKeys::QuestJumpCount, 2), "QuestJumpCount_Reward2");
    EXPECT_EQ(ProfileKeys::CarTexture("Camaro_withDoor"), "Camaro_withDoor_Texture");
    EXPECT_EQ(ProfileKeys::QuestMap("City"), "QuestMapCity");
    EXPECT_EQ(ProfileKeys::GarageSelectedCar(2), ProfileKeys::Garage2SelectedCar);
}

TEST_F(ProfileTest, ValuesSurviveARestart) {
    Profile::SetInt(ProfileKeys::Money, 123);
    Profile::SetIntArray(ProfileKeys::photoNumbers, {4, 9});
    EXPECT_EQ(Profile::AddInt(ProfileKeys::Money, 7), 130);
    // The old App is destroyed first: assigning straight over app_ would construct the second one
    // while the first was still alive.
    app_.reset();
    app_ = std::make_unique<App>(HeadlessOptions(dir_));
    EXPECT_EQ(Profile::GetInt(ProfileKeys::Money), 130);
    EXPECT_EQ(Profile::GetIntArray(ProfileKeys::photoNumbers), (std::vector<int32_t>{4, 9}));
}

// Money, gold, rewards, prices, counters and stars all change by read-add-write; at the ends of
// the range the sum stays there instead of wrapping round.
TEST_F(ProfileTest, AddsSaturateAtBothEndsOfTheRange) {
    constexpr int kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int stored, step, result;
    };
    // Sums that fit are exact and the others stop at the nearer end: 2147400000 + 250000 is
    // 2147650000, past 2147483647, so it becomes kMax, while kMax + kMin fits and gives -1.
    const Case cases[] = {
        {2147400000, 250000, kMax},   // a level reward on a full purse
        {2147400000, 1000000, kMax},  // the largest level reward
        {kMax - 1, 1, kMax},
        {kMax, 1, kMax},
        {kMax, kMax, kMax},
        {kMax, -1, kMax - 1},
        {kMax, kMin, -1},
        {0, kMin, kMin},
        {kMin, -1, kMin},
        {kMin + 5, -210000, kMin},  // a price on a negative balance
        {kMin, 1, kMin + 1},
        {kMin, kMax, -1},
        {100000, -60000, 40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.step));
        Profile::SetInt(ProfileKeys::QuestJumpCount, c.stored);
        EXPECT_EQ(Profile::AddInt(ProfileKeys::QuestJumpCount, c.step), c.result);
        EXPECT_EQ(Profile::GetInt(ProfileKeys::QuestJumpCount), c.result);
    }
}

// A power cut keeps what was synced: money and gold are, a counter need not be.
TEST_F(ProfileTest, MoneyAndGoldAreSyncedAsTheyAreWritten) {
    FaultVfs::Install();
    // Reopening the store at its own path after Install puts its file access through FaultVfs,
    // whose syncs counter is read below.
    app_->settings().Open(app_->settings().Path());
    Profile::AddInt(ProfileKeys::QuestJumpCount, 1);
    for (const char* currency : {ProfileKeys::Money, ProfileKeys::PMoney}) {
        // Sampled anew for each currency, so the sync made for one cannot be counted for the
        // other.
        const int syncs = FaultVfs::syncs;
        Profile::AddInt(currency, 5);
        EXPECT_GT(FaultVfs::syncs, syncs) << currency;
    }
    const int syncs = FaultVfs::syncs;
    Profile::AddInt(ProfileKeys::QuestJumpCount, 1);
    EXPECT_EQ(FaultVfs::syncs, syncs);
}

}  // namespace
}  // namespace tv::test
