/*
 * Runs ad requests and the one card that may be on screen. Ask stamps a request with the time it
 * becomes ready, Show uses it up, pauses the engine and opens the overlay, and BeginFrame ticks
 * the card until its time is over. Every ending goes through End, which hides the card, resumes
 * the engine and, for a rewarded video, tells the listeners. Timing uses unscaled time, as the
 * engine is paused meanwhile.
 */
#include "engine/platform/AdService.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AdScreen.h"

#include <algorithm>
#include <cassert>

namespace tv {

AdService& AdService::Instance() {
    Engine* engine = Engine::Current();
    assert(engine && "the ad service lives in an engine");
    if (auto* s = engine->GetSystem<AdService>()) return *s;
    return *engine->AddSystem(std::make_unique<AdService>());
}

AdService::AdService() : engine_(Engine::Current()) { screen_ = AdScreen::Create(*this); }

AdService::~AdService() = default;

void AdService::Initialize(const std::string& bannerId, const std::string& interstitialId) {
    bannerId_ = bannerId;
    interstitialId_ = interstitialId;
    Log::Info("Ads initialised (banner '{}', interstitial '{}'{})", bannerId, interstitialId,
              testMode_ ? ", test mode" : "");
}

void AdService::Request::Ask(const std::string& unit) {
    unitId = unit;
    if (loaded) return;
    pending = fill_;
    // Asking again while a request is pending restarts its delay: with 0.5 s, asks at 10.0 and
    // 10.3 are ready at 10.8.
    readyAt = Time::unscaledTime + loadDelay_;
}

bool AdService::Request::Loaded() const {
    // Readiness is worked out from the clock on each call. The tolerance keeps rounding in the sum
    // from costing an extra frame.
    return loaded || (pending && fill_ && Time::unscaledTime >= readyAt - 1e-9);
}

void AdService::LoadInterstitial() { interstitial_.Ask(interstitialId_); }
bool AdService::IsInterstitialLoaded() const { return interstitial_.Loaded(); }
bool AdService::ShowInterstitial() { return Show(AdKind::Interstitial, interstitial_); }

void AdService::LoadRewardedVideo(const std::string& unitId) { rewarded_.Ask(unitId); }
bool AdService::IsRewardedVideoLoaded() const { return rewarded_.Loaded(); }
bool AdService::ShowRewardedVideo() { return Show(AdKind::Rewarded, rewarded_); }

bool AdService::Show(AdKind kind, Request& request) {
    if (showing_ != AdKind::None || !request.Loaded()) return false;
    // A request pays for one showing; the next needs a new load call.
    request = {};
    showing_ = kind;
    shownAt_ = Time::unscaledTime;
    ++(kind == AdKind::Interstitial ? interstitialsShown_ : rewardedShown_);
    AdCard card = cardSource_ ? cardSource_(kind) : AdCard{};
    if (screen_) screen_->Show(kind, card, testMode_);
    engine_->SetPaused(true);
    Log::Info("Ad shown: {}", kind == AdKind::Interstitial ? "interstitial" : "rewarded video");
    return true;
}

void AdService::BeginFrame() {
    // Turning fill off drops waiting requests for good; turning it on again does not revive them.
    if (!fill_) interstitial_.pending = rewarded_.pending = false;
    if (showing_ == AdKind::None) return;
    const double elapsed = Time::unscaledTime - shownAt_;
    if (elapsed >= kCardSeconds - 1e-9) return Finish();
    if (screen_) screen_->Tick(elapsed);
}

void AdService::Finish() { End(true); }
void AdService::Close() { End(false); }

void AdService::End(bool watched) {
    if (showing_ == AdKind::None) return;
    const AdKind kind = showing_;
    // Cleared before anything else, so a second End does nothing. Listeners are raised last, with
    // the card hidden and the engine running, so one of them may show the next ad.
    showing_ = AdKind::None;
    if (screen_) screen_->Hide();
    engine_->SetPaused(false);
    if (kind != AdKind::Rewarded) return;
    if (watched) {
        ++rewardsPaid_;
        Raise(kRewardedEvent, "rewarded video watched");
    } else {
        Raise(kClosedEvent, "rewarded video closed early");
    }
}

AdService::ListenerId AdService::AddRewardedVideoEventListener(Component& owner, Listener listener) {
    // Ids only count up, so the id of a removed listener does not come to mean a later one.
    listeners_.push_back({nextListener_, Ref<Component>(&owner), std::move(listener)});
    return nextListener_++;
}

void AdService::RemoveRewardedVideoEventListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void AdService::Raise(const std::string& event, const std::string& message) {
    std::erase_if(listeners_, [](const Entry& e) { return !e.owner; });
    // A listener may add or remove listeners: call those registered now, if still registered.
    std::vector<ListenerId> ids;
    for (const Entry& e : listeners_) ids.push_back(e.id);
    for (ListenerId id : ids) {
        auto it =
            std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == listeners_.end() || !it->owner) continue;
        // Called through a copy, since a listener that removes itself or adds another can destroy
        // or move the stored entry while it runs.
        Listener fn = it->fn;
        fn(event, message);
    }
}

}  // namespace tv
