/*
 * Ranks the lamps given to Add by their distance to the focus point each frame and switches only
 * the lights whose state has to change.
 */
#include "content/scenes/maps/NearLamps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

#include <algorithm>

namespace maps {

void NearLamps::Add(tv::Light* lamp) { lamps_.push_back({lamp, lamp->transform()->position()}); }

void NearLamps::LateUpdate() {
    const tv::Camera* camera = tv::Camera::main();
    // Without a main camera the lamps keep their last state.
    if (!camera) return;
    const tv::Transform* view = camera->transform();
    const tv::Vector3 focus = view->position() + view->forward() * kAhead;
    byDistance_.clear();
    for (const Lamp& lamp : lamps_) byDistance_.emplace_back(tv::Distance(lamp.position, focus), lamp.light);
    const auto n = std::min(byDistance_.size(), static_cast<size_t>(kLit));
    // Only membership in the nearest n matters, not their order, so a full sort is not needed.
    // With 25 lamps n is 25 and all of them shine.
    std::nth_element(byDistance_.begin(), byDistance_.begin() + static_cast<long>(n), byDistance_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t k = 0; k < byDistance_.size(); ++k)
        if (byDistance_[k].second->enabled() != (k < n)) byDistance_[k].second->SetEnabled(k < n);
    lit_ = static_cast<int>(n);
}

void NearLamps::VisitFields(tv::FieldVisitor& v) const {
    v.Field("lamps", static_cast<int>(lamps_.size()));
    v.Field("lit", lit_);
}

}  // namespace maps
