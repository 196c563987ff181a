/*
 * Checks editing in a text field: a tap gives it focus, injected text and keys change it when
 * frames run, and Return or a touch elsewhere ends the edit. The fixture logs the value-changed
 * and end-edit callbacks in changes and ends, so tests can tell an edit that ended from one that
 * was dropped.
 */
#include "UiFixture.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

namespace tv::test {
namespace {

class InputFields : public UiTest {
protected:
    InputFields() {
        canvas = MakeCanvas();
        GameObject* g = MakeWidget("Search", canvas, {0, 0}, {400, 60});
        g->AddComponent<Image>();
        field = g->AddComponent<InputField>();
        label = MakeWidget("Text", g, {0, 0}, {380, 50})->AddComponent<Text>();
        placeholder = MakeWidget("Placeholder", g, {0, 0}, {380, 50})->AddComponent<Text>();
        field->textComponent = label;
        field->placeholder = placeholder;
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        Frames();
    }
    static void Type(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event starts zeroed and one byte is held back, so the text stays null-terminated;
        // longer input is cut at the buffer's size.
        std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
        Input::Inject(e);
    }
    // Press and release get a frame each, so callers need no Frames of their own before checking
    // the result.
    void PressKey(const char* name) {
        Input::InjectKey(name, true);
        Frames();
        Input::InjectKey(name, false);
        Frames();
    }
    GameObject* canvas;
    InputField* field;
    Text *label, *placeholder;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFields, ClickFocusesAndTypedTextGoesIn) {
    EXPECT_TRUE(placeholder->enabled());
    Tap({640, 360});
    EXPECT_TRUE(field->isFocused());
    Type("Şarkı");
    Frames();
    Type(" çal");
    Frames();
    EXPECT_EQ(field->text(), "Şarkı çal");
    EXPECT_EQ(label->text, "Şarkı çal");
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"Şarkı", "Şarkı çal"}));
    EXPECT_TRUE(ends.empty());
}

TEST_F(InputFields, BackspaceDeletesOneCharacterAndReturnEndsTheEdit) {
    Tap({640, 360});
    // The ğ takes two bytes in UTF-8, so Backspace must remove both to leave just "a".
    Type("ağ");
    Frames();
    PressKey("Backspace");
    EXPECT_EQ(field->text(), "a");
    PressKey("Return");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"a"}));
}

TEST_F(InputFields, CaretBlinksAfterTheTextWhileFocused) {
    Image* caret = MakeImage("Caret", label->gameObject(), {0, 0}, {2, 30});
    auto* rt = caret->GetComponent<RectTransform>();
    // Anchored and pivoted at the label's left edge, the caret's x is its distance from there and
    // can be compared with the text width.
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    rt->pivot = {0, 0.5f};
    field->caret = caret;
    Frames();
    EXPECT_FALSE(caret->enabled());
    Tap({640, 360});
    Type("Ali");
    int shown = 0;
    for (int i = 0; i < 60; ++i) {
        Frames();
        shown += caret->enabled();
    }
    EXPECT_NEAR(shown, 30, 2);  // on half the time
    EXPECT_NEAR(rt->anchoredPosition.x, label->preferredSize().x, 1e-3f);
    // Keeps the check above from passing with both values at zero.
    EXPECT_GT(rt->anchoredPosition.x, 20);
    PressKey("Return");
    EXPECT_FALSE(caret->enabled());
}

TEST_F(InputFields, CharacterLimitCountsCharactersNotBytes) {
    field->characterLimit = 3;
    // The four letters take two bytes each. Three of them are kept, 6 bytes; a limit of 3 bytes
    // would cut the second letter in half.
    field->SetText("İğüş");
    EXPECT_EQ(field->text(), "İğü");
}

TEST_F(InputFields, TouchElsewhereEndsTheEdit) {
    Tap({640, 360});
    Type("x");
    Frames();
    Tap({50, 50});
    EXPECT_EQ(EventSystem::focused(), nullptr);
    EXPECT_EQ(ends, (std::vector<std::string>{"x"}));
    Type("y");  // no longer typed into
    Frames();
    EXPECT_EQ(field->text(), "x");
}

TEST_F(InputFields, DeactivatingTheFieldDropsTheEditQuietly) {
    Tap({640, 360});
    // No frame runs after this: focus must be gone at once, and onEndEdit must stay silent.
    field->gameObject()->SetActive(false);
    EXPECT_EQ(EventSystem::focused(), nullptr);
    EXPECT_TRUE(ends.empty());
}

}  // namespace
}  // namespace tv::test
