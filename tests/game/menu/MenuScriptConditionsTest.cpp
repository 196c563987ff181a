/*
 * Checks the script commands that let a test script see the menu's notification line and the
 * addresses it opened. Each script is run as text, and its exit status is the result; the dump
 * command is checked through the JSON it writes.
 */
#include "../GameTest.h"

#include "engine/app/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/menu/OpenBrowser.h"
#include "game/menu/TextNote.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace tv::test {
namespace {

class MenuChecks : public GameTest {
protected:
    MenuChecks() {
        // The notification line has to exist and have run a frame before a script asks about it.
        auto* line = GameObject::Create("TextNote");
        line->AddComponent<Text>();
        line->AddComponent<TextNote>();
        Frames(1);
    }
    // The script's exit status: 0 held, 1 failed, 2 malformed.
    int Run(const std::string& script) {
        ScriptRunner r(*app_);
        return r.RunText(script, dir_);
    }
};

TEST_F(MenuChecks, NotificationAndUrlConditions) {
    struct Case {
        const char* condition;
        int before, after;  // status before and after the notification and the address
    };
    const Case cases[] = {
        {"notification none", 0, 1},
        {"notification \"Let's Surf!\"", 1, 0},
        {"notification \"Need Internet.\"", 1, 1},
        {"url \"https://torqueville.example.com/store\"", 1, 0},
        {"url \"https://example.com/\"", 1, 1},
        {"url", 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(std::string("expect ") + c.condition + "\n"), c.before) << c.condition;
    TextNote::TextNotification("Let's Surf!", 2);
    OpenBrowser::Open("https://example.com/");
    OpenBrowser::Open("https://torqueville.example.com/store");
    for (const Case& c : cases)
        EXPECT_EQ(Run(std::string("expect ") + c.condition + "\n"), c.after) << c.condition;
}

TEST_F(MenuChecks, TheDumpHoldsTheLineAndTheOpenedAddresses) {
    TextNote::TextNotification("Let's Surf!", 2);
    OpenBrowser::Open("https://example.com/");
    const auto file = dir_ / "state.json";
    // The file must have been written before it is parsed, so a failing script ends the test here.
    ASSERT_EQ(Run("dump " + file.string() + "\n"), 0);
    std::ifstream in(file);
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["notification"]["visible"], true);
    EXPECT_EQ(j["notification"]["text"], "Let's Surf!");
    // No frame is run between the notification and the dump, so the line is still fully opaque.
    EXPECT_EQ(j["notification"]["alpha"], 1.0);
    EXPECT_EQ(j["urls"], nlohmann::json::array({"https://example.com/"}));
}

}  // namespace
}  // namespace tv::test
