#pragma once
// A box on a scene object that carves its footprint out of the navigation mesh while it is enabled
// and active (a parked car). Moving or turning it carves it anew; by default only once it has come
// to rest, so a car being driven does not rebuild the walking surface every frame.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/nav/NavPath.h"

namespace tv {

class NavObstacle : public Component {
public:
    // In the object's own frame (scaled with it).
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};
    // While it moves it carves nothing; it carves where it stands once it has kept still this long
    // (game time). Off: every move carves at once.
    bool carveOnlyStationary = true;
    float carvingTimeToStationary = 0.5f;

    // The upright box around the object's box in the world, turned about the up axis with the object.
    NavBox WorldBox() const;

protected:
    void OnEnable() override;
};

}  // namespace tv
