#pragma once
// A one-line text entry. A click focuses it (and turns the platform's text input on); typed text
// goes in up to the character limit, Backspace deletes, Return or a touch elsewhere ends the edit.
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace tv {

class Graphic;
class Text;

class InputField : public Selectable {
public:
    Ref<Text> textComponent;   // shows the text
    Ref<Graphic> placeholder;  // shown while the text is empty
    // Blinks after the last character while focused; a widget anchored to the left of the
    // text's rect (for left-aligned text on one line).
    Ref<Graphic> caret;
    int characterLimit = 0;  // in characters; 0: none
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the limit; the change handlers run when it changed.
    void SetText(const std::string& s);
    bool isFocused() const;
    // Leaves editing and runs the end-edit handlers (called by the event system).
    void EndEdit();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEvent&) override;
    void VisitFields(FieldVisitor& v) const override;

private:
    void Show();
    void ShowCaret();
    std::string text_;
};

}  // namespace tv
