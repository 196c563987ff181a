/*
 * Builds the ad overlay once and then only refills and toggles it. Create makes the whole tree
 * inactive; Show writes a card's content into it and activates it, Tick moves the close button and
 * countdown along, and Hide deactivates it. The service owns the clock and the decision to end a
 * card, so the close button calls back into the service, which in turn calls Hide.
 */
#include "engine/platform/AdScreen.h"

#include "engine/core/GameObject.h"
#include "engine/platform/AdService.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tv {
namespace {
using namespace UiBuild;

constexpr Color kShade{0.02f, 0.02f, 0.03f, 0.94f}, kCardColor{0.1f, 0.11f, 0.14f, 1};
constexpr Color kAccent{1.f, 0.45f, 0.1f, 1}, kBarBack{0.25f, 0.26f, 0.3f, 1};

const char* KindName(AdKind k) {
    return k == AdKind::Interstitial ? "interstitial" : k == AdKind::Rewarded ? "rewarded" : "";
}
}  // namespace

AdScreen* AdScreen::Create(AdService& service) {
    GameObject* root = GameObject::Create("AdScreen");
    root->AddComponent<RectTransform>()->Stretch();
    root->SetActive(false);  // before the canvas wakes: it joins the screen only while shown
    root->AddComponent<Canvas>()->sortOrder = kSortOrder;
    DontDestroyOnLoad(root);
    // The shade over the whole screen takes every touch, so nothing under the card is pressed.
    root->AddComponent<Image>()->color = kShade;
    auto* screen = root->AddComponent<AdScreen>();
    screen->service_ = &service;

    Image* card = Panel("AdCard", root->transform(), kCentre, {0, 0}, {760, 460}, kCardColor);
    Transform* c = card->transform();
    screen->title_ = BoldText(Anchored("AdTitle", c, kTop, {0, -30}, {700, 60}), "", 40);
    screen->title_->color = kAccent;
    screen->icon_ = Panel("AdIcon", c, kCentre, {0, 50}, {160, 160}, Color::White());
    screen->text_ = BoldText(Anchored("AdText", c, kCentre, {0, 0}, {700, 90}), "", 26);
    screen->testTag_ =
        BoldText(Anchored("AdTest", c, kBottomLeft, {16, 12}, {200, 30}), "", 18, TextAnchor::MiddleLeft);

    GameObject* video = Anchored("AdVideo", c, kBottom, {0, 24}, {700, 70});
    // Neither bar takes touches; they are display only, and the back is added first so that the
    // accent bar is drawn over it.
    Panel("AdProgressBack", video->transform(), kBottom, {0, 0}, {700, 14}, kBarBack)->raycastTarget = false;
    Image* bar = Panel("AdProgress", video->transform(), kBottom, {0, 0}, {700, 14}, kAccent);
    bar->type = Image::Type::Filled;
    bar->raycastTarget = false;
    screen->progress_ = bar;
    screen->countdown_ =
        BoldText(Anchored("AdCountdown", video->transform(), kTop, {0, 0}, {700, 40}), "", 26);
    screen->video_ = video;

    Button* x =
        LabelledButton("CloseAd", root->transform(), kTopRight, {-24, -24}, {72, 72}, kBarBack, "X", 34);
    // The click goes to the service rather than to Hide, so that the engine is also unpaused and a
    // rewarded video raises its closed event. The lambda holds a reference, so the service must
    // outlive the button's use.
    x->onClick.AddListener([&service](Button&) { service.Close(); });
    screen->close_ = x->gameObject();
    return screen;
}

void AdScreen::Show(AdKind kind, const AdCard& card, bool testMode) {
    kind_ = kind;
    title_->text = kind == AdKind::Rewarded && card.title.empty() ? "VIDEO" : card.title;
    text_->text = card.text;
    icon_->sprite.texture = card.icon;
    icon_->gameObject()->SetActive(card.icon != nullptr);
    // Under the icon, or in the middle of the card without one.
    text_->rectTransform()->anchoredPosition = {0, card.icon ? -100.f : 0.f};
    testTag_->text = card.testTag;
    testTag_->gameObject()->SetActive(testMode);
    countdownWords_ = card.countdown;
    video_->SetActive(kind == AdKind::Rewarded);
    // Resets what the last card left behind before the overlay becomes visible: the X is hidden
    // again, and a video starts with a full countdown and an empty bar.
    Tick(0);
    gameObject()->SetActive(true);
}

void AdScreen::Tick(double elapsed) {
    close_->SetActive(elapsed >= AdService::kCloseAfterSeconds);
    // The countdown and bar sit under video_, which Show leaves inactive for an interstitial.
    if (kind_ != AdKind::Rewarded) return;
    const double left = std::max(0.0, AdService::kCardSeconds - elapsed);
    // A copy, because replace edits in place and the template is needed again on the next tick. At
    // 1.2 s of 5, 3.8 s are left and round up to 4, so "Reward in {} s" reads "Reward in 4 s" and
    // the bar is 0.24 full. Words without "{}" get the number appended.
    std::string words = countdownWords_;
    const size_t at = words.find("{}");
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(left)));
    countdown_->text = at == std::string::npos ? words + " " + seconds : words.replace(at, 2, seconds);
    progress_->fillAmount = static_cast<float>(std::clamp(elapsed / AdService::kCardSeconds, 0.0, 1.0));
}

void AdScreen::Hide() {
    kind_ = AdKind::None;
    gameObject()->SetActive(false);
}

void AdScreen::VisitFields(FieldVisitor& v) const {
    // KindName gives an empty string while no card is on screen.
    v.Field("showing", std::string(KindName(service_->showing())));
    v.Field("interstitialsShown", service_->interstitialsShown());
    v.Field("rewardedShown", service_->rewardedShown());
    v.Field("rewardsPaid", service_->rewardsPaid());
}

}  // namespace tv
