// The line's entry point, apart from the component, so that the car shop can raise it
// without linking the menu.
#include "game/menu/TextNote.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <cmath>

// Loads only what is not held yet, so both Start and TranslateWords can call it.
void TextNote::LoadLanguages() {
    if (!english.get()) english = Language::English();
    if (!turkish.get()) turkish = Language::Turkish();
}

void TextNote::TranslateWords(const std::string& sentence) {
    translatedSentence = sentence;
    if (!Language::DeviceIsTurkish()) return;
    LoadLanguages();
    translatedSentence = Language::Lined(english.get()->TextNotes, turkish.get()->TextNotes, sentence);
}

void TextNote::TextNotification(const std::string& text, float seconds) {
    TranslateWords(text);
    sentence = text;
    maxDurationSec = seconds;
    durationSec = 0;
    // Both clocks restart, so a sentence raised during a fade gets its full time.
    lerpColorT = 0;
    isLook = true;
    if (tv::Text* t = textNote->get()) {
        // The line's object is inactive between notifications, and an inactive object would not
        // show the text.
        t->gameObject()->SetActive(true);
        t->text = translatedSentence.get();
        // The last fade left the text transparent, so the full colour is put back.
        t->color = textColor;
    }
}

bool TextNote::Visible() {
    const tv::Text* t = textNote->get();
    return isLook && t && t->gameObject()->activeInHierarchy();
}

int TextNote::AlphaByte() {
    const tv::Text* t = textNote->get();
    // Rounded, because the fade stores n / 255 and truncating here could give n − 1.
    return t ? static_cast<int>(std::lround(t->color.a * 255.f)) : 0;
}
