#pragma once
// The city's buildings: boxes (some with a set-back tower and a roof box) whose walls repeat a
// facade style by the bay and the floor, most with shops on the ground floor, all in one mesh
// under the object "Buildings" (a sub-mesh per style and cell). By day each style has its
// material; at night one ("Buildings_Night") glows with lit windows in the dark.
#include "content/scenes/maps/FacadeTextures.h"
#include "content/scenes/maps/MapMesh.h"
#include "engine/render/Material.h"

#include <array>
#include <memory>

namespace tv {
class GameObject;
}

namespace maps {

class CityBuildings {
public:
    // A building standing on the ground at `base`, `size` metres (x, height, z), walls in `color`.
    void Add(const Vector3& base, const Vector3& size, const Color& color);
    // "Buildings", solid as it is drawn.
    GameObject* Build(bool night);

    // The resource "Buildings_Night".
    static std::shared_ptr<Material> NightMaterial();

private:
    void Block(const Vector3& base, const Vector3& size, const Color& color, int style, bool shops);
    std::array<MapMesh, Facade::kStyles> styles_;
    MapMesh shops_;
};

}  // namespace maps
