/*
 * Enabled lights are on the render system's list, which Sun searches in order for the first
 * directional one.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace tv {

Vector3 Light::towardLight() const { return -transform()->forward(); }

Light* Light::Sun() {
    const RenderSystem* system = RenderSystem::Find();
    if (!system) return nullptr;
    for (Light* l : system->lights())
        if (l->type == LightType::Directional) return l;
    return nullptr;
}

void Light::OnEnable() { RenderSystem::Get().Add(*this); }
void Light::OnDisable() {
    // Without a render system there is no list to leave.
    if (RenderSystem* s = RenderSystem::Find()) s->Remove(*this);
}

}  // namespace tv
