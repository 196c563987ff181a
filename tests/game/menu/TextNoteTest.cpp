/*
 * Drives the one-line notification through its static TextNote interface and checks both that
 * state and the scene object behind it. The fixture makes one object carrying a Text and a
 * TextNote and runs a frame, after which the line is hidden and TextNote::textNote points at that
 * Text. From then on a test calls TextNotification, steps the clock by quarter seconds and reads
 * text, visibility and opacity. Since that state is static, each case starts from what the
 * previous one left.
 */
#include "../GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Text.h"
#include "game/menu/TextNote.h"

namespace tv::test {
namespace {

// Frames of a quarter second keep the clock exact.
class NotificationLine : public GameTest {
protected:
    NotificationLine() {
        line = GameObject::Create("TextNote");
        text = line->AddComponent<Text>();
        line->AddComponent<TextNote>();
        Step();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) app_->engine().Frame(0.25f);
    }
    GameObject* line = nullptr;
    Text* text = nullptr;
};

TEST_F(NotificationLine, StartsHidden) {
    EXPECT_FALSE(line->activeSelf());
    EXPECT_FALSE(TextNote::Visible());
    EXPECT_EQ(TextNote::textNote->get(), text);
}

// Fully visible for the display time, then the opacity byte falls as 255 − 255 × f, and the line
// goes on the first frame whose elapsed time is past display time + 1 s.
TEST_F(NotificationLine, FadesOnEightBitAlphaAndGoesAfterTheDisplayTimePlusOneSecond) {
    // With 0.3 s the second frame is at 0.5 s, yet 191 is expected, not the 204 that an overshoot
    // of 0.2 s would give: the fade adds up whole frame steps from the first frame past the
    // display time. The line goes at 1.5 s, the first frame past 1.3 s.
    struct Case {
        float seconds;
        std::vector<int> alphas;  // after each quarter-second frame; -1: hidden
    };
    const Case cases[] = {
        {1.f, {255, 255, 255, 255, 191, 127, 63, 0, -1}},
        {0.f, {191, 127, 63, 0, -1}},
        {0.3f, {255, 191, 127, 63, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The object is inactive here, so the call itself has to switch it on again; full opacity
        // is checked before any frame has run.
        TextNote::TextNotification("Need Internet.", c.seconds);
        EXPECT_TRUE(TextNote::Visible());
        EXPECT_EQ(TextNote::AlphaByte(), 255);
        for (size_t i = 0; i < c.alphas.size(); ++i) {
            Step();
            SCOPED_TRACE(i);
            if (c.alphas[i] < 0) {
                EXPECT_FALSE(TextNote::Visible());
                EXPECT_FALSE(line->activeSelf());
                EXPECT_FLOAT_EQ(TextNote::durationSec, 0.f);
            } else {
                EXPECT_TRUE(TextNote::Visible());
                EXPECT_EQ(TextNote::AlphaByte(), c.alphas[i]);
            }
        }
    }
}

TEST_F(NotificationLine, ANewNotificationReplacesTheShownOneAtOnce) {
    struct Case {
        const char* when;
        int framesBefore;
    };
    // Two frames are 0.5 s into a display time of 1 s; six are 1.5 s, when the old text is down to
    // 127.
    for (const Case& c : {Case{"while fully visible", 2}, Case{"while fading", 6}}) {
        SCOPED_TRACE(c.when);
        TextNote::TextNotification("Let's Surf!", 1);
        Step(c.framesBefore);
        TextNote::TextNotification("Need Internet.", 1);
        EXPECT_EQ(text->text, "Need Internet.");
        EXPECT_EQ(TextNote::AlphaByte(), 255);
        Step(4);  // its own full display time
        EXPECT_EQ(TextNote::AlphaByte(), 255);
        Step(1);
        EXPECT_EQ(TextNote::AlphaByte(), 191);
        // Brings the second notification to 2.25 s, past its 2 s in all, so that the next case
        // starts hidden.
        Step(4);
    }
}

TEST_F(NotificationLine, TurkishDevicesShowTheTranslationAtTheSamePosition) {
    const auto en = Language::English(), tr = Language::Turkish();
    const size_t internet = 8;
    // Pins the English sentence to its index, since the Turkish case below takes its expected text
    // from the same position.
    ASSERT_EQ(en->TextNotes[internet], "Need Internet.");
    struct Case {
        const char* language;
        const char* sentence;
        std::string shown;
    };
    const Case cases[] = {
        {"de", "Need Internet.", "Need Internet."},
        {"en", "Need Internet.", "Need Internet."},
        {"tr", "Need Internet.", tr->TextNotes[internet]},
        {"tr", "need internet.", "need internet."},  // the whole text, case and all
        {"tr", "No such sentence", "No such sentence"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.sentence);
        app_->device().SetLanguage(c.language);
        TextNote::TextNotification(c.sentence, 1);
        EXPECT_EQ(text->text, c.shown);
        EXPECT_EQ(TextNote::translatedSentence.get(), c.shown);
    }
}

}  // namespace
}  // namespace tv::test
