/*
 * Steps through the listed modes and shares the chosen one program-wide. Start and ChangeMode
 * settle orderMode, then Show publishes that entry and refreshes the label. Show indexes Modes
 * unchecked, so both callers turn back on an empty list.
 */
#include "game/menu/ModeManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/menu/LanguageLabels.h"

void ModeManager::Start() {
    orderMode = 0;
    if (Modes.empty()) {
        tv::Log::Error("The mode picker on {} lists no modes", name());
        return;
    }
    Show();
}

void ModeManager::ChangeMode(bool isRight) {
    if (Modes.empty()) return;
    const int last = static_cast<int>(Modes.size()) - 1;
    // With four modes, 3 + 1 = 4 passes last and becomes 0, and 0 - 1 becomes 3.
    orderMode += isRight ? 1 : -1;
    if (orderMode < 0) orderMode = last;
    if (orderMode > last) orderMode = 0;
    Show();
}

void ModeManager::Show() {
    const auto i = static_cast<size_t>(orderMode);
    usingMode = Modes[i];
    if (tv::Text* t = textMode.get()) {
        t->text = LanguageLabels::Say(Modes[i]);
        if (i < colorTextModes.size()) t->color = colorTextModes[i];
    }
}

void ModeManager::VisitFields(tv::FieldVisitor& v) const {
    v.Field("orderMode", orderMode);
    v.Field("usingMode", usingMode.get());
}
