/*
 * Checks what ModeSystem::Start switches on for the value in ModeManager::usingMode: a hint on the
 * notification line, the portal system, the water or the night material on the buildings. Hints
 * travel through TextNote's static state to the Text beside it. That state and the scene objects
 * outlive a single Start, so the table test puts them back for each row.
 */
#include "../GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/menu/ModeManager.h"
#include "game/menu/ModeSystem.h"
#include "game/menu/PortalSystem.h"
#include "game/menu/TextNote.h"

namespace tv::test {
namespace {

// A map's canvas with the mode system and the switched-off portal system, its notification
// line, the inactive water and the day-lit buildings.
class PlayModes : public GameTest {
protected:
    PlayModes() {
        GameObject* canvas = GameObject::Create("Canvas");
        modes = canvas->AddComponent<ModeSystem>();
        // Of these objects only the water is handed to ModeSystem; it has to reach the rest by
        // itself.
        modes->water = water = GameObject::Create("Water");
        portals = canvas->AddComponent<PortalSystem>();
        // Portals and water begin switched off, so finding either on later shows that the mode did
        // it.
        portals->SetEnabled(false);
        water->SetActive(false);
        GameObject* line = GameObject::Create("TextNote", canvas->transform());
        note = line->AddComponent<Text>();
        line->AddComponent<TextNote>();
        GameObject* buildings = GameObject::Create("Buildings");
        day = std::make_shared<Material>("Lit");
        windows = buildings->AddComponent<MeshRenderer>(MeshBuilders::Box({1, 1, 1}), day);
    }
    ModeSystem* modes = nullptr;
    GameObject* water = nullptr;
    PortalSystem* portals = nullptr;
    Text* note = nullptr;
    std::shared_ptr<Material> day;
    MeshRenderer* windows = nullptr;
};

TEST_F(PlayModes, EachModeSetsUpItsFeatures) {
    auto night = std::make_shared<Material>("Emissive");
    // The loader returns the one captured material, which lets the test recognise it below by
    // pointer.
    Resources::Register<Material>("Buildings_Night", [night] { return night; });
    struct Case {
        const char* mode;
        const char* hint;  // empty: none
        float seconds;
        bool portals, water, nightBuildings;
    };
    const Case cases[] = {
        {"Normal", "Collect 5 stars to level up.", 1.5f, false, false, false},
        {"Portal", "Click on objects to open portal.", 4, true, false, false},
        {"Surf", "Let's Surf!", 2, false, true, false},
        {"Night", "", 0, false, false, true},
        {"", "", 0, false, false, false},
    };
    Frames(1);  // the line starts; no mode yet
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ModeManager::usingMode = c.mode;
        TextNote::isLook = false;
        windows->SetMaterial(day);
        // Start is called directly so that the rows can share one scene.
        modes->Start();
        // A row with an empty hint must leave isLook at the false set above.
        EXPECT_EQ(TextNote::isLook.get(), *c.hint != 0);
        if (*c.hint) {
            EXPECT_EQ(note->text, c.hint);
            EXPECT_FLOAT_EQ(TextNote::maxDurationSec.get(), c.seconds);
        }
        EXPECT_EQ(portals->enabled(), c.portals);
        EXPECT_EQ(water->activeSelf(), c.water);
        EXPECT_EQ(windows->material() == night.get(), c.nightBuildings);
        // Undoes the Portal and Surf rows; otherwise the row after them would find features on
        // that it expects off.
        portals->SetEnabled(false);
        water->SetActive(false);
    }
}

TEST_F(PlayModes, TheFirstHintFindsTheNotificationLineReady) {
    // Set before the first frame, so the mode system and the line start in the same frame and the
    // hint must survive the line's own start.
    ModeManager::usingMode = "Normal";
    Frames(1);
    EXPECT_TRUE(TextNote::Visible());
    EXPECT_EQ(note->text, "Collect 5 stars to level up.");
}

}  // namespace
}  // namespace tv::test
