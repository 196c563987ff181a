#pragma once
// The options panel of a map: master and music volume, the steering choice (tilt, on-screen
// wheel, or left and right buttons) with its icon, restarting the map, putting the vehicle the
// character last got into back on its wheels, and the way back to the garage. The steering choice
// and the master volume live in the profile and apply whenever a map starts; so does the choice
// of the sun's shadows ("ShadowsToggle"), which the garages follow too.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <array>
#include <memory>

namespace tv {
class AudioSource;
class Button;
class Image;
class Slider;
class Texture;
class Toggle;
}  // namespace tv

class Options : public tv::Component {
public:
    static constexpr std::array<const char*, 3> kInputIcons{"Inputs/Acceloremeter", "Inputs/SteeringWheel",
                                                            "Inputs/RightLeftButton"};
    static constexpr int kFirstRunInput = 2;
    static constexpr float kFirstRunMusic = 0.8f, kFirstRunGlobal = 1.f;
    static constexpr float kRefreshWait = 2;  // seconds between two upright actions

    tv::Ref<tv::Slider> Global_Slider;
    tv::Ref<tv::Slider> MUSIC_Slider;
    tv::Ref<tv::AudioSource> Music_AS;
    tv::Ref<tv::Image> InputSelect_Image;
    std::array<std::shared_ptr<tv::Texture>, 3> Inputs_Sprites;
    int InputSelect_int = 0;
    tv::Ref<tv::GameObject> Options_Panel;
    tv::Ref<tv::GameObject> Options_But;
    bool RefreshBool = true;
    tv::Ref<tv::GameObject> Player;
    tv::Ref<tv::Toggle> ShadowsToggle;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitFields(tv::FieldVisitor& v) const override;

    // Shows or hides the panel; the game is paused (time scale 0) while it is shown.
    void Options_Button();
    void Global_VolumeChange(tv::Slider& slider);
    void MUSIC_VolumeChange(tv::Slider& slider);
    void InputChange(tv::Button& button);
    // On: the sun casts shadows (the profile keeps the choice).
    void ShadowsChange(tv::Toggle& toggle);
    void Restart();
    void RefreshCar();
    void Options_BackMenu();

    // Shows the icon of the steering choice and sets the driving controls' steering mode.
    void ApplyInput();
    // Draws the sun's shadows or not, as the profile says; true when they are on.
    static bool ApplyShadows();

private:
    tv::Routine Refresh();
    bool paused_ = false;
};
