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
    EXPECT_FLOAT_EQ(clip->length(), 2.f);
}

TEST(AudioClipTest, DataGoesInAndOutAtAnOffsetAndMustFit) {
    auto clip = AudioClip::Create("c", 4, 2, 8000);
    EXPECT_TRUE(clip->SetData(std::vector<float>{1, 2, 3, 4}, 2));
    EXPECT_FALSE(clip->SetData(std::vector<float>{9, 9, 9}, 3));
    EXPECT_FALSE(clip->SetData(std::vector<float>{9}, -1));
    EXPECT_FALSE(clip->SetData(std::vector<float>{9}, 5));
    std::vector<float> all(8);
    EXPECT_TRUE(clip->GetData(all, 0));
    EXPECT_EQ(all, (std::vector<float>{0, 0, 0, 0, 1, 2, 3, 4}));
    std::vector<float> tooMany(9);
    EXPECT_FALSE(clip->GetData(tooMany, 0));
}

}  // namespace
}  // namespace tv::test
