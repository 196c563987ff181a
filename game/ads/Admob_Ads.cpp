#include "game/ads/Admob_Ads.h"

#include "engine/core/GameObject.h"
#include "engine/platform/AdService.h"
#include "game/ads/AdFlows.h"
#include "game/ads/Settings.h"

tv::GameObject* Admob_Ads::AudioSource() {
    if (tv::GameObject* g = tv::GameObject::FindAny(kObjectName)) return g;
    tv::GameObject* g = tv::GameObject::Create(kObjectName);
    tv::DontDestroyOnLoad(g);
    g->AddComponent<Admob_Ads>();
    return g;
}

void Admob_Ads::Awake() {
    if (!settings) settings = Settings::Load();
    BannerID = settings->BannerID;
    InstertitialID = settings->InterstitialID;
    ad = &ad_flows::SetUp(Testmod, BannerID, InstertitialID);
}

void Admob_Ads::Start() { ad->LoadInterstitial(); }

void Admob_Ads::ShowInterstitial() { ad_flows::ShowInterstitial(*this); }
