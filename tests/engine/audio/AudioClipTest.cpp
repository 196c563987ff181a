/*
 * Checks how a clip is made, described and filled. Create answers null for a shape out of range,
 * SetData and GetData count their offset in frames and refuse what does not fit, and levels come
 * back held to full scale. The tests build their clips directly and start no engine.
 */
#include "AudioFixture.h"

namespace tv::test {
namespace {

TEST(AudioClipTest, RefusesShapesOutOfRange) {
    const struct {
        int frames, channels, frequency;
    } bad[] = {{0, 1, 48000}, {-5, 1, 48000}, {10, 0, 48000}, {10, 3, 48000}, {10, 1, 0}, {10, 1, 500000}};
    Log::SetEcho(false);
    for (const auto& b : bad)
        EXPECT_EQ(AudioClip::Create("bad", b.frames, b.channels, b.frequency), nullptr)
            << b.frames << " " << b.channels << " " << b.frequency;
    Log::SetEcho(true);
}

TEST(AudioClipTest, DescribesItsLength) {
    auto clip = AudioClip::Create("hum", 44100, 2, 22050);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "hum");
    EXPECT_EQ(clip->samples(), 44100);
    EXPECT_EQ(clip->channels(), 2);
    // 44100 frames at 22050 Hz last 2 s; the second channel adds levels but no time.
    EXPECT_FLOAT_EQ(clip->length(), 2.f);
}

TEST(AudioClipTest, DataGoesInAndOutAtAnOffsetAndMustFit) {
    auto clip = AudioClip::Create("c", 4, 2, 8000);
    // Offset 2 skips two stereo frames, so the four values land in places 4 to 7 of the eight.
    EXPECT_TRUE(clip->SetData(std::vector<float>{0.125f, 0.25f, 0.5f, -1}, 2));
    // From frame 3 only two levels are left. A refused write must leave nothing behind, which the
    // read below shows.
    EXPECT_FALSE(clip->SetData(std::vector<float>{9, 9, 9}, 3));
    EXPECT_FALSE(clip->SetData(std::vector<float>{9}, -1));
    EXPECT_FALSE(clip->SetData(std::vector<float>{9}, 5));
    std::vector<float> all(8);
    EXPECT_TRUE(clip->GetData(all, 0));
    EXPECT_EQ(all, (std::vector<float>{0, 0, 0, 0, 0.125f, 0.25f, 0.5f, -1}));
    std::vector<float> tooMany(9);
    EXPECT_FALSE(clip->GetData(tooMany, 0));
}

TEST(AudioClipTest, LevelsKeepTheirSignAndSizeToFullScale) {
    // Kept as 16-bit samples: full scale either way must not wrap round to the other side, a level
    // past it is held at it, and a quiet one is not lost.
    const struct {
        float in, out;
    } cases[] = {{1.f, 1.f},   {-1.f, -1.f},   {1.5f, 1.f},    {-7.f, -1.f},
                 {0.3f, 0.3f}, {-0.3f, -0.3f}, {1e-4f, 1e-4f}, {0.f, 0.f}};
    auto clip = AudioClip::Create("range", 1, 1, 48000);
    for (const auto& c : cases) {
        ASSERT_TRUE(clip->SetData(std::vector<float>{c.in}, 0));
        std::vector<float> back(1);
        ASSERT_TRUE(clip->GetData(back, 0));
        // The tolerance is one 16-bit step. The quiet case, 1e-4, is about 3.3 steps, so losing it
        // to zero would fail.
        EXPECT_NEAR(back[0], c.out, 1.f / 32768.f) << c.in;
    }
}

}  // namespace
}  // namespace tv::test
