#pragma once
// Fills the fixed labels of a screen that has no translation list of its own (the garage choice,
// the maps' controls and options panel) in the device's language: every text below this object
// whose words are an entry of the English ScreenWords list shows the entry at the same position
// of the device's asset. Texts set later read their words from Say.
#include "engine/core/Component.h"

#include <string>

class LanguageLabels : public tv::Component {
public:
    // The screen words `english` in the device's language; unchanged when they are not listed.
    static std::string Say(const std::string& english);

    void Awake() override;
};
