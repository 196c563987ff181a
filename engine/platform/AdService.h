#pragma once
// The ad SDK the game talks to: interstitials and rewarded videos, loaded, asked about and shown,
// with rewarded-video events for listeners. Its ads are the game's own full-screen cards, shown on
// the overlay "AdScreen" (AdScreen.h). While a card is on screen the engine is paused, as a phone
// pauses an app under a full-screen ad; the card's own timers run on real time.
//
// A request loads `loadDelay` seconds of real time after it was made when fill is on, never when
// fill is off. The app switches fill on in a window (0.5 s delay) and leaves it off headless, so
// runs that do not care about ads never meet a card.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/ProgramWide.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tv {

class AdScreen;
class Component;
class Texture;

enum class AdKind { None, Interstitial, Rewarded };

// What a card shows; the game fills it (house ads: a tip, a map, a car, a play mode, a game).
struct AdCard {
    std::string title, text;
    std::shared_ptr<Texture> icon;  // null: none
    // The overlay's own words, in the game's language: the test-mode tag and the video's
    // countdown, whose "{}" stands for the seconds left.
    std::string testTag = "Test ad", countdown = "Reward in {} s";
};

class AdService : public EngineSystem {
public:
    using Listener = std::function<void(const std::string& eventName, const std::string& message)>;
    using ListenerId = unsigned long long;

    // The SDK's name of the rewarded event, and of a video closed before its end.
    static constexpr const char* kRewardedEvent = "onRewarded";
    static constexpr const char* kClosedEvent = "onRewardedVideoClosed";
    // A card can be closed with its X after this long and ends by itself after kCardSeconds.
    static constexpr double kCloseAfterSeconds = 1, kCardSeconds = 5;

    // The shared instance of the current engine, made (with its hidden "AdScreen") on first use.
    static AdService& Instance();

    // Whether requests load, and after how many seconds of real time.
    static void SetFill(bool on) { fill_ = on; }
    static bool fill() { return fill_; }
    static void SetLoadDelay(double seconds) { loadDelay_ = seconds; }

    void SetTestMode(bool on) { testMode_ = on; }
    bool testMode() const { return testMode_; }
    void Initialize(const std::string& bannerId, const std::string& interstitialId);

    void LoadInterstitial();
    bool IsInterstitialLoaded() const;
    // False when none is loaded or a card is already on screen.
    bool ShowInterstitial();

    void LoadRewardedVideo(const std::string& unitId);
    bool IsRewardedVideoLoaded() const;
    bool ShowRewardedVideo();

    // Listeners are called in registration order; one removed, or whose owner is gone, never is.
    ListenerId AddRewardedVideoEventListener(Component& owner, Listener listener);
    void RemoveRewardedVideoEventListener(ListenerId id);

    // The game's cards, asked for at each show; a plain card without one.
    void SetCardSource(std::function<AdCard(AdKind)> source) { cardSource_ = std::move(source); }

    // The card on screen.
    AdKind showing() const { return showing_; }
    // Ends it now, as watched to the end: a rewarded video raises kRewardedEvent.
    void Finish();
    // Closes it early: no reward; a rewarded video raises kClosedEvent.
    void Close();

    // Counts since the app started.
    int interstitialsShown() const { return interstitialsShown_; }
    int rewardedShown() const { return rewardedShown_; }
    int rewardsPaid() const { return rewardsPaid_; }

    AdService();
    ~AdService() override;
    void BeginFrame() override;

private:
    struct Request {
        bool pending = false, loaded = false;
        double readyAt = 0;
        std::string unitId;
        void Ask(const std::string& unit);
        bool Loaded() const;
    };
    struct Entry {
        ListenerId id;
        Ref<Component> owner;
        Listener fn;
    };
    bool Show(AdKind kind, Request& request);
    void End(bool watched);
    void Raise(const std::string& event, const std::string& message);

    static inline ProgramWide<bool> fill_{false};
    static inline ProgramWide<double> loadDelay_{0.0};

    Engine* engine_;
    Ref<AdScreen> screen_;
    bool testMode_ = false;
    std::string bannerId_, interstitialId_;
    Request interstitial_, rewarded_;
    std::vector<Entry> listeners_;
    ListenerId nextListener_ = 1;
    std::function<AdCard(AdKind)> cardSource_;
    AdKind showing_ = AdKind::None;
    double shownAt_ = 0;
    int interstitialsShown_ = 0, rewardedShown_ = 0, rewardsPaid_ = 0;
};

}  // namespace tv
