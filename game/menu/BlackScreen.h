#pragma once
// The black loading screen. Activating its object starts it: a forward screen fades to black
// over 1 s, holds for another second and loads SceneName; a reverse screen (shown after a load)
// stays black for 0.5 s, fades out over 1 s and removes itself 7.5 s after it started.
#include "engine/core/Component.h"
#include "engine/core/ProgramWide.h"

#include <string>

namespace tv {
class Image;
}

class BlackScreen : public tv::Component {
public:
    static constexpr float kLoadAt = 2.f, kRemoveAt = -6.f;

    tv::Ref<tv::Image> Black;  // the full-screen image on this object when not set
    bool reverse = false;
    // The scene a forward screen loads.
    static inline tv::ProgramWide<std::string> SceneName;

    float clock() const { return clock_; }

    void Start() override;
    void Update() override;
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    float clock_ = 0;
    bool loadAsked_ = false;
};
