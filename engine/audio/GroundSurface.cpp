/*
 * Finds the kind of ground an object is by searching it and its parents, and names that kind for
 * field visitors.
 */
#include "engine/audio/GroundSurface.h"

#include "engine/core/GameObject.h"

namespace tv {

Surface GroundSurface::Of(const GameObject* ground) {
    const GroundSurface* s = ground ? ground->GetComponentInParent<GroundSurface>() : nullptr;
    return s ? s->kind : Surface::Asphalt;
}

const char* GroundSurface::Name(Surface s) {
    // Indexed by the enum's value, so the order must match Surface.
    static constexpr std::array<const char*, kSurfaceCount> kNames{"Asphalt", "Gravel", "Grass", "Snow"};
    return kNames[static_cast<size_t>(s)];
}

void GroundSurface::VisitFields(FieldVisitor& v) const { v.Field("surface", std::string(Name(kind))); }

}  // namespace tv
