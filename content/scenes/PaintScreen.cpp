/*
 * Builds the garage's painting screen and, far outside the canvas, a small orthographic scene
 * whose camera renders the painting into a texture. Build makes that scene first, because the tool
 * listeners capture its TexturePainter and PaintCar shares its render texture; the brush list has
 * to be filled before the tools show its first entry. The buttons, sliders and toggles then call
 * straight into those two components, which read one common colour picker. The gold video is a
 * sibling of the screen, so a component on the canvas can show it while the screen itself is
 * hidden. At the end the finished parts are handed to the menu and the ads.
 */
#include "content/scenes/PaintScreen.h"

#include "content/scenes/MenuWidgets.h"
#include "content/scenes/PaintPictures.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ads/Admob_Button.h"
#include "game/menu/LanguageLabels.h"
#include "game/menu/Menu.h"
#include "game/paint/PaintCar.h"
#include "game/paint/TexturePainter.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

#include <cmath>
#include <string>

using namespace tv;
using namespace menu_widgets;

namespace paint_screen {
namespace {

// The painting render texture: the size of a saved body texture.
constexpr int kCanvasSize = 1024;
// The painting space lies far below the garage, out of every garage camera's reach.
constexpr Vector3 kPaintingSpace{0, -5000, 0};
// The canvas camera looks at it from far away (see TexturePainter.h).
constexpr float kCanvasCameraDistance = 1000;
constexpr float kToolsWidth = 256;  // the left fifth of the reference canvas

// The canvas camera draws this layer alone, so an object made for the painting without it would be
// missing from the texture.
GameObject* OnPaintLayer(const char* name, Transform* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->layer = TexturePainter::kPaintLayer;
    return g;
}

// The base surface: a 1 × 1 quad facing the canvas camera, texture coordinates 0..1 across it.
std::shared_ptr<Mesh> BaseQuad() {
    auto quad = std::make_shared<Mesh>();
    // Each texture coordinate is the corner's position plus 0.5: (-0.5, 0.5) gets (0, 1). A point
    // of the painting space therefore maps to the texture by that one shift.
    quad->positions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    quad->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    quad->normals.assign(4, Vec3::back);
    // Both triangles share the diagonal from corner 0 to corner 2 and wind the same way, so they
    // face the same side as the normals, towards -z, where the camera stands.
    quad->subMeshes = {{0, 1, 2, 0, 2, 3}};
    quad->RecalculateBounds();
    return quad;
}

// Returns the painter with its references filled in and the canvas camera still off. The painter
// sits on an object of its own, outside the painting space and its layer. `pivot` must not be
// null, since the scene camera is looked up below it.
TexturePainter* BuildPainter(GameObject* pivot) {
    GameObject* space = GameObject::Create("PaintingSpace");
    space->layer = TexturePainter::kPaintLayer;
    space->transform()->SetPosition(kPaintingSpace);
    auto* painter = GameObject::Create("TexturePainter")->AddComponent<TexturePainter>();

    GameObject* camObject = OnPaintLayer("CanvasCamera", space->transform());
    camObject->transform()->SetLocalPosition({0, 0, -kCanvasCameraDistance});
    auto* canvasCam = camObject->AddComponent<Camera>();
    canvasCam->orthographic = true;
    canvasCam->orthographicSize = 0.5f;  // (u, v) 0..1 is -0.5..0.5 in the painting space
    // The camera stands 1000 in front of the plane z = 0, so clip planes at 990 and 1010 keep just
    // what lies within 10 units of that plane.
    canvasCam->nearClipPlane = kCanvasCameraDistance - 10;
    canvasCam->farClipPlane = kCanvasCameraDistance + 10;
    canvasCam->clearFlags = CameraClearFlags::SolidColor;
    canvasCam->backgroundColor = Color::Black();
    // The mask has one bit per layer. Here a single bit is set, which keeps the rest of the scene
    // out of the painted texture.
    canvasCam->cullingMask = 1u << TexturePainter::kPaintLayer;
    canvasCam->depth = -10;  // before the cameras that show the body it paints
    // Square like the 1 × 1 base quad, so the quad fills the picture without distortion or a
    // border.
    canvasCam->targetTexture = std::make_shared<RenderTexture>(kCanvasSize, kCanvasSize);
    canvasCam->SetEnabled(false);  // until painting opens

    auto base = std::make_shared<Material>("Unlit");
    base->name = "PaintBase";
    GameObject* surface = OnPaintLayer("BaseSurface", space->transform());
    // Slightly farther from the camera than the brush container, which stays at z = 0, so the base
    // lies behind the brushes and not level with them.
    surface->transform()->SetLocalPosition({0, 0, 0.01f});
    surface->AddComponent<MeshRenderer>(BaseQuad(), base)->castShadows = false;

    GameObject* container = OnPaintLayer("BrushContainer", space->transform());
    // Made without a parent, unlike the container, and inactive until it is needed.
    GameObject* cursor = OnPaintLayer("BrushCursor", nullptr);
    auto* cursorSprite = cursor->AddComponent<SpriteRenderer>();
    cursorSprite->castShadows = false;
    cursor->SetActive(false);

    painter->brushCursor = cursor;
    painter->brushContainer = container;
    painter->canvasCam = canvasCam;
    painter->canvasTexture = canvasCam->targetTexture;
    // The same material instance the quad draws with, not a copy: what the painter changes on it
    // appears in the canvas.
    painter->baseMaterial = base;
    painter->cursorPaint = paint_pictures::Cursor();
    cursorSprite->sprite = painter->cursorPaint;
    // With no "CarCamera" anywhere below the pivot, sceneCamera is left as it was.
    if (Transform* view = FindDeepChild(pivot->transform(), "CarCamera"))
        painter->sceneCamera = view->gameObject()->GetComponent<Camera>();
    return painter;
}

// The pointing finger by the gold video button: shown and nodding while its animator plays
// "FingerClick", which returns to "Idle" by itself.
class FingerPoint : public Component {
public:
    Ref<Image> finger;
    // Switches the image and not its object. This component sits on the holder, so it goes on
    // running while the finger is hidden and notices when the animator starts again.
    void Update() override {
        auto* animator = GetComponent<Animator>();
        Image* f = finger.get();
        if (!animator || !f) return;
        const bool pointing = animator->IsName("FingerClick");
        if (f->enabled() != pointing) f->SetEnabled(pointing);
        // The offset swings between 0 and -16 and repeats every π / 8, about 0.39 s. Unscaled time
        // keeps the finger nodding when the game's time scale is 0.
        if (auto* rt = f->GetComponent<RectTransform>())
            rt->anchoredPosition.x = -16 * std::abs(std::sin(static_cast<float>(Time::unscaledTime) * 8));
    }
};

// Shows the gold video while the car view or the painting screen is open, and keeps the garage's
// gold balance as the profile holds it (the video pays from either).
class GoldVideoShown : public Component {
public:
    // An active closeCarButton stands for an open car view; there is no separate flag for it.
    Ref<GameObject> group, closeCarButton, paintScreen;
    Ref<Text> garageGold;
    // Runs after the frame's Update calls, so a view opened or closed in one of them is taken into
    // account in the same frame.
    void LateUpdate() override {
        // A missing object counts as closed, and so does one whose parent is hidden, even if it is
        // active itself.
        const auto open = [](const Ref<GameObject>& g) { return g && g->activeInHierarchy(); };
        const bool shown = open(closeCarButton) || open(paintScreen);
        // Compares first, so SetActive is called on a change and not on every frame.
        if (GameObject* g = group.get(); g && g->activeSelf() != shown) g->SetActive(shown);
        // Read anew each frame, so code that changes the gold does not have to refresh this text.
        if (Text* t = garageGold.get()) t->text = std::to_string(Profile::GetInt(ProfileKeys::PMoney));
    }
};

// Built on the first call and then shared. It is const because every animator that uses it sees
// the same object.
std::shared_ptr<const AnimatorController> FingerClickController() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>("FingerClick");
        c->AddState("Idle", nullptr);
        // A clip of 2.5 s that does not loop. The transition's exit time of 1 is the clip's full
        // length, so the finger shows for 2.5 s after each play.
        c->AddState("FingerClick", std::make_shared<AnimationClip>("FingerClick", 2.5f, false));
        c->AddTransition("FingerClick", "Idle").ExitTime(1);
        return c;
    }();
    return controller;
}

// Returns the animator for PaintCar to play. The holder has the gold video's height, -226, and
// stands to its left; the picture is a child, so its nodding offset is counted from the holder's
// centre.
Animator* BuildFinger(GameObject* screen) {
    GameObject* holder = Widget("FingerClick", screen, kTopRight, {-224, -226}, {64, 64});
    auto* animator = holder->AddComponent<Animator>();
    animator->SetController(FingerClickController());
    Image* finger = Panel("Finger", holder, kCentre, {0, 0}, {56, 56}, kGold);
    finger->sprite.texture = Icons::Get("Right");
    finger->raycastTarget = false;
    finger->SetEnabled(false);
    auto* point = holder->AddComponent<FingerPoint>();
    point->finger = finger;
    return animator;
}

// The range is set before the value, which is then placed inside it: the brush size starts at 1 in
// 0.3..3, about 0.26 of the way along. Callers add their listeners afterwards, and the start value
// is set without notifying.
Slider* MakeSlider(const std::string& name, GameObject* parent, Vector2 pos, float min, float max,
                   float value) {
    GameObject* g = Widget(name, parent, kTop, pos, {200, 26});
    g->AddComponent<Image>()->color = {1, 1, 1, 0.15f};
    auto* slider = g->AddComponent<Slider>();
    slider->minValue = min;
    slider->maxValue = max;
    GameObject* fill = Widget("Fill", g, {0, 0}, {0, 0}, {0, 0});
    // Full height but no width, at the left end; the slider sizes it through fillRect.
    fill->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 1});
    Image* fillImage = fill->AddComponent<Image>();
    fillImage->color = kAccent;
    fillImage->raycastTarget = false;
    slider->fillRect = fill->GetComponent<RectTransform>();
    GameObject* handle = Widget("Handle", g, {0, 0}, {0, 0}, {20, 40});
    handle->AddComponent<Image>()->color = Color::White();
    slider->handleRect = handle->GetComponent<RectTransform>();
    slider->SetValueWithoutNotify(value);
    return slider;
}

// The on state shows as a thin bar at the bottom of the box. The bar ignores the pointer, so a
// press on it still reaches the toggle.
Toggle* MakeToggle(const std::string& name, GameObject* parent, Vector2 pos, const std::string& label) {
    const UiBuild::Labelled box =
        UiBuild::LabelledPanel(name, parent->transform(), kTop, pos, {100, 44}, kButton, label, 20);
    auto* toggle = box.image->gameObject()->AddComponent<Toggle>();
    Image* check = Panel("Checkmark", box.image->gameObject(), kBottom, {0, 3}, {80, 6}, kAccent);
    check->raycastTarget = false;
    toggle->graphic = check;
    return toggle;
}

// Needs paint->brushes filled, since the preview shows its first entry. The listeners keep plain
// pointers to both components, so these must live as long as the buttons do.
void BuildTools(GameObject* screen, PaintCar* paint, TexturePainter* painter) {
    Image* tools =
        Panel("PaintTools", screen, kLeft, {0, 0}, {kToolsWidth, 0}, {kPanel.r, kPanel.g, kPanel.b, 1});
    // Stretches along the left edge from bottom to top; with a height delta of 0 the panel is as
    // tall as the screen.
    tools->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 1});
    GameObject* t = tools->gameObject();

    // Made with an empty label, because the text comes from a separate Label that PaintCar keeps
    // in BrushMode_Text.
    Pressable mode = MakeButton("BrushMode", t, kTop, {0, -14}, {220, 52}, "", kButton, 26);
    Text* modeText = Label("BrushMode_Text", mode.button->gameObject(), LanguageLabels::Say("PAINT"), 26);
    mode.button->onClick.AddListener([paint](Button&) { paint->ChangeMode(); });
    paint->BrushMode_Text = modeText;

    MakeButton("BrushLeft", t, kTop, {-85, -100}, {50, 90}, "<", kButton, 30)
        .button->onClick.AddListener([paint](Button&) { paint->ChangeBrush(false); });
    MakeButton("BrushRight", t, kTop, {85, -100}, {50, 90}, ">", kButton, 30)
        .button->onClick.AddListener([paint](Button&) { paint->ChangeBrush(true); });
    Image* well = Panel("BrushWell", t, kTop, {0, -80}, {110, 110}, {0.2f, 0.21f, 0.24f, 1});
    well->raycastTarget = false;
    // Created after the well, so it is drawn over it, and 5 units narrower on each side, which
    // leaves the well visible as a border.
    Image* view = Panel("ViewBrush", t, kTop, {0, -85}, {100, 100}, Color::White());
    view->raycastTarget = false;
    view->sprite = paint->brushes.front();
    paint->viewBrush = view;

    Label("SizeLabel", t, LanguageLabels::Say("SIZE"), 18, TextAnchor::MiddleLeft, kTop, {0, -200},
          {200, 24});
    Slider* size = MakeSlider("BrushSize", t, {0, -226}, 0.3f, 3, 1);
    // Passes the slider itself; the new value given to the listener is not used. The rotation
    // slider and the flip toggles do the same.
    size->onValueChanged.AddListener([painter, size](float) { painter->SetBrushSize(*size); });
    Label("RotationLabel", t, LanguageLabels::Say("ROTATION"), 18, TextAnchor::MiddleLeft, kTop, {0, -266},
          {200, 24});
    Slider* rotation = MakeSlider("BrushRotation", t, {0, -292}, 0, 4, 0);
    rotation->onValueChanged.AddListener(
        [painter, rotation](float) { painter->SetBrushRotation(*rotation); });

    Toggle* flipX = MakeToggle("FlipX", t, {-56, -336}, LanguageLabels::Say("FLIP X"));
    flipX->onValueChanged.AddListener([painter, flipX](bool) { painter->FlipXBrush(*flipX); });
    Toggle* flipY = MakeToggle("FlipY", t, {56, -336}, LanguageLabels::Say("FLIP Y"));
    flipY->onValueChanged.AddListener([painter, flipY](bool) { painter->FlipYBrush(*flipY); });

    MakeButton("Undo", t, kTop, {-56, -392}, {100, 48}, LanguageLabels::Say("UNDO"), kButton, 20)
        .button->onClick.AddListener([painter](Button&) { painter->RemoveLastBrushes(); });
    MakeButton("ClearAll", t, kTop, {56, -392}, {100, 48}, LanguageLabels::Say("CLEAR"), kButton, 20)
        .button->onClick.AddListener([painter](Button&) { painter->AllRemoveBrushes(); });

    auto* picker = Widget("ColorPicker", t, kTop, {0, -456}, {220, 190})->AddComponent<ColorPicker>();
    picker->SetHSV(0.9f, 0.85f, 0.95f);  // a vivid pink to start with
    // Both components hold this one picker, so they work from the same colour.
    paint->colorPicker = picker;
    painter->colorPicker = picker;
}

// Both buttons leave through the menu's PaintBack; SAVE differs in what it does before that.
void BuildWaysOut(GameObject* screen, Menu* menu, TexturePainter* painter) {
    Pressable save = MakeButton("Save", screen, kBottomRight, {-24, 110}, {220, 72},
                                LanguageLabels::Say("SAVE"), kAccent, 30);
    save.button->onClick.AddListener([menu, painter](Button& b) {
        // Saved before leaving, while the painting screen is still open.
        painter->SaveTexture();
        menu->PaintBack(b);
    });
    MakeButton("BackMenu", screen, kBottomRight, {-24, 24}, {220, 64}, LanguageLabels::Say("BACK"))
        .button->onClick.AddListener([menu](Button& b) { menu->PaintBack(b); });
}

}  // namespace

// The menu's closeCarButton and pMoneyText are copied here, so they have to be set before this
// call. Neither `menu` nor `ads` may be null.
void Build(GameObject* canvas, Menu* menu, Admob_Button* ads, GameObject* pivot, GameObject* mainCamera) {
    TexturePainter* painter = BuildPainter(pivot);
    GameObject* screen = FullScreen("PaintScreen", canvas);
    auto* paint = screen->AddComponent<PaintCar>();
    paint->texturePainter = painter;
    paint->paintTex = painter->canvasTexture;
    paint->brushes = paint_pictures::Brushes();
    paint->decals = paint_pictures::Decals();
    paint->CarCameraPivot = pivot;
    paint->MainCamera = mainCamera;
    // Needs at least one decal, just as the brush preview needs at least one brush.
    painter->cursorDecal = paint->decals.front();

    BuildTools(screen, paint, painter);
    paint->PMoney_Text = BalanceBox(screen, "PaintGold", "PMoney_Text", kTopRight, {-16, -16}, kGold);
    BuildWaysOut(screen, menu, painter);
    // Over the painting screen and the car view alike: with too little gold for the fee the screen
    // stays closed, and the hint points at this button from the car view.
    GameObject* gold = FullScreen("GoldVideo", canvas);
    AddGoldVideo(gold, ads, {-16, -226});
    paint->FingerClick_Anim = BuildFinger(gold);
    // Sits on the canvas and not on the group it switches: a component inside the group would stop
    // with it and could never show it again.
    auto* shown = canvas->AddComponent<GoldVideoShown>();
    shown->group = gold;
    shown->closeCarButton = menu->closeCarButton;
    shown->paintScreen = screen;
    shown->garageGold = menu->pMoneyText;

    menu->paintCar = paint;
    menu->paintScreen = screen;
    ads->carPaint = paint;
    // Hides the painting screen alone. The gold video is not its child and follows GoldVideoShown.
    screen->SetActive(false);
}

}  // namespace paint_screen
