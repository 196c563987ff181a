/*
 * Finds or creates the persistent object that carries the interstitial scheduler, and connects
 * that scheduler to the ad service. Awake must run before Start or ShowInterstitial, because it
 * sets `ad` and installs the unit ids.
 */
#include "game/ads/Admob_Ads.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/AdService.h"
#include "game/ads/AdFlows.h"
#include "game/ads/Settings.h"

tv::GameObject* Admob_Ads::AudioSource() {
    // The object may already be there, made by the background music; it gets its scheduler here.
    tv::GameObject* g = nullptr;
    // Only root objects of the persistent scene are searched, and the first with the name wins.
    if (const tv::Scene* kept = tv::Engine::Current()->persistentScene())
        for (int i = 0; i < kept->rootCount() && !g; ++i)
            if (kept->GetRoot(i)->name == kObjectName) g = kept->GetRoot(i);
    if (!g) {
        g = tv::GameObject::Create(kObjectName);
        tv::DontDestroyOnLoad(g);
    }
    if (!g->GetComponent<Admob_Ads>()) g->AddComponent<Admob_Ads>();
    return g;
}

void Admob_Ads::Awake() {
    // Settings assigned beforehand are kept; the resource is loaded only when there are none.
    if (!settings) settings = Settings::Load();
    BannerID = settings->BannerID;
    InstertitialID = settings->InterstitialID;
    ad = &ad_flows::SetUp(Testmod, BannerID, InstertitialID);
}

void Admob_Ads::Start() { ad->LoadInterstitial(); }

void Admob_Ads::ShowInterstitial() { ad_flows::ShowInterstitial(*this); }
