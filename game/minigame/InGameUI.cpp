/*
 * Writes the current score into its text and slides that text between the two heights.
 */
#include "game/minigame/InGameUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "game/minigame/Managers.h"
#include "game/minigame/ScoreManager.h"

#include <string>

void InGameUI::UpdateScoreUI() {
    if (score && Managers::Score()) score->text = std::to_string(Managers::Score()->currentScore);
}

void InGameUI::InGameUIStartAnimation() { SlideScore(kShownY, 1.f); }
void InGameUI::InGameUIEndAnimation() { SlideScore(kHiddenY, 0.2f); }

void InGameUI::SlideScore(float y, float seconds) {
    if (!score) return;
    auto* rect = score->GetComponent<tv::RectTransform>();
    // A slide still under way is stopped first; otherwise a quick restart would leave two tweens
    // pulling the text opposite ways.
    tv::Tween::Kill(score->gameObject());
    tv::Tween::AnchorPos(rect, {rect->anchoredPosition.x, y}, seconds);
}
