#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <cmath>

namespace tv {

void InputField::SetText(const std::string& s) {
    std::string cut =
        characterLimit > 0 ? std::string(FirstCodePoints(s, static_cast<size_t>(characterLimit))) : s;
    if (cut == text_) return;
    text_ = std::move(cut);
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::Show() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

bool InputField::isFocused() const { return EventSystem::focused() == this; }

void InputField::EndEdit() {
    if (isFocused()) {
        EventSystem::Focus(nullptr);  // calls back here once it has let go
        return;
    }
    onEndEdit.Invoke(text_);
}

void InputField::ShowCaret() {
    Graphic* c = caret.get();
    if (!c) return;
    // Half a second on, half off, on real time so a stopped game still shows it.
    const bool on = isFocused() && std::fmod(static_cast<double>(Time::unscaledTime), 1.0) < 0.5;
    c->SetEnabled(on);
    auto* rt = c->GetComponent<RectTransform>();
    if (on && rt && textComponent) rt->anchoredPosition.x = textComponent->preferredSize().x;
}

void InputField::Start() {
    Show();
    ShowCaret();
}

void InputField::Update() {
    if (isFocused()) {
        std::string s = text_;
        if (Input::GetKeyDown("Backspace")) s = DropLastCodePoint(s);
        s += Input::inputString();
        SetText(s);
        if (Input::GetKeyDown("Return") || Input::GetKeyDown("Keypad Enter")) EndEdit();
    }
    ShowCaret();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // A field that goes away (or its scene) drops the edit quietly: its handlers may refer to
    // objects going with it.
    if (isFocused()) EventSystem::Focus(nullptr, false);
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) EventSystem::Focus(this);
}

void InputField::VisitFields(FieldVisitor& v) const {
    Selectable::VisitFields(v);
    v.Field("text", text_);
}

}  // namespace tv
