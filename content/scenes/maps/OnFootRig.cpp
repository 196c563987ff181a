/*
 * Adds walking, driving controls and the options panel to a map whose character, cameras and
 * canvas already exist. BuildOnFootRig finds those objects by name, equips the figure with its
 * body and movement components, and builds the two sets of on-screen controls. The options panel
 * comes after them because it needs both to hide them while it is open. Last, AICharacterControl
 * receives references to all these parts, and the enter and exit buttons are connected to it. Two
 * small components keep running afterwards: one names the steering choice, the other moves the
 * controls aside.
 */
#include "content/scenes/maps/OnFootRig.h"

#include "content/sounds/Sounds.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"
#include "game/character/AICharacterControl.h"
#include "game/character/DetectBody.h"
#include "game/character/FixRotationVehicle.h"
#include "game/character/ThirdPersonUserControl.h"
#include "game/menu/LanguageLabels.h"
#include "game/menu/Options.h"
#include "packages/motorbike/RiderAnimation.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/DashboardRelay.h"
#include "packages/vehicle/DrivingControls.h"
#include "packages/walker/CameraRigFollow.h"
#include "packages/walker/Footsteps.h"
#include "packages/walker/OnFootControls.h"
#include "packages/walker/ThirdPersonCharacter.h"

#include <string>
#include <vector>

namespace maps {
namespace {

using namespace tv;

// Walking speed over the path (a share of the motor's full push: a brisk walk).
constexpr float kPathPace = 0.6f;
// Farther than this from the entry point the reachable end of the path counts as unreachable.
constexpr float kTeleportDistance = 3;
// Keyboard players get in and out of the vehicle in reach with this key.
const std::string kEnterExitKey = "E";
const Color kPanel{0.05f, 0.06f, 0.08f, 0.88f}, kButton{0.16f, 0.18f, 0.22f, 0.95f};
const Color kTrack{0.25f, 0.27f, 0.3f, 1}, kAccent{0.95f, 0.62f, 0.15f, 1};

// ---------------------------------------------------------------- steering icons

// The options panel loads the steering pictures by their resource names; they are the game's icons.
void RegisterSteeringIcons() {
    // Paired by index with Options::kInputIcons, so both lists must keep the same order and
    // length. What is registered is a function that fetches the icon when called.
    const char* icons[] = {"Tilt", "Wheel", "Buttons"};
    for (size_t i = 0; i < Options::kInputIcons.size(); ++i)
        Resources::Register<Texture>(Options::kInputIcons[i], [icon = icons[i]] { return Icons::Get(icon); });
}

// ---------------------------------------------------------------- widgets

Button* PanelButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                    const std::string& text) {
    return UiBuild::LabelledButton(name, parent, UiBuild::kCentre, position, size, kButton, text, 24);
}

// A check box on the panel's left side at height `y`, with its label.
Toggle* CheckBox(const std::string& name, Transform* parent, float y, const std::string& text) {
    using namespace UiBuild;
    FilledLabel(Anchored(name + "Label", parent, kCentre, {-250, y}, {180, 40}), text, 24);
    Image* box = Panel(name, parent, kCentre, {-120, y}, {40, 40}, kTrack);
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    Image* check = Panel("Checkmark", box->transform(), kCentre, {0, 0}, {26, 26}, kAccent);
    // The mark lies over the box, so it must not catch the presses meant for the toggle.
    check->raycastTarget = false;
    toggle->graphic = check;
    // Starts checked without calling any listener.
    toggle->SetIsOnWithoutNotify(true);
    return toggle;
}

// Builds the track first and hangs the fill, end pieces and handle under it, so they all move with
// it. The slider itself sits on the track and is given the fill and the handle as the parts to
// drive.
Slider* VolumeSlider(const std::string& name, Transform* parent, float y, const std::string& text) {
    using namespace UiBuild;
    FilledLabel(Anchored(name + "Label", parent, kCentre, {-250, y}, {180, 40}), text, 24);
    Image* track = Panel(name, parent, kCentre, {-140, y}, {380, 28}, kTrack);
    // With the pivot on the left, the position marks the track's start: it runs from -140 to 240
    // instead of being centred on -140.
    track->GetComponent<RectTransform>()->pivot = kLeft;
    auto* slider = track->gameObject()->AddComponent<Slider>();
    Image* fill = Panel("Fill", track->transform(), kBottomLeft, {0, 0}, {0, 0}, kAccent);
    // Both anchors sit on the left edge, so the fill starts with the track's full height and no
    // width.
    fill->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 1});
    fill->raycastTarget = false;
    slider->fillRect = fill->GetComponent<RectTransform>();
    // The handle is centred on the value; the track runs on by half a handle past both ends, so
    // the handle stays on it at 0 and at 1.
    constexpr float kHandle = 24;
    // The pivots push the two end pieces outside the track, 12 units each. The left one has the
    // fill's colour and the right one the track's, so they read as part of the bar at any value.
    Panel("TrackStart", track->transform(), kLeft, {0, 0}, {kHandle / 2, 28}, kAccent)
        ->GetComponent<RectTransform>()
        ->pivot = kRight;
    Panel("TrackEnd", track->transform(), kRight, {0, 0}, {kHandle / 2, 28}, kTrack)
        ->GetComponent<RectTransform>()
        ->pivot = kLeft;
    Image* handle = Panel("Handle", track->transform(), kLeft, {0, 0}, {kHandle, 44}, Color::White());
    slider->handleRect = handle->GetComponent<RectTransform>();
    slider->handleRect->pivot = kCentre;
    return slider;
}

// The name of the steering choice beside its picture, in the device's language.
class SteeringName : public Component {
public:
    static constexpr const char* kNames[] = {"Tilt", "Wheel", "Buttons"};  // in the choice's order
    Ref<Options> options;
    Ref<Text> text;
    // Compares the choice with the one last shown, so the text is looked up only on a change.
    // Starting from -1 makes the first valid choice count as a change.
    void LateUpdate() override {
        const Options* o = options.get();
        Text* t = text.get();
        // Returns before shown_ is updated when a reference is missing, so the name is still
        // written once both are there.
        if (!o || !t || o->InputSelect_int == shown_) return;
        shown_ = o->InputSelect_int;
        // A choice outside 0 to 2 shows an empty name instead of reading past the list.
        t->text = shown_ >= 0 && shown_ < 3 ? LanguageLabels::Say(kNames[shown_]) : "";
    }

private:
    int shown_ = -1;
};

// While the options panel is open the on-screen controls step aside, and come back as they were
// when it closes.
class ControlsAside : public Component {
public:
    Ref<GameObject> panel;
    // What may be hidden; hidden_ below holds what this component really switched off.
    std::vector<Ref<GameObject>> controls;
    void LateUpdate() override {
        const GameObject* p = panel.get();
        const bool open = p && p->activeSelf();
        // Only the controls recorded in hidden_ come back, so one that was already off when the
        // panel opened stays off. Clearing the list makes this happen once per closing.
        if (!open && !hidden_.empty()) {
            for (const Ref<GameObject>& c : hidden_)
                if (c) c->SetActive(true);
            hidden_.clear();
        }
        if (!open) return;
        // Runs every frame while the panel is open, so a control that other code switches on
        // meanwhile is hidden again, and shown after closing.
        for (const Ref<GameObject>& c : controls)
            if (c && c->activeSelf()) {
                c->SetActive(false);
                hidden_.push_back(c);
            }
    }

private:
    std::vector<Ref<GameObject>> hidden_;
};

// The options button in the top left corner, and its panel in the middle of the screen, which
// puts `controls` aside while it is open.
Options* BuildOptions(Transform* canvas, std::vector<Ref<GameObject>> controls) {
    using namespace UiBuild;
    Button* openButton =
        LabelledButton("Options", canvas, kTopLeft, {20, -20}, {220, 64}, kPanel, "OPTIONS", 26);

    Image* panel = Panel("Options_Panel", canvas, kCentre, {0, 0}, {720, 520}, kPanel);
    Transform* p = panel->transform();
    FilledLabel(Anchored("Title", p, kCentre, {0, 215}, {400, 50}), "OPTIONS", 32);
    Slider* global = VolumeSlider("Global_Slider", p, 140, "SOUND");
    Slider* music = VolumeSlider("MUSIC_Slider", p, 70, "MUSIC");
    Button* left = PanelButton("InputLeft", p, {-250, -40}, {90, 90}, "<");
    Panel("InputSelect", p, kCentre, {-110, -40}, {120, 120}, Color::White())->raycastTarget = false;
    Text* steering = BoldText(Anchored("InputName", p, kCentre, {70, -40}, {220, 60}), "", 28);
    Button* right = PanelButton("InputRight", p, {250, -40}, {90, 90}, ">");
    Toggle* shadows = CheckBox("ShadowsToggle", p, -112, "SHADOWS");
    Button* restart = PanelButton("Restart", p, {-230, -180}, {200, 64}, "RESTART");
    Button* upright = PanelButton("RefreshCar", p, {0, -180}, {200, 64}, "UPRIGHT");
    Button* back = PanelButton("Options_BackMenu", p, {230, -180}, {200, 64}, "GARAGE");
    Button* close = PanelButton("Options_Close", p, {320, 220}, {60, 60}, "X");

    // The components live on an object of their own rather than on the panel, so switching the
    // panel off leaves this object alone and ControlsAside can notice the closing.
    GameObject* holder = GameObject::Create("OptionsSystem", canvas);
    auto* options = holder->AddComponent<Options>();
    options->MUSIC_Slider = music;
    // The map's music plays at the first-run volume until the player moves the slider.
    music->SetValueWithoutNotify(Options::kFirstRunMusic);
    auto* aside = holder->AddComponent<ControlsAside>();
    aside->panel = panel->gameObject();
    aside->controls = std::move(controls);
    auto* name = holder->AddComponent<SteeringName>();
    name->options = options;
    name->text = steering;
    // The listeners hold Refs and test them before use, so a press that arrives after the options
    // or a widget are gone does nothing.
    const Ref<Options> o(options);
    openButton->onClick.AddListener([o](Button&) {
        if (o) o->Options_Button();
    });
    // The same call as the opening button: Options_Button serves both ways.
    close->onClick.AddListener([o](Button&) {
        if (o) o->Options_Button();
    });
    // The new value is ignored here; the handler passes the slider itself, from which Options can
    // read it.
    global->onValueChanged.AddListener([o, s = Ref<Slider>(global)](float) {
        if (o && s) o->Global_VolumeChange(*s);
    });
    music->onValueChanged.AddListener([o, s = Ref<Slider>(music)](float) {
        if (o && s) o->MUSIC_VolumeChange(*s);
    });
    shadows->onValueChanged.AddListener([o, t = Ref<Toggle>(shadows)](bool) {
        if (o && t) o->ShadowsChange(*t);
    });
    // Both arrows share one listener, which passes on the pressed button so that InputChange can
    // tell left from right.
    for (Button* arrow : {left, right})
        arrow->onClick.AddListener([o](Button& b) {
            if (o) o->InputChange(b);
        });
    restart->onClick.AddListener([o](Button&) {
        if (o) o->Restart();
    });
    upright->onClick.AddListener([o](Button&) {
        if (o) o->RefreshCar();
    });
    back->onClick.AddListener([o](Button&) {
        if (o) o->Options_BackMenu();
    });
    return options;
}

// ---------------------------------------------------------------- the character

void EquipCharacter(GameObject& figure) {
    // The centre at 0.9 with a height of 1.8 makes the capsule reach from the figure's origin at
    // its feet up to 1.8 m.
    auto* capsule = figure.AddComponent<CapsuleCollider>();
    capsule->SetCenter({0, 0.9f, 0});
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    // The motor sets the walking speed itself; friction would only catch the capsule on walls.
    capsule->SetFriction(0);
    auto* body = figure.AddComponent<Rigidbody>();
    body->SetMass(75);
    // Without this, contacts could tip the upright capsule over.
    body->SetFreezeRotation(true);
    auto* agent = figure.AddComponent<NavAgent>();
    agent->speed = kPathPace;
    // Radius and height repeat the capsule's, so paths fit the body that walks them; change them
    // together.
    agent->radius = 0.3f;
    agent->height = 1.8f;
    agent->stoppingDistance = 0.05f;
    // Starts off, as does RiderAnimation below, so neither acts on the figure until other code
    // enables it.
    agent->SetEnabled(false);
    figure.AddComponent<ThirdPersonCharacter>();
    auto* steps = figure.AddComponent<Footsteps>();
    // One clip per kind of surface; Sounds::kSteps is read with the same index, so its order must
    // follow the surfaces.
    for (size_t i = 0; i < kSurfaceCount; ++i)
        steps->stepClips[i] = Resources::Load<AudioClip>(Sounds::kSteps[i]);
    figure.AddComponent<ThirdPersonUserControl>();
    figure.AddComponent<RiderAnimation>()->SetEnabled(false);
}

}  // namespace

// Needs the character, both camera objects and the canvas in the scene, so it must run after they
// are made. The car additions come before that check and happen even when it fails.
void BuildOnFootRig() {
    DetectBody::AddToCarColliderCopies();
    FixRotationVehicle::AddToPlayerCars();
    // The static makes the registration run once for the whole program, although this function
    // runs for every map.
    static const bool icons = (RegisterSteeringIcons(), true);
    (void)icons;

    GameObject* figure = GameObject::Find("MainMale_Free");
    GameObject* rig = GameObject::Find("MultipurposeCameraRig");
    GameObject* chase = GameObject::Find(ChaseCamera::kObjectName);
    GameObject* canvas = GameObject::Find("Canvas");
    // If anything is missing, only the first missing name is logged, and neither the figure nor
    // the canvas is changed.
    if (!figure || !rig || !chase || !canvas) {
        Log::Error("OnFootRig: the map lacks {}", !figure  ? "MainMale_Free"
                                                  : !rig   ? "MultipurposeCameraRig"
                                                  : !chase ? ChaseCamera::kObjectName
                                                           : "Canvas");
        return;
    }
    EquipCharacter(*figure);
    rig->AddComponent<CameraRigFollow>()->target = figure;

    GameObject* onFoot = OnFootControls::Build(canvas->transform());
    DrivingControls* driving = DrivingControls::Build(canvas->transform());
    Options* options = BuildOptions(canvas->transform(), {onFoot, driving->gameObject()});

    auto* control = figure->AddComponent<AICharacterControl>();
    control->humanControllers = onFoot;
    control->vehicleCanvas = driving->gameObject();
    control->vehicleCamera = chase;
    control->vehicleCameraController = chase->GetComponent<ChaseCamera>();
    control->MultipurposeCameraRig = rig;
    control->options = options;
    control->drivingButtons = driving;
    control->dashboard = driving->GetComponent<DashboardRelay>();
    control->distanceforTeleport = kTeleportDistance;
    // The hand is optional: a figure without a "LeftHand" bone leaves the field as it was.
    if (Transform* hand = FindDeepChild(figure->transform(), "LeftHand")) control->hand = hand->gameObject();
    const Ref<AICharacterControl> c(control);
    // Both buttons are looked up by name under the canvas, so the controls must have been built by
    // now. One that is not found is skipped, and its field in the control stays unset.
    for (const char* name : {"EnterExitFree", "EnterExitCar"}) {
        Transform* button = FindDeepChild(canvas->transform(), name);
        Button* b = button ? button->gameObject()->GetComponent<Button>() : nullptr;
        if (!b) continue;
        b->shortcutKey = kEnterExitKey;
        // Both buttons make the same call, which leaves it to AICharacterControl to decide between
        // getting in and getting out.
        b->onClick.AddListener([c](Button&) {
            if (c) c->EnterExitButton();
        });
        (std::string(name) == "EnterExitFree" ? control->EnterExitFree : control->EnterExitCar) =
            b->gameObject();
    }
}

}  // namespace maps
