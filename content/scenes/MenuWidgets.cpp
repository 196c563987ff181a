#include "content/scenes/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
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
    GameObject* g = GameObject::Create(name, parent->transform());
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->pivot = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return g;
}

Image* Panel(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
             Color color) {
    auto* image = Widget(name, parent, anchor, pos, size)->AddComponent<Image>();
    image->color = color;
    return image;
}

GameObject* FullScreen(const std::string& name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent->transform());
    g->AddComponent<RectTransform>()->Stretch();
    return g;
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, float fontSize,
            TextAnchor align, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* g =
        size == Vector2{0, 0} ? FullScreen(name, parent) : Widget(name, parent, anchor, pos, size);
    auto* t = g->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->bold = true;
    t->alignment = align;
    t->raycastTarget = false;
    return t;
}

Pressable MakeButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                     const std::string& text, Color color, float fontSize) {
    Image* image = Panel(name, parent, anchor, pos, size, color);
    auto* button = image->gameObject()->AddComponent<Button>();
    Text* label = text.empty() ? nullptr : Label("Text", image->gameObject(), text, fontSize);
    return {button, label};
}

void AddNotificationLine(GameObject* canvas) {
    Text* note = Label("TextNote", canvas, "", 28, TextAnchor::MiddleCenter, kTop, {0, -110}, {1000, 60});
    note->gameObject()->AddComponent<Shadow>()->effectDistance = {2, -2};
    note->gameObject()->AddComponent<TextNote>();
}

namespace {

// Keeps a balance on screen as the profile holds it.
class ProfileBalance : public Component {
public:
    Ref<Text> text;
    std::string key;
    void Update() override {
        if (text) text->text = std::to_string(Profile::GetInt(key));
    }
};

}  // namespace

void AddBalance(GameObject* parent, const std::string& name, const std::string& key, Vector2 pos,
                Color icon) {
    Image* box = Panel(name, parent, kTopRight, pos, {230, 52});
    Panel("Icon", box->gameObject(), kLeft, {10, 0}, {32, 32}, icon)->raycastTarget = false;
    box->raycastTarget = false;
    auto* balance = box->gameObject()->AddComponent<ProfileBalance>();
    balance->key = key;
    balance->text = Label(name + "Text", box->gameObject(), std::to_string(Profile::GetInt(key)), 26,
                          TextAnchor::MiddleLeft, kLeft, {52, 0}, {170, 44});
}

}  // namespace menu_widgets
