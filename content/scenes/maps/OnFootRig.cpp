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
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuild.h"
#include "game/character/AICharacterControl.h"
#include "game/character/DetectBody.h"
#include "game/character/FixRotationVehicle.h"
#include "game/character/ThirdPersonUserControl.h"
#include "game/menu/Options.h"
#include "packages/motorbike/RiderAnimation.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/DashboardRelay.h"
#include "packages/vehicle/DrivingControls.h"
#include "packages/walker/CameraRigFollow.h"
#include "packages/walker/Footsteps.h"
#include "packages/walker/OnFootControls.h"
#include "packages/walker/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace maps {
namespace {

using namespace tv;

// Walking speed over the path (a share of the motor's full push: a brisk walk).
constexpr float kPathPace = 0.6f;
// Farther than this from the entry point the reachable end of the path counts as unreachable.
constexpr float kTeleportDistance = 3;
constexpr int kIconSize = 128;
// Keyboard players get in and out of the vehicle in reach with this key.
const std::string kEnterExitKey = "E";
const Color kPanel{0.05f, 0.06f, 0.08f, 0.88f}, kButton{0.16f, 0.18f, 0.22f, 0.95f};
const Color kTrack{0.25f, 0.27f, 0.3f, 1}, kAccent{0.95f, 0.62f, 0.15f, 1};

// ---------------------------------------------------------------- steering icons

// A white icon drawn from a signed distance (pixels, negative inside), smoothed over one pixel.
std::shared_ptr<Texture> Icon(const std::function<float(Vector2)>& distance) {
    auto t = std::make_shared<Texture>(kIconSize, kIconSize);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            const float a = std::clamp(0.5f - distance({x + 0.5f, y + 0.5f}), 0.f, 1.f);
            t->SetPixel(x, y, {1, 1, 1, a});
        }
    t->Apply();
    return t;
}

float Circle(Vector2 p, Vector2 c, float r) { return glm::distance(p, c) - r; }
float Ring(Vector2 p, Vector2 c, float r, float width) {
    return std::abs(glm::distance(p, c) - r) - width / 2;
}
float Segment(Vector2 p, Vector2 a, Vector2 b, float width) {
    const Vector2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::distance(p, a + t * ab) - width / 2;
}
// A box of half size `half` turned by `degrees` about `c`, as an outline `width` wide.
float BoxOutline(Vector2 p, Vector2 c, Vector2 half, float degrees, float width) {
    const float r = glm::radians(degrees);
    const Vector2 d = p - c;
    const Vector2 q{std::abs(d.x * std::cos(r) + d.y * std::sin(r)) - half.x,
                    std::abs(-d.x * std::sin(r) + d.y * std::cos(r)) - half.y};
    const float box = glm::length(glm::max(q, Vector2{0, 0})) + std::min(std::max(q.x, q.y), 0.f);
    return std::abs(box) - width / 2;
}
// An arrow head at `tip` pointing along `dir`.
float Head(Vector2 p, Vector2 tip, Vector2 dir, float size, float width) {
    const Vector2 side{-dir.y, dir.x};
    return std::min(Segment(p, tip, tip - dir * size + side * size, width),
                    Segment(p, tip, tip - dir * size - side * size, width));
}

void RegisterSteeringIcons() {
    const Vector2 c{kIconSize / 2.f, kIconSize / 2.f};
    Resources::Register<Texture>(Options::kInputIcons[0], [c] {
        // A phone tilted to the right, with arrows for the tilt both ways.
        return Icon([c](Vector2 p) {
            return std::min({BoxOutline(p, c, {20, 36}, -20, 6), Head(p, {18, 40}, {-0.6f, -0.8f}, 12, 6),
                             Head(p, {110, 88}, {0.6f, 0.8f}, 12, 6)});
        });
    });
    Resources::Register<Texture>(Options::kInputIcons[1], [c] {
        // A steering wheel: rim, hub and three spokes.
        return Icon([c](Vector2 p) {
            return std::min({Ring(p, c, 48, 10), Circle(p, c, 10), Segment(p, c, c + Vector2{-46, 6}, 8),
                             Segment(p, c, c + Vector2{46, 6}, 8), Segment(p, c, c + Vector2{0, -46}, 8)});
        });
    });
    Resources::Register<Texture>(Options::kInputIcons[2], [c] {
        // Two buttons, left and right.
        return Icon([c](Vector2 p) {
            return std::min({BoxOutline(p, c - Vector2{30, 0}, {24, 24}, 0, 5),
                             Head(p, c - Vector2{40, 0}, {-1, 0}, 12, 7),
                             BoxOutline(p, c + Vector2{30, 0}, {24, 24}, 0, 5),
                             Head(p, c + Vector2{40, 0}, {1, 0}, 12, 7)});
        });
    });
}

// ---------------------------------------------------------------- widgets

Button* PanelButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                    const std::string& text) {
    return UiBuild::LabelledButton(name, parent, UiBuild::kCentre, position, size, kButton, text, 24);
}

Slider* VolumeSlider(const std::string& name, Transform* parent, float y, const std::string& text) {
    using namespace UiBuild;
    FilledLabel(Anchored(name + "Label", parent, kCentre, {-250, y}, {180, 40}), text, 24);
    Image* track = Panel(name, parent, kCentre, {-140, y}, {380, 28}, kTrack);
    track->GetComponent<RectTransform>()->pivot = kLeft;
    auto* slider = track->gameObject()->AddComponent<Slider>();
    Image* fill = Panel("Fill", track->transform(), kBottomLeft, {0, 0}, {0, 0}, kAccent);
    fill->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 1});
    fill->raycastTarget = false;
    slider->fillRect = fill->GetComponent<RectTransform>();
    Image* handle = Panel("Handle", track->transform(), kBottomLeft, {0, 0}, {24, 44}, Color::White());
    slider->handleRect = handle->GetComponent<RectTransform>();
    return slider;
}

// The options button in the top left corner, and its panel in the middle of the screen.
Options* BuildOptions(Transform* canvas) {
    using namespace UiBuild;
    Button* openButton =
        LabelledButton("Options", canvas, kTopLeft, {20, -20}, {220, 64}, kPanel, "OPTIONS", 26);

    Image* panel = Panel("Options_Panel", canvas, kCentre, {0, 0}, {720, 520}, kPanel);
    Transform* p = panel->transform();
    FilledLabel(Anchored("Title", p, kCentre, {0, 215}, {400, 50}), "OPTIONS", 32);
    Slider* global = VolumeSlider("Global_Slider", p, 140, "SOUND");
    Slider* music = VolumeSlider("MUSIC_Slider", p, 70, "MUSIC");
    Button* left = PanelButton("InputLeft", p, {-150, -40}, {90, 90}, "<");
    Panel("InputSelect", p, kCentre, {0, -40}, {120, 120}, Color::White())->raycastTarget = false;
    Button* right = PanelButton("InputRight", p, {150, -40}, {90, 90}, ">");
    Button* restart = PanelButton("Restart", p, {-230, -180}, {200, 64}, "RESTART");
    Button* upright = PanelButton("RefreshCar", p, {0, -180}, {200, 64}, "UPRIGHT");
    Button* back = PanelButton("Options_BackMenu", p, {230, -180}, {200, 64}, "GARAGE");
    Button* close = PanelButton("Options_Close", p, {320, 220}, {60, 60}, "X");

    GameObject* holder = GameObject::Create("OptionsSystem", canvas);
    auto* options = holder->AddComponent<Options>();
    options->MUSIC_Slider = music;
    // The map's music plays at the first-run volume until the player moves the slider.
    music->SetValueWithoutNotify(Options::kFirstRunMusic);
    const Ref<Options> o(options);
    openButton->onClick.AddListener([o](Button&) {
        if (o) o->Options_Button();
    });
    close->onClick.AddListener([o](Button&) {
        if (o) o->Options_Button();
    });
    global->onValueChanged.AddListener([o, s = Ref<Slider>(global)](float) {
        if (o && s) o->Global_VolumeChange(*s);
    });
    music->onValueChanged.AddListener([o, s = Ref<Slider>(music)](float) {
        if (o && s) o->MUSIC_VolumeChange(*s);
    });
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
    auto* capsule = figure.AddComponent<CapsuleCollider>();
    capsule->SetCenter({0, 0.9f, 0});
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    // The motor sets the walking speed itself; friction would only catch the capsule on walls.
    capsule->SetFriction(0);
    auto* body = figure.AddComponent<Rigidbody>();
    body->SetMass(75);
    body->SetFreezeRotation(true);
    auto* agent = figure.AddComponent<NavAgent>();
    agent->speed = kPathPace;
    agent->radius = 0.3f;
    agent->height = 1.8f;
    agent->stoppingDistance = 0.05f;
    agent->SetEnabled(false);
    figure.AddComponent<ThirdPersonCharacter>();
    auto* steps = figure.AddComponent<Footsteps>();
    for (size_t i = 0; i < kSurfaceCount; ++i)
        steps->stepClips[i] = Resources::Load<AudioClip>(Sounds::kSteps[i]);
    figure.AddComponent<ThirdPersonUserControl>();
    figure.AddComponent<RiderAnimation>()->SetEnabled(false);
}

}  // namespace

void BuildOnFootRig() {
    DetectBody::AddToCarColliderCopies();
    FixRotationVehicle::AddToPlayerCars();
    static const bool icons = (RegisterSteeringIcons(), true);
    (void)icons;

    GameObject* figure = GameObject::Find("MainMale_Free");
    GameObject* rig = GameObject::Find("MultipurposeCameraRig");
    GameObject* chase = GameObject::Find(ChaseCamera::kObjectName);
    GameObject* canvas = GameObject::Find("Canvas");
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
    Options* options = BuildOptions(canvas->transform());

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
    if (Transform* hand = FindDeepChild(figure->transform(), "LeftHand")) control->hand = hand->gameObject();
    const Ref<AICharacterControl> c(control);
    for (const char* name : {"EnterExitFree", "EnterExitCar"}) {
        Transform* button = FindDeepChild(canvas->transform(), name);
        Button* b = button ? button->gameObject()->GetComponent<Button>() : nullptr;
        if (!b) continue;
        b->shortcutKey = kEnterExitKey;
        b->onClick.AddListener([c](Button&) {
            if (c) c->EnterExitButton();
        });
        (std::string(name) == "EnterExitFree" ? control->EnterExitFree : control->EnterExitCar) =
            b->gameObject();
    }
}

}  // namespace maps
