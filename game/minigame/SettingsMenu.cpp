/*
 * Switches the master volume between 0 and 1, keeping the mark in step, and opens the popup's
 * links.
 */
#include "game/minigame/SettingsMenu.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "game/ads/Settings.h"
#include "game/menu/OpenBrowser.h"
#include "game/minigame/AudioManager.h"
#include "game/minigame/Managers.h"

void SettingsMenu::OnEnable() {
    if (soundCross) soundCross->SetActive(tv::AudioListener::volume() == 0);
}

void SettingsMenu::TurnUpDownSound() {
    const float volume = tv::AudioListener::volume();
    // Exact comparison works here because the switch itself sets just 0 and 1; a volume of 0.5
    // matches neither branch.
    if (volume == 0) {
        if (soundCross) soundCross->SetActive(false);
        tv::AudioListener::SetVolume(1);
        // The click follows the volume change, as it would start in silence at volume 0.
        Managers::Audio()->PlayUIClick();
    } else if (volume == 1) {
        if (soundCross) soundCross->SetActive(true);
        tv::AudioListener::SetVolume(0);
    }
}

void SettingsMenu::OpenFacebookPage() { OpenBrowser::Open(facebookURL); }
void SettingsMenu::OpenTwitterPage() { OpenBrowser::Open(twitterURL); }
void SettingsMenu::OpenContact() { OpenBrowser::Open(contactURL); }
void SettingsMenu::RateAsset() { OpenBrowser::Open(Settings::Load()->OyunURL); }
