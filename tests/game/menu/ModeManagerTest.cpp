/*
 * Steps a ModeManager through four modes and checks that the shared ModeManager::usingMode, the
 * label's text and the label's colour agree after each press. The fixture fills in the picker
 * before a frame runs, because the first Frames(1) starts it and that start selects mode 0.
 */
#include "../GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/menu/ModeManager.h"

namespace tv::test {
namespace {

class ModePicker : public GameTest {
protected:
    ModePicker() {
        auto* g = GameObject::Create("Modes");
        picker = g->AddComponent<ModeManager>();
        picker->Modes = {"Normal", "Portal", "Surf", "Night"};
        picker->colorTextModes = {Color::White(), Color::Blue(), Color{0, 1, 1, 1}, Color::Black()};
        picker->textMode = GameObject::Create("ModeText")->AddComponent<Text>();
    }
    ModeManager* picker = nullptr;
};

TEST_F(ModePicker, HoldsNoModeBeforeTheFirstGarageStart) { EXPECT_EQ(ModeManager::usingMode.get(), ""); }

TEST_F(ModePicker, TheArrowsStepThroughTheModesAndWrapRound) {
    Frames(1);
    EXPECT_EQ(ModeManager::usingMode.get(), "Normal");
    struct Step {
        bool right;
        const char* mode;
    };
    // From index 0 a left press wraps to 3 (Night) and another gives 2 (Surf); three right presses
    // then give 3, 0 and 1, so the list is crossed at both ends.
    const Step steps[] = {
        {false, "Night"}, {false, "Surf"}, {true, "Night"}, {true, "Normal"}, {true, "Portal"}};
    for (const Step& s : steps) {
        picker->ChangeMode(s.right);
        EXPECT_EQ(ModeManager::usingMode.get(), s.mode);
        EXPECT_EQ(picker->textMode->text, s.mode);
        EXPECT_EQ(picker->textMode->color, picker->colorTextModes[static_cast<size_t>(picker->orderMode)]);
    }
}

TEST_F(ModePicker, EveryGarageStartGoesBackToTheFirstMode) {
    // A choice left over from before must not survive the start.
    ModeManager::usingMode = "Night";
    picker->orderMode = 3;
    Frames(1);
    EXPECT_EQ(ModeManager::usingMode.get(), "Normal");
    EXPECT_EQ(picker->orderMode, 0);
}

}  // namespace
}  // namespace tv::test
