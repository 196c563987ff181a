#pragma once
// The street lamps' lights that shine this frame: the kLit nearest to a point kAhead metres in
// front of the main camera; the rest stay off. The renderer weighs every light against every part
// it draws, so hundreds of lamps would cost the frame far more than the few that light the view.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <vector>

namespace tv {
class Light;
}

namespace maps {

class NearLamps : public tv::Component {
public:
    static constexpr int kLit = 40;
    static constexpr float kAhead = 30;

    // `lamp`, a child of this object living as long as it, where it stands now: lamps never move.
    void Add(tv::Light* lamp);

    void LateUpdate() override;
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    struct Lamp {
        tv::Light* light;
        tv::Vector3 position;
    };
    std::vector<Lamp> lamps_;
    std::vector<std::pair<float, tv::Light*>> byDistance_;
    int lit_ = 0;
};

}  // namespace maps
