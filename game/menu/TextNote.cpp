#include "game/menu/TextNote.h"

#include "engine/app/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuScriptConditions.h"
#include "game/profile/ProfileNotice.h"

#include <algorithm>

namespace {

// The automation checks on the line and the browser live with the game; this file is linked
// into every program that shows notifications, so it carries their registration.
const bool registered = [] {
    tv::ScriptRunner::AddExtension(AddMenuScriptConditions);
    return true;
}();

// From the full colour to the faded one on 8-bit channels, as the line stores its colour:
// each byte is a + (b − a) × f, truncated, f the fade time clamped to 0..1 (opacity 255 − 255 × f).
tv::Color Faded(float fadeSeconds) {
    const float f = std::clamp(fadeSeconds, 0.f, 1.f);
    const tv::Color a = TextNote::textColor, b = TextNote::alphaColor;
    auto channel = [f](float from, float to) {
        const float x = from * 255.f, y = to * 255.f;
        return static_cast<float>(static_cast<int>(x + (y - x) * f)) / 255.f;
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

}  // namespace

void TextNote::Start() {
    LoadLanguages();
    textNote = GetComponent<tv::Text>();
    textColor = tv::Color::White();
    alphaColor = tv::Color{1, 1, 1, 0};
    gameObject()->SetActive(false);
    isLook = false;
    durationSec = 0;
    lerpColorT = 0;
    if (const std::string notice = ProfileNotice::Pending(); !notice.empty())
        TextNotification(notice, ProfileNotice::kSeconds);
}

void TextNote::Update() {
    tv::Text* t = textNote->get();
    // Only the line that holds the shared widget runs the clock.
    if (!isLook || !t || t->gameObject() != gameObject()) return;
    const float dt = tv::Time::deltaTime;
    durationSec = durationSec + dt;
    if (durationSec > maxDurationSec) {
        lerpColorT = lerpColorT + dt;
        t->color = Faded(lerpColorT);
    }
    if (durationSec > maxDurationSec + 1.f) {
        gameObject()->SetActive(false);
        durationSec = 0;
        isLook = false;
        ProfileNotice::Shown(sentence);
    }
}

void TextNote::VisitFields(tv::FieldVisitor& v) const {
    v.Field("isLook", isLook.get());
    v.Field("durationSec", durationSec.get());
    v.Field("maxDurationSec", maxDurationSec.get());
    v.Field("lerpColorT", lerpColorT.get());
    v.Field("translatedSentence", translatedSentence.get());
    v.Field("alpha", AlphaByte());
}
