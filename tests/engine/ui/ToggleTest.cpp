/*
 * Taps flip a toggle, which shows or hides its check mark and reports each change to its listener.
 */
#include "UiFixture.h"

#include "engine/ui/Toggle.h"

#include <vector>

namespace tv::test {
namespace {

TEST_F(UiTest, ToggleClickFlipsItAndShowsTheCheckMark) {
    GameObject* g = MakeWidget("Tilt", MakeCanvas(), {0, 0}, {60, 60});
    g->AddComponent<Image>();
    auto* toggle = g->AddComponent<Toggle>();
    Image* check = MakeImage("Checkmark", g, {0, 0}, {40, 40});
    toggle->graphic = check;
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    Frames();
    EXPECT_FALSE(check->enabled());
    Tap({640, 360});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    // The mark now covers the centre, so this tap has to reach the toggle through its child.
    Tap({640, 360});
    toggle->SetIsOn(false);  // unchanged: no call
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(check->enabled());
}

}  // namespace
}  // namespace tv::test
