/*
 * Checks that DecodeIcon takes a PNG of at most 512 pixels a side and answers anything else with
 * null and a problem text.
 */
#include "game/ads/SonOyunReklamiGosterme.h"

#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Png(int width, int height) { return tv::Texture(width, height).EncodeToPNG(); }

TEST(SonOyunReklamiGosterme, TakesOnlyPngIconsUpTo512OnASide) {
    std::string problem;
    const auto icon = SonOyunReklamiGosterme::DecodeIcon(Png(512, 64), problem);
    ASSERT_NE(icon, nullptr) << problem;
    EXPECT_EQ(icon->width(), 512);

    auto truncated = Png(64, 64);
    // Half the bytes still begin like a PNG, so a look at the signature alone would not reject
    // them.
    truncated.resize(truncated.size() / 2);
    const std::string text = "<html>not an image</html>";
    for (const auto& bytes : {Png(513, 8), Png(8, 600), truncated,
                              std::vector<uint8_t>(text.begin(), text.end()), std::vector<uint8_t>{}}) {
        // Cleared so that the text of an earlier case cannot satisfy the check below.
        problem.clear();
        EXPECT_EQ(SonOyunReklamiGosterme::DecodeIcon(bytes, problem), nullptr) << bytes.size();
        EXPECT_FALSE(problem.empty());
    }
}

}  // namespace
