/*
 * Loads each of the mini-game's five clips by its resource path and measures the loudest sample,
 * which must lie above 0.3 and at most at 1.
 */
#include "content/sounds/DualoSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Every clip is made, is heard, and never clips.
TEST(DualoSounds, EveryClipSoundsWithinRange) {
    for (const char* path : {tv::DualoSounds::kMusic, tv::DualoSounds::kClick, tv::DualoSounds::kCollect,
                             tv::DualoSounds::kWin, tv::DualoSounds::kLose}) {
        auto clip = tv::Resources::Load<tv::AudioClip>(path);
        ASSERT_NE(clip, nullptr) << path;
        // Also guards the peak search: max_element on an empty vector would return end(), which
        // must not be dereferenced.
        ASSERT_GT(clip->samples(), 0) << path;
        std::vector<float> d(static_cast<size_t>(clip->samples()));
        ASSERT_TRUE(clip->GetData(d, 0)) << path;
        // Compares by magnitude, so a trough of -0.8 beats a crest of 0.5 and gives 0.8.
        const float peak = std::abs(*std::max_element(
            d.begin(), d.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
        EXPECT_GT(peak, 0.3f) << path;
        EXPECT_LE(peak, 1.f) << path;
    }
}

}  // namespace
