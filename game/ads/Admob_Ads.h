#pragma once
// The interstitial scheduler on the persistent object "AudioSource", where the race start finds
// it. It sets the SDK up when created and loads an interstitial when it starts.
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace tv {
class AdService;
class GameObject;
}  // namespace tv
struct Settings;

class Admob_Ads : public tv::Component {
public:
    std::string BannerID, InstertitialID;
    bool Testmod = false;
    std::shared_ptr<Settings> settings;  // the resource "Settings" when not set
    tv::AdService* ad = nullptr;

    static constexpr const char* kObjectName = "AudioSource";
    // The one "AudioSource" of the process, surviving scene loads, with its Admob_Ads: made the
    // first time, found afterwards.
    static tv::GameObject* AudioSource();

    void Awake() override;
    void Start() override;
    // The race start's interstitial; unlike the menu buttons it does not look at "NoADS".
    void ShowInterstitial();
};
