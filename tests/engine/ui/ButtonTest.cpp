/*
 * Sends simulated touches and keys to the UI and checks which buttons fire. The fixture's listener
 * logs the name of the pressed button, so a test reads the log to see what was clicked and how
 * often. Input is acted on when frames run, so tests that inject touches or keys by hand follow up
 * with Frames.
 */
#include "UiFixture.h"

#include "engine/ui/EventSystem.h"

#include <functional>
#include <string>
#include <vector>

namespace tv::test {
namespace {

class Buttons : public UiTest {
protected:
    Buttons() {
        canvas = MakeCanvas();
        target = MakeButton("Garage2", canvas);
        target->onClick.AddListener([this](Button& b) { pressed.push_back(b.gameObject()->name); });
    }
    GameObject* canvas;
    Button* target;
    std::vector<std::string> pressed;
};

TEST_F(Buttons, ClickHandlerReceivesThePressedButton) {
    Button* other = MakeButton("Garage", canvas, {0, 200});
    other->onClick.AddListener([this](Button& b) { pressed.push_back(b.gameObject()->name); });
    Tap(CenterOf(target->gameObject()));
    Tap(CenterOf(other->gameObject()));
    EXPECT_EQ(pressed, (std::vector<std::string>{"Garage2", "Garage"}));
}

TEST_F(Buttons, TouchOnTheButtonsLabelPressesTheButton) {
    // The label is a child image over the button's centre, so the touch lands on it and has to be
    // passed up to the button.
    MakeImage("Label", target->gameObject(), {0, 0}, {100, 30});
    Tap(CenterOf(target->gameObject()));
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(Buttons, ButtonsThatMustNotFire) {
    // Each case spoils the button one way and returns what it added, to be removed after.
    struct Case {
        const char* what;
        // Returns the object to destroy after the case, or null when a switch was flipped and
        // nothing was added.
        std::function<GameObject*()> spoil;
    };
    const Case cases[] = {
        {"inactive", [&] { return target->gameObject()->SetActive(false), nullptr; }},
        {"inactive parent", [&] { return canvas->SetActive(false), nullptr; }},
        {"not interactable", [&] { return target->interactable = false, nullptr; }},
        {"disabled", [&] { return target->SetEnabled(false), nullptr; }},
        {"covered by a later sibling",
         [&] {
             // Same canvas, created after the button, so it lies on top.
             return MakeImage("Cover", canvas, {0, 0}, {400, 400})->gameObject();
         }},
        {"covered by a canvas sorted above",
         [&] {
             GameObject* popup = MakeCanvas("Popup", 5);
             MakeImage("Panel", popup, {0, 0}, {400, 400});
             return popup;
         }},
    };
    // Taken while the button is intact, so both taps of a case hit the same spot.
    const Vector2 at = CenterOf(target->gameObject());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* added = c.spoil();
        Tap(at);
        EXPECT_TRUE(pressed.empty());
        if (added) Destroy(added);
        // Resets all four switches whichever case ran, so a case need not know how to undo itself.
        target->gameObject()->SetActive(true);
        canvas->SetActive(true);
        target->interactable = true;
        target->SetEnabled(true);
        // Lets a destroyed cover disappear before the second tap.
        Frames();
        Tap(at);  // and it works again
        EXPECT_EQ(pressed.size(), 1u);
        pressed.clear();
    }
}

TEST_F(Buttons, CoverThatIsNoTouchTargetLetsTheTouchThrough) {
    MakeImage("Glow", canvas, {0, 0}, {400, 400})->raycastTarget = false;
    Tap(CenterOf(target->gameObject()));
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(Buttons, CanvasSortedBelowDoesNotCover) {
    GameObject* back = MakeCanvas("Background", -1);
    MakeImage("Sky", back, {0, 0}, {1280, 720});
    Tap(CenterOf(target->gameObject()));
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(Buttons, ReleaseAwayFromTheButtonIsNoClick) {
    // Begins on the button but ends far off it; a click needs both.
    Drag(CenterOf(target->gameObject()), {20, 20});
    EXPECT_TRUE(pressed.empty());
}

TEST_F(Buttons, PressedButtonShowsItsPressedTint) {
    // No Ended yet, so the finger stays down while the tint is read.
    Input::InjectTouch(0, TouchPhase::Began, CenterOf(target->gameObject()));
    Frames();
    auto* image = target->GetComponent<Image>();
    EXPECT_EQ(image->tint, target->pressedColor);
    Input::InjectTouch(0, TouchPhase::Ended, CenterOf(target->gameObject()));
    Frames();
    EXPECT_EQ(image->tint, target->normalColor);
    target->interactable = false;
    Frames();
    EXPECT_EQ(image->tint, target->disabledColor);
}

TEST_F(Buttons, PointerOverWidgetFollowsTheFinger) {
    Input::InjectTouch(1, TouchPhase::Began, CenterOf(target->gameObject()));
    Input::InjectTouch(2, TouchPhase::Began, {10, 10});
    Frames();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(1));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(2));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));  // no such finger
    // The finger is still down but has left the button; the answer must follow where it is now,
    // not where it began.
    Input::InjectTouch(1, TouchPhase::Moved, {10, 700});
    Frames();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1));
}

TEST_F(Buttons, HandlerKeepsItsStateFromPressToPress) {
    int count = 0;
    // n lives inside the stored handler. If the event called a fresh copy each time, n would
    // restart at 0 and count would stay at 1.
    target->onClick.AddListener([&count, n = 0](Button&) mutable { count = ++n; });
    const Vector2 at = CenterOf(target->gameObject());
    Tap(at);
    Tap(at);
    EXPECT_EQ(count, 2);
}

TEST_F(Buttons, HandlerThatDeactivatesItsButtonRunsOnce) {
    // The first tap is logged and hides the button, so the second finds nothing to press.
    target->onClick.AddListener([](Button& b) { b.gameObject()->SetActive(false); });
    const Vector2 at = CenterOf(target->gameObject());
    Tap(at);
    Tap(at);
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(Buttons, ShortcutKeyClicksTheShownButtonOnly) {
    target->shortcutKey = "E";
    const auto press = [this] {
        Input::InjectKey("E", true);
        Frames();
        Input::InjectKey("E", false);
        Frames();
    };
    press();
    EXPECT_EQ(pressed.size(), 1u);
    // Two refusals in turn: hidden, then shown but not interactable. The log stays at the one
    // press from before.
    target->gameObject()->SetActive(false);
    press();
    target->gameObject()->SetActive(true);
    target->interactable = false;
    press();
    EXPECT_EQ(pressed.size(), 1u);
}

}  // namespace
}  // namespace tv::test
