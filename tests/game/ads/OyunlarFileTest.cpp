/*
 * Checks the two readers of the Oyunlar XML on small documents built in code. The level is the
 * number in the third child of the Oyun element whose isim is Torqueville, and the latest game is
 * an icon and a store address taken from SonOyun. Both report failure through a problem text, so
 * no app is needed here.
 */
#include "game/ads/OyunlarFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

std::string Games(const std::string& inside) { return "<Oyunlar>" + inside + "</Oyunlar>"; }
// The two filler children put the level at index 2, counted from zero, which is where the reader
// looks.
std::string Game(const std::string& isim, const std::string& level) {
    return "<Oyun isim=\"" + isim + "\"><a>x</a><b>y</b><c>" + level + "</c></Oyun>";
}

// Children are counted by node, not by element. In the row with the note, the comment is child 0,
// a is 1 and c is 2, so the level is 2 and not the 4 in d. In the row of texts, "1" is child 0, a
// is 1 and "3" is child 2.
TEST(OyunlarFile, ReadsTheLevelOfThisGame) {
    struct Case {
        std::string xml;
        std::optional<int> level;
        const char* why;
    };
    const Case cases[] = {
        {Games(Game("Torqueville", "1")), 1, "the third child's text"},
        {Games(Game("Torqueville", " 5 ")), 5, "surrounding blanks"},
        {Games(Game("Other", "1") + Game("Torqueville", "2")), 2, "another game's element is passed over"},
        {Games(Game("Torqueville", "1") + Game("Torqueville", "4")), 4, "the last match wins"},
        {Games("<Oyun isim=\"Torqueville\">\n  <a/>\n  <b/>\n  <c>2</c>\n</Oyun>"), 2,
         "blank text is not a child"},
        {Games("<Oyun isim=\"Torqueville\"><!-- note --><a/><c>2</c><d>4</d></Oyun>"), 2,
         "a comment counts as a child and shifts the level"},
        {Games("<Oyun isim=\"Torqueville\">1<a/>3</Oyun>"), 3, "texts count as children"},
        {Games(Game("Torqueville", "two")), std::nullopt, "not a decimal integer"},
        {Games(Game("Torqueville", "3.5")), std::nullopt, "not an integer"},
        {Games(Game("Torqueville", "99999999999")), std::nullopt, "beyond 32 bits"},
        {Games(Game("Torqueville", "")), std::nullopt, "empty"},
        {Games("<Oyun isim=\"Torqueville\"><a/><b/></Oyun>"), std::nullopt, "no child 2"},
        {Games("<Oyun><a/><b/><c>1</c></Oyun>"), std::nullopt, "no isim"},
        {Games(Game("Other", "1")), std::nullopt, "no element for this game"},
        {"<Oyunlar><Oyun isim=", std::nullopt, "broken XML"},
        {"\x89PNG garbage", std::nullopt, "not XML at all"},
        {Game("Torqueville", "1"), std::nullopt, "not under the root Oyunlar"},
    };
    for (const Case& c : cases) {
        const auto r = oyunlar::ReadLevel(c.xml);
        EXPECT_EQ(r.level, c.level) << c.why;
        // A result holds either a level or a problem, never both and never neither.
        EXPECT_EQ(r.problem.empty(), c.level.has_value()) << c.why;
    }
}

TEST(OyunlarFile, ReadsTheLatestGame) {
    // With two SonOyun elements the first one counts, whereas for levels the last match does.
    const auto ok =
        oyunlar::ReadLatestGame(Games("<SonOyun><i>http://h/icon.png</i><s>http://h/store</s></"
                                      "SonOyun><SonOyun><i>x</i><s>y</s></SonOyun>"));
    EXPECT_EQ(ok.icon, "http://h/icon.png");
    EXPECT_EQ(ok.store, "http://h/store");
    EXPECT_TRUE(ok.problem.empty());
    for (const std::string& xml : {Games(""), Games("<SonOyun><i>x</i></SonOyun>"), std::string("<<")})
        EXPECT_FALSE(oyunlar::ReadLatestGame(xml).problem.empty()) << xml;
}

}  // namespace
