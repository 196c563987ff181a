#pragma once
// A car's headlights: two spot lights at the front lamps, dipped a little, lighting a pool on
// the road ahead with a soft-edged cone. They come on when the map is dark (its sun dim or
// missing), as in the night city; by day they stay off.
#include "engine/core/Component.h"

namespace tv::cars {

class Headlights : public Component {
public:
    static constexpr float kRange = 30, kConeDegrees = 50, kDip = 7, kIntensity = 2.4f;

    void Start() override;
    bool on() const { return on_; }
    void VisitFields(FieldVisitor& v) const override;

    // A map too dark to drive without lights.
    static bool Dark();

private:
    bool on_ = false;
};

}  // namespace tv::cars
