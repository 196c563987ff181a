/*
 * Runs Options inside a small registered map and checks its path from the profile to the game and
 * back: stored settings take effect when the map starts, and the handlers change the steering, the
 * volumes, the pause and the car, or leave the map. Load builds the map and starts Options, so a
 * test that needs stored settings writes them to the profile first. Time scale, listener volume
 * and steering flags are global, which is why several tests check them after a scene change as
 * well.
 */
#include "../GameTest.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/menu/Options.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"
#include "packages/vehicle/DrivingInput.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

namespace tv::test {
namespace {

class OptionsTest : public GameTest {
protected:
    // The scene builder captures the fixture, so building OptionsMap again points the members at
    // the new objects. The final frame lets Options start before a test uses it.
    void Load() {
        // Registered ahead of the scene because Options shows one of these icons as soon as it
        // starts.
        for (const char* icon : Options::kInputIcons)
            Resources::Register<Texture>(icon, [] { return std::make_shared<Texture>(4, 4); });
        Engine::RegisterScene("OptionsMap", [this](Scene&) {
            Create("Options")->AddComponent<Button>();
            GameObject* panel = Create("Options_Panel");
            global = Create("Global_Slider", panel)->AddComponent<Slider>();
            music = Create("MUSIC_Slider", panel)->AddComponent<Slider>();
            icon = Create("InputSelect", panel)->AddComponent<Image>();
            right = Create("InputRight", panel)->AddComponent<Button>();
            left = Create("InputLeft", panel)->AddComponent<Button>();
            other = Create("Restart", panel)->AddComponent<Button>();
            car = Create("Car");
            // Kinematic, so gravity does not alter the heights that the upright test measures.
            car->AddComponent<Rigidbody>()->SetKinematic(true);
            options = Create("OptionsSystem")->AddComponent<Options>();
            // The music slider and source are assigned by hand; Options_Panel is not, yet the
            // tests read it after Load, so Options fills it in itself.
            options->MUSIC_Slider = music;
            options->Music_AS = Create("Music")->AddComponent<AudioSource>();
        });
        Engine::RegisterScene("Garage2", [](Scene&) {});
        ASSERT_TRUE(app_->engine().LoadSceneNow("OptionsMap"));
        Frames(1);
    }
    static GameObject* Create(const char* name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent ? parent->transform() : nullptr);
    }

    Options* options = nullptr;
    Slider *global = nullptr, *music = nullptr;
    Image* icon = nullptr;
    Button *right = nullptr, *left = nullptr, *other = nullptr;
    GameObject* car = nullptr;
};

TEST_F(OptionsTest, AFreshProfileStartsWithTheButtonsAndFullVolume) {
    Load();
    // MusicStart ends at 1 once the defaults have been written: music 0.8, global volume 1 and
    // steering choice 2.
    EXPECT_EQ(Profile::GetInt(ProfileKeys::MusicStart), 1);
    EXPECT_FLOAT_EQ(Profile::GetFloat(ProfileKeys::Music_Volume), 0.8f);
    EXPECT_FLOAT_EQ(Profile::GetFloat(ProfileKeys::Global_Volume), 1.f);
    EXPECT_EQ(Profile::GetInt(ProfileKeys::InputSelect_int), 2);
    EXPECT_EQ(options->InputSelect_int, 2);
    EXPECT_FLOAT_EQ(global->value(), 1.f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
    EXPECT_FALSE(DrivingInput::tiltSteering());
    EXPECT_FALSE(DrivingInput::steeringWheel());
    EXPECT_EQ(icon->sprite.texture, Resources::Load<Texture>("Inputs/RightLeftButton"));
    EXPECT_FALSE(options->Options_Panel->activeSelf());
}

TEST_F(OptionsTest, StoredSettingsApplyWhenTheMapStarts) {
    // Marks the profile as one that has already been set up, so the stored values below are kept
    // instead of the defaults.
    Profile::SetInt(ProfileKeys::MusicStart, 1);
    Profile::SetFloat(ProfileKeys::Global_Volume, 0.25f);
    Profile::SetFloat(ProfileKeys::Music_Volume, 0.1f);
    Profile::SetInt(ProfileKeys::InputSelect_int, 1);
    Load();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    EXPECT_FLOAT_EQ(Profile::GetFloat(ProfileKeys::Music_Volume), 0.1f);  // stored, not applied
    EXPECT_TRUE(DrivingInput::steeringWheel());
    EXPECT_FALSE(DrivingInput::tiltSteering());
}

TEST_F(OptionsTest, TheArrowsStepTheSteeringChoiceRound) {
    Load();
    // From the default 2, right gives 0, 1, 2 and left gives 1, 0, 2. A button that is neither
    // arrow leaves the choice at 2. Choice 0 means tilt, 1 the steering wheel, and 2 leaves both
    // flags off.
    const std::pair<Button*, int> presses[] = {{right, 0}, {right, 1}, {right, 2}, {left, 1},
                                               {left, 0},  {left, 2},  {other, 2}};
    for (auto [button, expected] : presses) {
        options->InputChange(*button);
        EXPECT_EQ(options->InputSelect_int, expected) << button->gameObject()->name;
        EXPECT_EQ(Profile::GetInt(ProfileKeys::InputSelect_int), expected);
        EXPECT_EQ(DrivingInput::tiltSteering(), expected == 0);
        EXPECT_EQ(DrivingInput::steeringWheel(), expected == 1);
        EXPECT_EQ(icon->sprite.texture,
                  Resources::Load<Texture>(Options::kInputIcons[static_cast<size_t>(expected)]));
    }
}

TEST_F(OptionsTest, AStoredChoiceAtEitherEndOfTheRangeStepsOntoTheChoices) {
    // Adding 1 to the largest int or taking 1 from the smallest is signed overflow, so the step
    // has to deal with the range first. From outside 0 to 2, right lands on 0 and left on 2: a
    // stored 3 goes left to 2, and -1 goes right to 0.
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        int stored;
        const char* arrow;
        int expected;
    };
    for (const Case& c : {Case{kMax, "InputRight", 0}, Case{kMax, "InputLeft", 2}, Case{kMin, "InputLeft", 2},
                          Case{kMin, "InputRight", 0}, Case{3, "InputLeft", 2}, Case{-1, "InputRight", 0}}) {
        SCOPED_TRACE(c.stored);
        Profile::SetInt(ProfileKeys::InputSelect_int, c.stored);
        Load();
        options->InputChange(std::string_view(c.arrow) == "InputRight" ? *right : *left);
        EXPECT_EQ(options->InputSelect_int, c.expected) << c.arrow;
    }
}

TEST_F(OptionsTest, TheFirstLeftPressGoesToTheSteeringWheel) {
    Load();
    options->InputChange(*left);
    EXPECT_EQ(options->InputSelect_int, 1);
}

TEST_F(OptionsTest, VolumesAreAppliedAndStored) {
    Load();
    global->SetValue(0.4f);
    // The handler takes the value from the slider it is given, then both applies and stores it.
    // For music this is the moment the source's volume changes, since the start leaves a stored
    // music volume unapplied.
    options->Global_VolumeChange(*global);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
    EXPECT_FLOAT_EQ(Profile::GetFloat(ProfileKeys::Global_Volume), 0.4f);
    music->SetValue(0.3f);
    options->MUSIC_VolumeChange(*music);
    EXPECT_FLOAT_EQ(options->Music_AS->volume(), 0.3f);
    EXPECT_FLOAT_EQ(Profile::GetFloat(ProfileKeys::Music_Volume), 0.3f);
}

TEST_F(OptionsTest, TheButtonTogglesThePanelAndTheOpenPanelPausesTheGame) {
    Load();
    options->Options_Button();
    EXPECT_TRUE(options->Options_Panel->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.f);
    const double time = Time::time;
    // At time scale 0 each frame adds nothing to the game time, so the exact comparison below
    // holds.
    Frames(30);
    EXPECT_EQ(Time::time, time) << "no game time passes";
    options->InputChange(*right);
    EXPECT_EQ(options->InputSelect_int, 0) << "the panel's own widgets work";
    options->Options_Button();
    EXPECT_FALSE(options->Options_Panel->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.f);
}

TEST_F(OptionsTest, LeavingThroughTheOpenPanelResumesTheGame) {
    // Three ways out of an open panel follow: Restart, Options_BackMenu and a plain scene load.
    // Each must bring the time scale back to 1.
    Profile::SetString(ProfileKeys::SelectedGarageName, "Garage2");
    Load();
    options->Options_Button();
    options->Restart();
    EXPECT_EQ(Time::timeScale, 1.f) << "before the load, so the next map's fade runs";
    Frames(2);
    // Restart replaced the scene's objects, so the new Options is looked up before it is used.
    options = GameObject::Find("OptionsSystem")->GetComponent<Options>();
    options->Options_Button();
    options->Options_BackMenu();
    EXPECT_EQ(Time::timeScale, 1.f);
    Frames(1);
    EXPECT_EQ(app_->engine().activeScene()->name(), "Garage2");
    // A map left some other way with the panel open does not stay paused either.
    ASSERT_TRUE(app_->engine().LoadSceneNow("OptionsMap"));
    Frames(1);
    GameObject::Find("OptionsSystem")->GetComponent<Options>()->Options_Button();
    ASSERT_EQ(Time::timeScale, 0.f);
    // No Options handler is called on this way out, so the reset has to come with the scene change
    // itself.
    ASSERT_TRUE(app_->engine().LoadSceneNow("Garage2"));
    EXPECT_EQ(Time::timeScale, 1.f);
}

TEST_F(OptionsTest, TwoUprightPressesASecondApartMoveTheCarOnce) {
    Load();
    car->transform()->SetPositionAndRotation({5, 1, 7}, Euler(10, 40, 90));
    // With no Player the press does nothing and RefreshBool stays true, so it does not use up the
    // wait.
    options->RefreshCar();  // no vehicle yet: nothing
    EXPECT_TRUE(options->RefreshBool);
    options->Player = car;
    options->RefreshCar();
    EXPECT_FALSE(options->RefreshBool);
    const Vector3 p = car->transform()->position();
    // The car moves by (-1, 2, -1), from (5, 1, 7) to (4, 3, 6), and loses its roll and pitch.
    EXPECT_NEAR(p.x, 4, 1e-4f);
    EXPECT_NEAR(p.y, 3, 1e-4f);
    EXPECT_NEAR(p.z, 6, 1e-4f);
    const Vector3 e = car->transform()->eulerAngles();
    // Euler angles can come back just under 360 for a tiny negative tilt: 359.9995 becomes 0.0005
    // here and passes.
    EXPECT_NEAR(std::min(e.x, 360 - e.x), 0, 1e-3f);
    EXPECT_NEAR(std::min(e.z, 360 - e.z), 0, 1e-3f);
    Frames(60);
    // Still inside the wait, so the height stays 3. After 62 more frames RefreshBool is true again
    // and the next press lifts the car from 3 to 5.
    options->RefreshCar();
    EXPECT_NEAR(car->transform()->position().y, 3, 1e-4f);
    Frames(62);
    EXPECT_TRUE(options->RefreshBool);
    options->RefreshCar();
    EXPECT_NEAR(car->transform()->position().y, 5, 1e-4f);
}

TEST_F(OptionsTest, BackToTheGarageSetsFinishAdAndLoadsItAtOnce) {
    Profile::SetString(ProfileKeys::SelectedGarageName, "Garage2");
    Load();
    options->Options_BackMenu();
    EXPECT_TRUE(Profile::GetBool(ProfileKeys::FinishAd));
    // Options_BackMenu only asks for the load; the scene changes during the next frame.
    Frames(1);
    EXPECT_EQ(app_->engine().activeScene()->name(), "Garage2");
}

TEST_F(OptionsTest, RestartLoadsTheMapAgain) {
    Load();
    // Moves the choice from the default 2 to 0, so the 0 read after the restart must have come
    // from the profile.
    options->InputChange(*right);
    options->Restart();
    Frames(2);
    EXPECT_EQ(app_->engine().activeScene()->name(), "OptionsMap");
    EXPECT_EQ(GameObject::Find("OptionsSystem")->GetComponent<Options>()->InputSelect_int, 0);
}

// A map opened directly (no garage chosen yet) still leads back to a garage; a remembered name
// that is not a garage leads to the garage choice and says so once.
TEST_F(OptionsTest, BackLeadsToAGarageWhateverTheProfileRemembers) {
    for (const char* scene : {"Garage", "GarageMenu", "Characters", "City"})
        if (!Engine::IsSceneRegistered(scene)) Engine::RegisterScene(scene, [](Scene&) {});
    struct Case {
        const char* remembered;
        // Decides the empty-name rows: without the second garage the way back is Garage, with it
        // the player gets to choose in GarageMenu.
        bool secondOwned;
        const char* lands;
        bool warns;
    };
    // City, Characters and OptionsMap are registered scenes, so being loadable is not enough to
    // count as a garage.
    const Case cases[] = {
        {"", false, "Garage", false},
        {"", true, "GarageMenu", false},
        {"Garage2", true, "Garage2", false},
        {"Garage", true, "Garage", false},
        {"City", false, "GarageMenu", true},
        {"Characters", true, "GarageMenu", true},
        {"OptionsMap", false, "GarageMenu", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.remembered + "\"");
        Profile::SetString(ProfileKeys::SelectedGarageName, c.remembered);
        Profile::SetBool(ProfileKeys::Garage2, c.secondOwned);
        Load();
        // Cleared after Load, so the count below covers only what the way back logs. Counting the
        // lines, instead of looking for one, also catches a repeated warning.
        Log::Clear();
        options->Options_BackMenu();
        Frames(2);
        EXPECT_EQ(app_->engine().activeScene()->name(), c.lands);
        EXPECT_EQ(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                                [](const std::string& l) { return l.find("is not a garage") != l.npos; }),
                  c.warns ? 1 : 0);
    }
}

}  // namespace
}  // namespace tv::test
