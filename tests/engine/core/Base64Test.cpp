/*
 * Checks that known bytes encode to padded Base64 text and decode back to the same bytes, and that
 * malformed text is refused.
 */
#include "engine/core/Base64.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(Base64, RoundTripsAndRefusesBrokenText) {
    const std::pair<std::vector<uint8_t>, const char*> known[] = {
        {{}, ""}, {{'f'}, "Zg=="}, {{'f', 'o'}, "Zm8="}, {{'f', 'o', 'o'}, "Zm9v"}, {{0xff, 0xfe, 0x00, 0x01}, "//4AAQ=="}};
    for (const auto& [bytes, text] : known) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes) << text;
    }
    // In turn: padding too short, too long, a foreign character, padding in front, text after
    // padding, a space inside.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "=Zm9", "Zg==Zg==", "Zm 9v"})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

}  // namespace
}  // namespace tv
