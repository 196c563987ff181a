/*
 * Chooses how many stars a map gets from the play mode, places them at random spawn points and
 * then deletes the points. Start copies the mode's count and group into the fields that PlaceStars
 * works from. PlaceStars reads the map's saved star count but does not change it, so the cap test
 * gives the same answer for every star of one load. With 24 stars saved, a normal map still places
 * all three.
 */
#include "game/menu/StarSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/menu/ModeManager.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileKeys.h"

StarSystem::ModeStars StarSystem::ForMode(const std::string& mode) {
    if (mode == "Normal" || mode == "Night") return {3, 0};
    if (mode == "Portal") return {7, 2};
    if (mode == "Surf") return {2, 1};
    return {};
}

void StarSystem::Start() {
    const ModeStars m = ForMode(ModeManager::usingMode);
    starNumber = m.count;
    childOrder = m.group;
    tv::GameObject* holder = starTransforms.get();
    if (!holder || childOrder >= holder->transform()->childCount()) {
        tv::Log::Error("StarSystem: no spawn-point group {}", childOrder);
        return;
    }
    PlaceStars(*holder->transform()->GetChild(childOrder));
    // Only after placing, since PlaceStars reads the positions of the group's children. An unknown
    // mode also gets here, with group 0 and no stars.
    tv::Destroy(holder);
}

void StarSystem::PlaceStars(const tv::Transform& group) {
    starOrders.clear();
    for (int i = 0; i < group.childCount(); ++i) starOrders.push_back(i);
    const std::string key = ProfileKeys::HadStarCount(tv::Engine::Current()->activeScene()->name());
    for (int n = 0; n < starNumber; ++n) {
        const int had = Profile::GetInt(key);
        const auto pick = static_cast<size_t>(tv::Random::Range(0, static_cast<int>(starOrders.size())));
        if (had >= kMapStarCap) continue;  // one more would pass the cap
        if (starOrders.empty()) {
            tv::Log::Error("StarSystem: group {} has fewer spawn points than the {} stars to place",
                           childOrder, starNumber);
            return;
        }
        const int point = starOrders[pick];
        // A used point leaves the list, so no two stars share one: from 0, 1, 2, 3 a pick of 1
        // takes point 1, and a second pick of 1 takes point 2.
        starOrders.erase(starOrders.begin() + static_cast<std::ptrdiff_t>(pick));
        if (!star) {
            tv::Log::Error("StarSystem: no star template");
            return;
        }
        tv::Instantiate(*star, group.GetChild(point)->position(), tv::Quaternion{1, 0, 0, 0},
                        stars ? stars->transform() : nullptr);
        ++placed_;
    }
}

void StarSystem::VisitFields(tv::FieldVisitor& v) const {
    v.Field("starNumber", starNumber);
    v.Field("childOrder", childOrder);
    v.Field("placed", placed_);
}
