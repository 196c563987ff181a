#pragma once
// The garage's play-mode picker. The mode is one program-wide string, "Normal", "Portal",
// "Surf" or "Night"; it holds no value before the first garage start and is set back to the
// first listed mode at every garage start.
#include "engine/core/Component.h"
#include "engine/core/ProgramWide.h"
#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace tv {
class Text;
}

class ModeManager : public tv::Component {
public:
    std::vector<std::string> Modes;         // display order
    std::vector<tv::Color> colorTextModes;  // text colour of each mode
    int orderMode = 0;
    tv::Ref<tv::Text> textMode;

    static inline tv::ProgramWide<std::string> usingMode;

    void Start() override;
    // The mode arrows: true steps to the next mode, false to the previous one, wrapping round.
    void ChangeMode(bool isRight);
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    void Show();
};
