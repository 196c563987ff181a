#pragma once
// The overlay "AdScreen": a canvas drawn above every other and taking every touch, active only
// while an ad card is on screen. A card shows a title, a line of text and an optional icon; a
// video card adds a countdown and a progress bar. Its X ("CloseAd") shows after the first second.
// The ad service decides when a card starts and ends; this only draws it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace tv {

struct AdCard;
enum class AdKind;
class AdService;
class GameObject;
class Image;
class Text;

class AdScreen : public Component {
public:
    // Above every canvas the game builds.
    static constexpr int kSortOrder = 30000;

    // Builds the hidden overlay in the persistent scene.
    static AdScreen* Create(AdService& service);

    void Show(AdKind kind, const AdCard& card, bool testMode);
    // Seconds the card has been on screen: the X and the video's countdown follow them.
    void Tick(double elapsed);
    void Hide();

    void VisitFields(FieldVisitor& v) const override;

private:
    AdService* service_ = nullptr;
    AdKind kind_{};
    Ref<Text> title_, text_, countdown_, testTag_;
    Ref<Image> icon_, progress_;
    Ref<GameObject> close_, video_;
    std::string countdownWords_;
};

}  // namespace tv
