/*
 * Builds the shared pieces of the menu scenes: canvas, panels, labels and buttons, and from these
 * the padlock, the notification line, the gold video dialog and the balance boxes. The simple
 * helpers pass a parent object's transform to UiBuild; the larger ones combine them and attach
 * behaviour. Game state enters in three places: the static TextNote::textNote, the panel pointer
 * handed to the Admob_Button, and a small component that copies a profile integer into a text.
 * Callers get plain pointers to the created pieces and can go on adjusting them.
 */
#include "content/scenes/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiBuild.h"
#include "game/ads/Admob_Button.h"
#include "game/menu/LanguageLabels.h"
#include "game/menu/TextNote.h"
#include "game/profile/Profile.h"

using namespace tv;

namespace menu_widgets {

GameObject* MakeCanvas() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>()->Stretch();
    canvas->AddComponent<Canvas>();
    return canvas;
}

GameObject* Widget(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    return UiBuild::Anchored(name, parent->transform(), anchor, pos, size);
}

Image* Panel(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
             Color color) {
    return UiBuild::Panel(name, parent->transform(), anchor, pos, size, color);
}

GameObject* FullScreen(const std::string& name, GameObject* parent) {
    return UiBuild::Stretched(name, parent->transform());
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, float fontSize,
            TextAnchor align, Vector2 anchor, Vector2 pos, Vector2 size) {
    // Only a size of exactly (0, 0) means fill the parent, and then `anchor` and `pos` are
    // ignored.
    GameObject* g =
        size == Vector2{0, 0} ? FullScreen(name, parent) : Widget(name, parent, anchor, pos, size);
    return UiBuild::BoldText(g, text, fontSize, align);
}

Pressable MakeButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                     const std::string& text, Color color, float fontSize) {
    const UiBuild::Labelled panel =
        UiBuild::LabelledPanel(name, parent->transform(), anchor, pos, size, color, text, fontSize);
    // The Button goes on the object that carries the panel's image, so the whole coloured area
    // belongs to it.
    return {panel.image->gameObject()->AddComponent<Button>(), panel.label};
}

GameObject* Padlock(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, float size) {
    Image* disc = Panel(name, parent, anchor, pos, {size, size}, {0.06f, 0.07f, 0.09f, 0.85f});
    disc->sprite.texture = Icons::Get("Disc");
    // Neither the disc nor the lock takes touches, so a press on the padlock still reaches the
    // card under it.
    disc->raycastTarget = false;
    // The lock is a child of the disc at 70 % of its width, 28 for a size of 40, so moving the
    // returned disc moves both.
    Image* lock = Panel("Padlock", disc->gameObject(), kCentre, {0, 0}, {size * 0.7f, size * 0.7f}, kGold);
    lock->sprite.texture = Icons::Get("Lock");
    lock->raycastTarget = false;
    return disc->gameObject();
}

void AddNotificationLine(GameObject* canvas) {
    // The offset is negative because y counts upwards: the band lies 90 to 140 below the top edge,
    // and kBelowNoteBand starts the next row at 150.
    Text* note = Label("TextNote", canvas, "", 28, TextAnchor::MiddleCenter, kTop, {0, -kNoteBandTop},
                       {kNoteBandWidth, kNoteBandHeight});
    note->gameObject()->AddComponent<Shadow>()->effectDistance = {2, -2};
    note->gameObject()->AddComponent<TextNote>();
    // The pointer is static, so each call redirects it to the newest line.
    TextNote::textNote = note;  // messages sent while the scene starts up find it already
}

// `ads` must not be null, as its panel field is set here, and it must outlive the buttons, whose
// handlers keep the bare pointer.
GameObject* AddGoldVideo(GameObject* canvas, Admob_Button* ads, Vector2 pos) {
    Pressable open = MakeButton("RewardVideoButton", canvas, kTopRight, pos, {200, 64},
                                LanguageLabels::Say("GOLD VIDEO"), kGold);
    open.button->onClick.AddListener([ads](Button&) { ads->OpenCloseRewardVideoPanel(true); });
    Image* panel = Panel("RewardVideoPanel", canvas, kCentre, {0, 0}, {560, 300});
    Label("RewardVideoText", panel->gameObject(), LanguageLabels::Say("Watch a video for gold?"), 28,
          TextAnchor::MiddleCenter, kTop, {0, -40}, {520, 90});
    // The two buttons are 220 wide and centred 130 either side of the middle, which leaves a gap
    // of 40 between them and 40 to each side of the 560 wide panel.
    MakeButton("WatchVideo", panel->gameObject(), kBottom, {-130, 36}, {220, 72},
               LanguageLabels::Say("WATCH"), kAccent, 28)
        .button->onClick.AddListener([ads](Button&) { ads->ShowRewardedVideo(); });
    MakeButton("ClosePanel", panel->gameObject(), kBottom, {130, 36}, {220, 72}, LanguageLabels::Say("CLOSE"))
        .button->onClick.AddListener([ads](Button&) { ads->OpenCloseRewardVideoPanel(false); });
    // The handlers above only call `ads`, so it needs the panel before a press can come. The panel
    // is hidden last, once its contents are built.
    ads->rewardVideoPanel = panel->gameObject();
    panel->gameObject()->SetActive(false);
    return open.button->gameObject();
}

namespace {

// Keeps a balance on screen as the profile holds it.
class ProfileBalance : public Component {
public:
    Ref<Text> text;
    std::string key;
    // Reading the profile at every update means that whoever changes the balance needn't notify
    // this box. Without a text it does nothing.
    void Update() override {
        if (text) text->text = std::to_string(Profile::GetInt(key));
    }
};

}  // namespace

// The text starts as "0" and is tied to nothing: the caller has to fill it through the returned
// pointer. The icon covers 10 to 42 from the left, the text 52 to 222 of the 230 wide box.
Text* BalanceBox(GameObject* parent, const std::string& name, const std::string& textName, Vector2 anchor,
                 Vector2 pos, Color icon) {
    Image* box = Panel(name, parent, anchor, pos, {230, 52});
    Panel("Icon", box->gameObject(), kLeft, {10, 0}, {32, 32}, icon)->raycastTarget = false;
    box->raycastTarget = false;
    return Label(textName, box->gameObject(), "0", 26, TextAnchor::MiddleLeft, kLeft, {52, 0}, {170, 44});
}

void AddBalance(GameObject* parent, const std::string& name, const std::string& key, Vector2 pos,
                Color icon) {
    Text* text = BalanceBox(parent, name, name + "Text", kTopRight, pos, icon);
    // The text's parent is the box itself, so the updating component sits on the box.
    auto* balance = text->transform()->parent()->gameObject()->AddComponent<ProfileBalance>();
    balance->key = key;
    balance->text = text;
    // Filled in at once, so the placeholder "0" doesn't show before the component's first update.
    text->text = std::to_string(Profile::GetInt(key));
}

}  // namespace menu_widgets
