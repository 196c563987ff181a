#pragma once
// A box on a scene object that carves its footprint out of the navigation mesh while it is enabled
// and active (a parked car). Moving or turning it carves it anew.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/nav/NavPath.h"

namespace tv {

class NavObstacle : public Component {
public:
    // In the object's own frame (scaled with it).
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    // The upright box around the object's box in the world, turned about the up axis with the object.
    NavBox WorldBox() const;

protected:
    void OnEnable() override;
};

}  // namespace tv
