/*
 * Translates by list position from English to Turkish ScreenWords; on a device that is not Turkish
 * the text comes back unchanged.
 */
#include "game/menu/LanguageLabels.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/menu/Language.h"

std::string LanguageLabels::Say(const std::string& english) {
    if (!Language::DeviceIsTurkish()) return english;
    return Language::Lined(Language::English()->ScreenWords, Language::Turkish()->ScreenWords, english);
}

void LanguageLabels::Awake() {
    for (tv::Text* t : gameObject()->GetComponentsInChildren<tv::Text>(true)) t->text = Say(t->text);
}
