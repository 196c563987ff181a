#pragma once
// The settings popup: the sound switch with its "muted" mark, and four links opened in the
// device's browser (three set in the scene; the rate link is the game's store page).
#include "engine/core/Component.h"

#include <string>

class SettingsMenu : public tv::Component {
public:
    tv::Ref<tv::GameObject> soundCross;
    std::string facebookURL, twitterURL, contactURL;

    // The mark tells the truth whenever the popup opens.
    void OnEnable() override;

    // Master volume exactly 0: unmute (and click); exactly 1: mute; any other: nothing.
    void TurnUpDownSound();
    void OpenFacebookPage();
    void OpenTwitterPage();
    void OpenContact();
    void RateAsset();
};
