/*
 * Keeps a map's settings in step between the panel's widgets, the profile and the engine. Awake
 * finds the widgets by name, then Start seeds a first run and applies the stored choices; later
 * changes go through the handlers, which both apply and store them. InputSelect_int is the working
 * copy of the steering choice and has to be set before ApplyInput reads it. The pause is a global
 * time scale, so Restart, Options_BackMenu and OnDestroy set it back to 1.
 */
#include "game/menu/Options.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/menu/StoredIndex.h"
#include "game/profile/GarageScene.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"
#include "packages/vehicle/DrivingInput.h"

using namespace tv;

void Options::Awake() {
    GameObject* slider = GameObject::Find("Global_Slider");
    Global_Slider = slider ? slider->GetComponent<Slider>() : nullptr;
    GameObject* icon = GameObject::Find("InputSelect");
    InputSelect_Image = icon ? icon->GetComponent<Image>() : nullptr;
    Options_Panel = GameObject::Find("Options_Panel");
    Options_But = GameObject::Find("Options");
    GameObject* shadows = GameObject::Find("ShadowsToggle");
    ShadowsToggle = shadows ? shadows->GetComponent<Toggle>() : nullptr;
    for (size_t i = 0; i < kInputIcons.size(); ++i) {
        Inputs_Sprites[i] = Resources::Load<Texture>(kInputIcons[i]);
        if (!Inputs_Sprites[i]) Log::Error("Options: no steering icon \"{}\"", kInputIcons[i]);
    }
    if (GameObject* panel = Options_Panel.get()) panel->SetActive(false);
}

void Options::Start() {
    // MusicStart marks a profile whose defaults have been written, so the player's own volumes and
    // steering survive later starts.
    if (Profile::GetInt(ProfileKeys::MusicStart) == 0) {
        Profile::SetFloat(ProfileKeys::Music_Volume, kFirstRunMusic);
        Profile::SetFloat(ProfileKeys::Global_Volume, kFirstRunGlobal);
        Profile::SetInt(ProfileKeys::InputSelect_int, kFirstRunInput);
        Profile::SetInt(ProfileKeys::MusicStart, 1);
    }
    InputSelect_int = Profile::GetInt(ProfileKeys::InputSelect_int);
    if (Slider* s = Global_Slider.get()) {
        // Set without notifying, so that restoring the stored value does not run the change
        // handler; the listener therefore gets its volume on the next line.
        s->SetValueWithoutNotify(Profile::GetFloat(ProfileKeys::Global_Volume));
        AudioListener::SetVolume(s->value());
    }
    ApplyInput();
    const bool shadows = ApplyShadows();
    if (Toggle* t = ShadowsToggle.get()) t->SetIsOnWithoutNotify(shadows);
}

bool Options::ApplyShadows() {
    // The profile stores the choice inverted, as shadows off; ShadowsChange negates the toggle in
    // the same way.
    RenderSystem::shadowsEnabled = !Profile::GetBool(ProfileKeys::ShadowsOff);
    return RenderSystem::shadowsEnabled;
}

void Options::ShadowsChange(Toggle& toggle) {
    Profile::SetBool(ProfileKeys::ShadowsOff, !toggle.isOn());
    ApplyShadows();
}

void Options::ApplyInput() {
    // Guards the array index below; a stored value out of range leaves the icon and the steering
    // mode unchanged.
    if (InputSelect_int < 0 || InputSelect_int > 2) {
        Log::Error("Options: steering choice {} is none of 0, 1, 2", InputSelect_int);
        return;
    }
    const auto& icon = Inputs_Sprites[static_cast<size_t>(InputSelect_int)];
    if (Image* image = InputSelect_Image.get()) image->sprite.texture = icon;
    // Both modes are set each time so that the former choice is cleared: 0 gives tilt, 1 the
    // wheel, and 2 turns both off for the buttons.
    DrivingInput::SetTiltSteering(InputSelect_int == 0);
    DrivingInput::SetSteeringWheel(InputSelect_int == 1);
}

// paused_ remembers that this panel stopped time, so that OnDestroy resets only a pause made here.
void Options::Options_Button() {
    GameObject* panel = Options_Panel.get();
    if (!panel) return;
    panel->SetActive(!panel->activeSelf());
    // The open panel pauses the game; its own widgets answer on unscaled time.
    paused_ = panel->activeSelf();
    Time::timeScale = paused_ ? 0.f : 1.f;
}

void Options::OnDestroy() {
    // A map left with the panel open by any other way does not leave the game paused.
    if (paused_) Time::timeScale = 1.f;
}

void Options::Global_VolumeChange(Slider& slider) {
    AudioListener::SetVolume(slider.value());
    Profile::SetFloat(ProfileKeys::Global_Volume, slider.value());
}

void Options::MUSIC_VolumeChange(Slider& slider) {
    if (AudioSource* music = Music_AS.get()) music->SetVolume(slider.value());
    Profile::SetFloat(ProfileKeys::Music_Volume, slider.value());
}

void Options::InputChange(Button& button) {
    // The button's object name gives the direction; any other name returns before the profile is
    // written.
    const std::string& name = button.gameObject()->name;
    constexpr int choices = static_cast<int>(kInputIcons.size());
    if (name == "InputRight")
        InputSelect_int = StoredIndex::Next(InputSelect_int, choices);
    else if (name == "InputLeft")
        InputSelect_int = StoredIndex::Previous(InputSelect_int, choices);
    else
        return;
    Profile::SetInt(ProfileKeys::InputSelect_int, InputSelect_int);
    ApplyInput();
}

void Options::Restart() {
    Time::timeScale = 1.f;
    Engine* engine = Engine::Current();
    if (engine && engine->activeScene()) engine->LoadScene(engine->activeScene()->name());
}

void Options::RefreshCar() {
    // Ignored while an earlier action is still waiting or no vehicle is set.
    if (!RefreshBool || !Player) return;
    StartCoroutine(Refresh());
}

Routine Options::Refresh() {
    RefreshBool = false;
    if (GameObject* vehicle = Player.get()) {
        Transform* t = vehicle->transform();
        // Keeps only the heading: angles of (80, 45, 170) become (0, 45, 0), which sets the
        // vehicle upright.
        t->SetRotation(Euler(0, t->localEulerAngles().y, 0));
        // The lift of 2 gives the vehicle room above the ground once it is upright.
        t->SetLocalPosition(t->localPosition() + Vector3{-1, 2, -1});
        // Any spin left over could tip it again.
        if (auto* body = vehicle->GetComponent<Rigidbody>()) body->SetAngularVelocity(Vec3::zero);
    }
    co_await WaitSeconds{kRefreshWait};
    RefreshBool = true;
}

void Options::Options_BackMenu() {
    // Time runs again before the load, so the garage does not start paused.
    Time::timeScale = 1.f;
    Profile::SetBool(ProfileKeys::FinishAd, true);
    const std::string garage = GarageScene::ToReturnTo();
    Engine* engine = Engine::Current();
    if (!engine || !engine->LoadScene(garage))
        Log::Error("Options: no garage scene \"{}\" to go back to", garage);
}

void Options::VisitFields(FieldVisitor& v) const {
    v.Field("InputSelect_int", InputSelect_int);
    v.Field("RefreshBool", RefreshBool);
    const GameObject* p = Player.get();
    v.Field("Player", p ? p->name : std::string());
    const GameObject* panel = Options_Panel.get();
    v.Field("panelShown", panel && panel->activeSelf());
    v.Field("shadows", RenderSystem::shadowsEnabled);
}
