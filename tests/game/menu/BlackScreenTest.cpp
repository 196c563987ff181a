/*
 * Checks the timing of BlackScreen, which fades an image and then loads the scene named in the
 * static SceneName, or in reverse fades out and removes itself. Tests add the screen to the
 * running garage and step the engine by hand. A step of 0.25 s adds up without rounding error, so
 * clock and alpha can be compared with exact figures.
 */
#include "GarageFixture.h"

#include "engine/core/Time.h"

namespace tv::test {
namespace {

class Loading : public Garage {
protected:
    Loading() { Frames(1); }
    // Runs frames of `dt` until the scene has been switched; the game time it took.
    double FramesUntilLoad(float dt) {
        bool loaded = false;
        const int id = app_->engine().AddSceneLoaded([&](Scene&) { loaded = true; });
        double took = 0;
        // The limit ends the loop if no load ever comes; at 144 frames per second it allows about
        // 69 s.
        for (int i = 0; i < 10000 && !loaded; ++i) {
            app_->engine().Frame(dt);
            took += dt;
        }
        // The handler refers to a local variable, so it has to be removed before the function
        // returns.
        app_->engine().RemoveSceneLoaded(id);
        return took;
    }
};

TEST_F(Loading, AForwardScreenLoadsTwoSecondsAfterActivationWhateverTheFrameRate) {
    for (float dt : {1.f / 144, 1.f / 60, 1.f / 30, 0.25f}) {
        SCOPED_TRACE(dt);
        BlackScreen::SceneName = "Forest";
        auto* screen = GameObject::Create("Screen");
        screen->AddComponent<Image>();
        screen->AddComponent<BlackScreen>();
        const double took = FramesUntilLoad(dt);
        EXPECT_GE(took, 2.0 - 1e-4);
        // The load can fall due just after a frame, so one extra step is allowed: with 0.25 s the
        // time stays below 2.25.
        EXPECT_LT(took, 2.0 + dt + 1e-4);
        EXPECT_EQ(app_->engine().activeScene()->name(), "Forest");
    }
}

TEST_F(Loading, TheImageFadesToBlackOverTheFirstSecond) {
    auto* screen = GameObject::Create("Screen");
    auto* image = screen->AddComponent<Image>();
    auto* black = screen->AddComponent<BlackScreen>();
    BlackScreen::SceneName = "Forest";
    for (int i = 0; i < 2; ++i) app_->engine().Frame(0.25f);  // Start, then one step
    EXPECT_FLOAT_EQ(black->clock(), 0.5f);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_FLOAT_EQ(image->color.r, 0.f);
    for (int i = 0; i < 3; ++i) app_->engine().Frame(0.25f);
    // The clock stands at 1.25. Alpha stops at 1, and the load is not due until 2.
    EXPECT_FLOAT_EQ(image->color.a, 1.f);
    EXPECT_FALSE(app_->engine().IsLoadPending());
}

TEST_F(Loading, AReverseScreenFadesOutAndRemovesItselfAfterSevenAndAHalfSeconds) {
    auto* screen = GameObject::Create("Screen");
    auto* image = screen->AddComponent<Image>();
    auto* black = screen->AddComponent<BlackScreen>();
    // Set before the first frame, where the countdown begins. From 1.5 down to -6 is 7.5 s, or 30
    // steps of 0.25.
    black->reverse = true;
    app_->engine().Frame(0.25f);  // starts at 1.5 and steps to 1.25
    EXPECT_FLOAT_EQ(image->color.a, 1.f);
    for (int i = 0; i < 4; ++i) app_->engine().Frame(0.25f);  // 0.25
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    for (int i = 0; i < 24; ++i) app_->engine().Frame(0.25f);  // -5.75
    EXPECT_NE(GameObject::FindAny("Screen"), nullptr);
    EXPECT_FLOAT_EQ(image->color.a, 0.f);
    app_->engine().Frame(0.25f);  // -6: removed at the end of this frame
    EXPECT_EQ(GameObject::FindAny("Screen"), nullptr);
    EXPECT_FALSE(app_->engine().IsLoadPending());
}

TEST_F(Loading, AnUnknownSceneIsLoggedOnce) {
    BlackScreen::SceneName = "Atlantis";
    GameObject::Create("Screen")->AddComponent<BlackScreen>();
    // Three seconds, one more than the load needs, so a repeated attempt would show up as a second
    // line.
    for (int i = 0; i < 12; ++i) app_->engine().Frame(0.25f);
    int lines = 0;
    for (const auto& l : Log::Lines()) lines += l.find("no scene 'Atlantis' to load") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(app_->engine().activeScene()->name(), "Garage");
}

}  // namespace
}  // namespace tv::test
