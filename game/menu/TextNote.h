#pragma once
// The notification line: one sentence on screen for a few seconds, then a one-second fade.
// Its state is class-level, so there is one line at a time and any component can raise it;
// the line of a newly loaded scene takes the state over when it starts.
// The state and the static entry points live in tv_game_text (game/menu/text), which the car
// shop and the menu both link; the component itself is the menu's.
#include "engine/core/Component.h"
#include "engine/core/ProgramWide.h"
#include "engine/math/Color.h"
#include "game/menu/Language.h"

#include <memory>
#include <string>

namespace tv {
class Text;
}

class TextNote : public tv::Component {
public:
    // Before every other start-up code, so that a scene's first hint finds the line ready.
    static constexpr int kExecutionOrder = -1000;

    static inline tv::ProgramWide<tv::Ref<tv::Text>> textNote;
    static inline tv::ProgramWide<float> durationSec{0};
    static inline tv::ProgramWide<float> maxDurationSec{0};
    static inline tv::ProgramWide<bool> isLook{false};
    static inline tv::ProgramWide<tv::Color> textColor{tv::Color::White()};
    static inline tv::ProgramWide<tv::Color> alphaColor{tv::Color{1, 1, 1, 0}};
    static inline tv::ProgramWide<float> lerpColorT{0};
    static inline tv::ProgramWide<std::shared_ptr<Language>> english;
    static inline tv::ProgramWide<std::shared_ptr<Language>> turkish;
    static inline tv::ProgramWide<std::string> translatedSentence;
    static inline tv::ProgramWide<std::string> sentence;  // the English sentence on the line

    // Shows the English sentence `text`, translated for a Turkish device, fully visible for
    // `seconds` and then fading out over one second. Replaces whatever the line showed.
    static void TextNotification(const std::string& text, float seconds);
    // Sets translatedSentence: the Turkish entry at the position of `sentence` in the English
    // list on a Turkish device, else the sentence itself.
    static void TranslateWords(const std::string& sentence);

    // The line is on screen (showing, on an active object).
    static bool Visible();
    // The opacity of the line as its 8-bit channel holds it.
    static int AlphaByte();

    int ExecutionOrder() const override { return kExecutionOrder; }
    void Start() override;
    void Update() override;
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    static void LoadLanguages();
};
