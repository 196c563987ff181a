/*
 * Checks how typed words become part of a web address and which address each open call hands to
 * the browser. The fixture gives the phone a Settings object with short addresses, so the expected
 * strings can be written out whole. Words reach the search through Type, which fills the field and
 * then reports the edit; the open calls work from that report. The last test loads the shipped
 * settings instead and checks only the shape of their addresses.
 */
#include "game/phone/PhoneSearch.h"

#include "../GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Browser.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/Settings.h"

namespace tv::test {
namespace {

TEST(PhoneSearchWords, AreOneFormValue) {
    struct Case {
        const char* words;
        const char* encoded;
    };
    // A space becomes + and a typed + becomes %2B, so the two stay distinct. The signs &, #, = and
    // % are escaped because they would otherwise end the value or start a new parameter. A letter
    // outside ASCII is escaped byte by byte from its UTF-8 form: ş gives %C5%9F.
    const Case cases[] = {
        {"red car", "red+car"},
        {"tom & jerry", "tom+%26+jerry"},
        {"a#b", "a%23b"},
        {"100% a+b=c", "100%25+a%2Bb%3Dc"},
        {"q=x&btnI=1", "q%3Dx%26btnI%3D1"},
        {"şehir", "%C5%9Fehir"},
        {"keep-_.~", "keep-_.~"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PhoneSearch::FormEncode(c.words), c.encoded) << c.words;
}

class PhoneSearchOpens : public GameTest {
protected:
    PhoneSearchOpens() {
        auto settings = std::make_shared<Settings>();
        settings->SearchPrefix = "https://search.example/search?biw=1&bih=2&ei=3&q=";
        settings->SearchSuffix = "&oq=&gs_l=4";
        settings->LuckyPrefix = "https://search.example/lucky?q=";
        settings->YouTubePrefix = "https://video.example/results?search_query=";
        GameObject* phone = GameObject::Create("Phone");
        search = phone->AddComponent<PhoneSearch>();
        search->settings = settings;
        GameObject* box = GameObject::Create("SearchingArea");
        box->AddComponent<RectTransform>();
        field = box->AddComponent<InputField>();
        search->searchingArea = field;
    }
    void Type(const std::string& words) {
        field->SetText(words);
        search->InternetSearchingWords();
    }
    PhoneSearch* search;
    InputField* field;
};

TEST_F(PhoneSearchOpens, NothingBeforeTheFirstEditThenTheWordsInTheirPlace) {
    // Without an edit both calls leave the browser alone, which differs from the cleared input
    // below: that one still opens an address, with nothing after q=.
    search->InternetOpenURL();
    search->YouTubeOpen();
    EXPECT_TRUE(Browser::Opened().empty());

    Type("tom & jerry #1");
    search->InternetOpenURL();
    EXPECT_EQ(Browser::LastOpened(),
              "https://search.example/search?biw=1&bih=2&ei=3&q=tom+%26+jerry+%231&oq=&gs_l=4");
    EXPECT_EQ(search->googleURL, Browser::LastOpened());
    search->InternetIamFeelingLucky();
    // The lucky address takes the same suffix as the search, while the YouTube address ends with
    // the words.
    EXPECT_EQ(Browser::LastOpened(), "https://search.example/lucky?q=tom+%26+jerry+%231&oq=&gs_l=4");
    search->YouTubeOpen();
    EXPECT_EQ(Browser::LastOpened(), "https://video.example/results?search_query=tom+%26+jerry+%231");

    // A cleared input searches for nothing, as typed.
    Type("");
    search->InternetOpenURL();
    EXPECT_EQ(Browser::LastOpened(), "https://search.example/search?biw=1&bih=2&ei=3&q=&oq=&gs_l=4");
}

TEST_F(PhoneSearchOpens, TheShippedSearchIsSecureWithTheQueryInItsPlace) {
    const auto shipped = Settings::Load();
    EXPECT_TRUE(shipped->SearchPrefix.starts_with("https://"));
    EXPECT_NE(shipped->SearchPrefix.find("/search?biw="), std::string::npos);
    EXPECT_TRUE(shipped->SearchPrefix.ends_with("&q="));
    // Both npos checks are needed: npos is the largest size_t, so bih < ei alone would also hold
    // with &ei= absent.
    const size_t bih = shipped->SearchPrefix.find("&bih="), ei = shipped->SearchPrefix.find("&ei=");
    EXPECT_TRUE(bih != std::string::npos && ei != std::string::npos && bih < ei);
    EXPECT_TRUE(shipped->SearchSuffix.starts_with("&oq="));
    EXPECT_NE(shipped->SearchSuffix.find("&gs_l="), std::string::npos);
    for (const std::string* other : {&shipped->LuckyPrefix, &shipped->YouTubePrefix})
        EXPECT_TRUE(other->starts_with("https://")) << *other;
}

}  // namespace
}  // namespace tv::test
