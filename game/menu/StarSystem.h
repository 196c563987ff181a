#pragma once
// The star spawner of a map: when the map starts it places a few collectable stars at random
// spawn points of the group its play mode uses (three in the normal and night modes, two when
// surfing, seven in the portal mode), none once the map's star count has reached its cap, and
// then removes the spawn points.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

#include <memory>
#include <string>
#include <vector>

class StarSystem : public tv::Component {
public:
    // A map gives at most this many stars over all its loads.
    static constexpr int kMapStarCap = 25;

    struct ModeStars {
        int count = 0;  // stars placed
        int group = 0;  // child of starTransforms whose children are the spawn points
    };
    // What a play mode places; no stars for an unknown mode.
    static ModeStars ForMode(const std::string& mode);

    tv::Ref<tv::GameObject> starTransforms;  // children 0, 1, 2: the spawn-point groups
    tv::Ref<tv::GameObject> stars;           // parent of the created stars
    std::shared_ptr<const tv::Prefab> star;  // the star object to create
    std::vector<int> starOrders;             // spawn points of the chosen group still free
    int starNumber = 0;
    int childOrder = 0;

    void Start() override;
    void VisitFields(tv::FieldVisitor& v) const override;

private:
    void PlaceStars(const tv::Transform& group);
    int placed_ = 0;
};
