// A panel with one widget of each kind, each wired to a label that shows what it reports, and
// the "SandboxUi" scene that shows just the panel.
#include "content/scenes/SandboxWidgets.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/VirtualButton.h"

#include <fmt/format.h>

#include <memory>

namespace tv {

namespace {
constexpr Color kPanel{0.1f, 0.12f, 0.16f, 0.88f}, kButton{0.2f, 0.45f, 0.8f, 1},
    kTrack{0.3f, 0.32f, 0.36f, 1}, kAccent{0.95f, 0.7f, 0.2f, 1};

// Widgets here sit at a position from the centre of their parent.
GameObject* Widget(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
    // The returned object already carries a RectTransform, which the code below fetches and
    // adjusts without a null check.
    return UiBuild::Anchored(name, parent->transform(), UiBuild::kCentre, pos, size);
}

Image* AddImage(GameObject* g, Color c) {
    auto* image = g->AddComponent<Image>();
    image->color = c;
    return image;
}

Text* Label(const char* name, GameObject* parent, Vector2 pos, Vector2 size, const char* text,
            float fontSize = 22, TextAnchor alignment = TextAnchor::MiddleLeft) {
    auto* t = Widget(name, parent, pos, size)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    // A label takes no pointer hits, so one laid over a widget, like the hint in the input field
    // or the caption on the jump button, leaves the press to the widget beneath.
    t->raycastTarget = false;
    return t;
}

Button* MakeButton(const char* name, GameObject* parent, Vector2 pos, const char* caption) {
    // The fixed width of 200 fits the row in AddButtons, where the centres stand 230 apart and
    // leave gaps of 30.
    return UiBuild::LabelledButton(name, parent->transform(), UiBuild::kCentre, pos, {200, 56}, kButton,
                                   caption, 22);
}

std::shared_ptr<Texture> Checker() {
    auto t = std::make_shared<Texture>(8, 8);
    // Squares alternate by the parity of x + y: (0, 0) is even and green, (1, 0) is odd and light.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            t->SetPixel(x, y, (x + y) % 2 ? Color{0.9f, 0.9f, 0.9f} : Color{0.2f, 0.5f, 0.3f});
    t->Apply();
    return t;
}

// Keeps the labels of the stick and the jump button up to date.
class ControlsReadout : public Component {
public:
    // Both are assigned only after AddComponent has returned, so Update tests each before use.
    Ref<Text> axes, jump;
    // Reads the input by name every frame instead of asking the widgets, so the labels show what a
    // game script polling Input would get.
    void Update() override {
        if (axes)
            axes->text =
                fmt::format("H {:.2f} V {:.2f}", Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
        if (jump) jump->text = Input::GetButton("Jump") ? "Jump held" : "Jump free";
    }
};

// The handler keeps a plain pointer to `status`, so that label must live as long as the button;
// both sit under the same panel.
void AddButtons(GameObject* panel, Text* status) {
    // The handler names the button it was given, as the game's handlers do.
    MakeButton("PressMe", panel, {-330, 190}, "Bas")->onClick.AddListener([status, n = 0](Button& b) mutable {
        // The count lives in the handler itself and goes up before it is printed, so the first
        // press reads "PressMe pressed 1 times".
        status->text = fmt::format("{} pressed {} times", b.gameObject()->name, ++n);
    });
    MakeButton("Disabled", panel, {-100, 190}, "Kapalı")->interactable = false;
    MakeButton("Covered", panel, {130, 190}, "Altta");
    // Made after the button so that it lies on top. It spans x from 100 to 240 and the button from
    // 30 to 230, so only the button's left 70 units stay uncovered.
    AddImage(Widget("Cover", panel, {170, 190}, {140, 70}), Color{0.6f, 0.2f, 0.2f, 0.9f});
}

void AddSlider(GameObject* panel) {
    GameObject* g = Widget("Volume", panel, {-230, 100}, {400, 28});
    AddImage(g, kTrack);
    auto* slider = g->AddComponent<Slider>();
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // The fill spans the track's height; the slider sets how far across it reaches.
    GameObject* fill = Widget("Fill", g, {0, 0}, {0, 0});
    fill->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 1});
    // The fill lies over the track, so it must not take the presses meant for the slider on the
    // track's object.
    AddImage(fill, kAccent)->raycastTarget = false;
    slider->fillRect = fill->GetComponent<RectTransform>();
    // At 44 units against the track's 28, the handle stands out by 8 above and below.
    GameObject* handle = Widget("Handle", g, {0, 0}, {24, 44});
    AddImage(handle, Color::White());
    slider->handleRect = handle->GetComponent<RectTransform>();
    // The starting text is written by hand because the listener runs only on a change; keep it in
    // step with the slider's first value. The {:g} format prints 7 as "7", without trailing zeros.
    Text* shown = Label("VolumeValue", panel, {70, 100}, {160, 40}, "Volume 0");
    slider->onValueChanged.AddListener([shown](float v) { shown->text = fmt::format("Volume {:g}", v); });
}

void AddToggle(GameObject* panel) {
    GameObject* g = Widget("Tilt", panel, {-410, 20}, {40, 40});
    AddImage(g, kTrack);
    auto* toggle = g->AddComponent<Toggle>();
    Image* check = AddImage(Widget("Checkmark", g, {0, 0}, {26, 26}), kAccent);
    // The mark covers the middle of the box, so presses have to pass through it to the toggle's
    // own image.
    check->raycastTarget = false;
    toggle->graphic = check;
    // As with the slider, this text has to match the toggle's starting state, since nothing
    // reports it before the first change.
    Text* shown = Label("TiltState", panel, {-240, 20}, {280, 40}, "Tilt steering off");
    toggle->onValueChanged.AddListener(
        [shown](bool on) { shown->text = on ? "Tilt steering on" : "Tilt steering off"; });
}

void AddInputField(GameObject* panel) {
    GameObject* g = Widget("Name", panel, {-230, -60}, {400, 50});
    AddImage(g, Color{0.95f, 0.95f, 0.95f, 1});
    g->AddComponent<RectMask2D>();  // long names stay inside the field
    auto* field = g->AddComponent<InputField>();
    field->characterLimit = 32;
    Text* text = Label("Text", g, {0, 0}, {380, 44}, "");
    text->color = Color::Black();
    // Without wrapping, a long name runs on in one line and the mask cuts it off.
    text->wrap = false;
    // The hint has the same box and font size as the typed text, so both start at the same place,
    // 10 units in from the field's edge.
    Text* hint = Label("Placeholder", g, {0, 0}, {380, 44}, "Adını yaz…");
    hint->color = Color{0.5f, 0.5f, 0.5f, 1};
    field->textComponent = text;
    field->placeholder = hint;
    GameObject* caret = Widget("Caret", text->gameObject(), {0, 0}, {2, 30});
    // The caret is a child of the text and is anchored, with its pivot, to the middle of the left
    // edge, so its x offset counts from where the line begins.
    caret->GetComponent<RectTransform>()->SetAnchors({0, 0.5f}, {0, 0.5f});
    caret->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    field->caret = AddImage(caret, Color::Black());
    Text* greeting = Label("Greeting", panel, {100, -60}, {240, 40}, "");
    // Nothing filters the text here: an empty name leaves just "Merhaba ".
    field->onEndEdit.AddListener([greeting](const std::string& s) { greeting->text = "Merhaba " + s; });
}

void AddImages(GameObject* panel) {
    Image* progress = AddImage(Widget("Progress", panel, {-230, -125}, {400, 24}), kAccent);
    progress->type = Image::Type::Filled;
    progress->fillAmount = 0.6f;
    auto* shadow = progress->gameObject()->AddComponent<Shadow>();
    shadow->effectColor = Color{0, 0, 0, 0.8f};
    // The panel's y axis points up, so this offset drops the shadow to the right and downwards.
    shadow->effectDistance = {4, -4};
    auto* raw = Widget("Checker", panel, {70, -125}, {64, 64})->AddComponent<RawImage>();
    raw->texture = Checker();
}

void AddColorPicker(GameObject* panel) {
    auto* picker = Widget("Paint", panel, {340, 70}, {300, 180})->AddComponent<ColorPicker>();
    // The picker has to exist first: the swatch takes its starting colour from it and so agrees
    // with it before any change.
    Image* swatch = AddImage(Widget("Swatch", panel, {260, -60}, {140, 40}), picker->color());
    Text* shown = Label("PaintValue", panel, {340, -120}, {300, 40}, "");
    // The event passes only the colour, so hue, saturation and value are read back from the
    // picker. Its pointer cannot go stale here, because the listener belongs to the picker's own
    // event.
    picker->onValueChanged.AddListener([swatch, shown, picker](const Color& c) {
        swatch->color = c;
        shown->text =
            fmt::format("H {:.2f} S {:.2f} V {:.2f}", picker->hue(), picker->saturation(), picker->value());
    });
}

void AddOnScreenControls(GameObject* panel) {
    GameObject* pad = Widget("Joystick", panel, {-420, -225}, {130, 130});
    AddImage(pad, Color{1, 1, 1, 0.25f});
    auto* stick = pad->AddComponent<Joystick>();
    stick->range = 50;
    GameObject* knob = Widget("Knob", pad, {0, 0}, {60, 60});
    // A press on the knob must reach the pad below, which holds the Joystick.
    AddImage(knob, Color{1, 1, 1, 0.8f})->raycastTarget = false;
    stick->knob = knob->GetComponent<RectTransform>();

    GameObject* jump = Widget("JumpButton", panel, {420, -220}, {110, 110});
    AddImage(jump, Color{0.85f, 0.3f, 0.3f, 0.9f});
    // This name has to equal the one ControlsReadout passes to GetButton, or the label never shows
    // the press.
    jump->AddComponent<VirtualButton>()->buttonName = "Jump";
    Label("Text", jump, {0, 0}, {100, 40}, "Zıpla", 22, TextAnchor::MiddleCenter);

    auto* readout = panel->AddComponent<ControlsReadout>();
    // These labels can start empty, as the readout writes them on its next Update.
    readout->axes = Label("Axes", panel, {-200, -220}, {240, 40}, "");
    readout->jump = Label("JumpState", panel, {200, -220}, {200, 40}, "");
}
}  // namespace

void BuildSandboxWidgets(Vector2 corner, float scale) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* panel = Widget("Panel", canvas, {0, 0}, {1040, 660});
    auto* place = panel->GetComponent<RectTransform>();
    // The same corner serves as anchor and pivot, and the position is zero, so the panel sits
    // flush in that corner and scaling shrinks it towards it. At scale 0.5 it takes 520 by 330
    // units.
    place->SetAnchors(corner, corner);
    place->pivot = corner;
    panel->transform()->SetLocalScale({scale, scale, 1});
    AddImage(panel, kPanel);
    Label("Title", panel, {0, 290}, {1000, 50}, "Araçlar — ğüşıöç İĞÜŞÖÇ", 32, TextAnchor::MiddleCenter)
        ->bold = true;
    // The status label is built in the argument, before the buttons, because the first button's
    // handler captures it.
    AddButtons(panel, Label("Status", panel, {0, -290}, {1000, 40}, "Nothing pressed yet", 22,
                            TextAnchor::MiddleCenter));
    AddSlider(panel);
    AddToggle(panel);
    AddInputField(panel);
    AddImages(panel);
    AddColorPicker(panel);
    AddOnScreenControls(panel);
}

namespace {
// Initialising this constant runs the registration at program start; its value is not used. The
// scene takes the default corner and scale.
const bool registered = [] {
    Engine::RegisterScene("SandboxUi", [](Scene&) { BuildSandboxWidgets(); });
    return true;
}();
}  // namespace

}  // namespace tv
