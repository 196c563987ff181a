#include "engine/ui/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tv::UiBuild {

GameObject* Anchored(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->pivot = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return g;
}

GameObject* Stretched(const std::string& name, Transform* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<RectTransform>()->Stretch();
    return g;
}

Image* Panel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
             Color color) {
    auto* image = Anchored(name, parent, anchor, pos, size)->AddComponent<Image>();
    image->color = color;
    return image;
}

Text* BoldText(GameObject* on, const std::string& text, float fontSize, TextAnchor align) {
    auto* t = on->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->bold = true;
    t->alignment = align;
    t->raycastTarget = false;
    return t;
}

Text* FilledLabel(GameObject* parent, const std::string& text, float fontSize) {
    return BoldText(Stretched("Text", parent->transform()), text, fontSize);
}

Labelled LabelledPanel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                       Color color, const std::string& text, float fontSize) {
    Image* image = Panel(name, parent, anchor, pos, size, color);
    return {image, text.empty() ? nullptr : FilledLabel(image->gameObject(), text, fontSize)};
}

Button* LabelledButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                       Color color, const std::string& text, float fontSize) {
    return LabelledPanel(name, parent, anchor, pos, size, color, text, fontSize)
        .image->gameObject()
        ->AddComponent<Button>();
}

}  // namespace tv::UiBuild
