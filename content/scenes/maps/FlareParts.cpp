/*
 * Supplies the shared pieces of a map's lens flares: a canvas, hidden glow images on it, and a
 * component on the main cameras that receives the list of flares.
 */
#include "content/scenes/maps/FlareParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/ambience/LensCamera.h"

namespace maps {

tv::Transform* FlareCanvas(const char* name) {
    tv::GameObject* canvas = tv::GameObject::Create(name);
    canvas->AddComponent<tv::RectTransform>()->Stretch();
    // Below the default order of 0, so canvases left at that order draw over the glows.
    canvas->AddComponent<tv::Canvas>()->sortOrder = -1;
    return canvas->transform();
}

tv::Image* GlowPanel(tv::Transform* canvas, std::shared_ptr<tv::Texture> texture) {
    tv::Image* glow = tv::UiBuild::Panel("Glow", canvas, {0, 0}, {0, 0}, {10, 10}, tv::Color::White());
    glow->sprite.texture = std::move(texture);
    glow->raycastTarget = false;
    glow->gameObject()->SetActive(false);
    return glow;
}

// Call it once, after the cameras exist: each call adds another LensCamera. Passing true includes
// inactive cameras, so one that is switched off at the start is set up too.
void WatchFlares(const std::vector<LensFlare*>& flares) {
    for (tv::Camera* camera : tv::GameObject::FindObjectsOfType<tv::Camera>(true))
        if (camera->CompareTag("MainCamera")) camera->gameObject()->AddComponent<LensCamera>()->lf = flares;
}

}  // namespace maps
