#include "engine/render/Light.h"

#include "engine/core/GameObject.h"

namespace tv {

Vector3 Light::towardLight() const { return -transform()->forward(); }

Light* Light::Sun() {
    for (Light* l : GameObject::FindObjectsOfType<Light>())
        if (l->enabled() && l->type == LightType::Directional) return l;
    return nullptr;
}

}  // namespace tv
