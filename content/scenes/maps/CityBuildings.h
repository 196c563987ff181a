#pragma once
// The city's buildings: boxes (some with a set-back tower and a roof box) whose walls repeat a
// facade style by the bay and the floor, most with shops on the ground floor, all in one mesh
// under the object "Buildings" (a sub-mesh per cell), drawn by one material: by day from the
// day's facades, at night ("Buildings_Night") from the night's, lit windows in dark walls.
#include "content/scenes/maps/FacadeTextures.h"
#include "content/scenes/maps/MapMesh.h"
#include "content/scenes/maps/MapNoise.h"
#include "engine/render/Material.h"

#include <memory>

namespace tv {
class GameObject;
}

namespace maps {

class CityBuildings {
public:
    // A building standing on the ground at `base`, `size` metres (x, height, z), walls in `color`.
    void Add(const Vector3& base, const Vector3& size, const Color& color);
    // "Buildings", solid as it is drawn, by day or at `night`.
    GameObject* Build(bool night);

    // The resource "Buildings_Night".
    static std::shared_ptr<Material> NightMaterial();

private:
    void Block(const Vector3& base, const Vector3& size, const Color& color, int style, bool shops);
    MapMesh walls_;
    MapRandom random_{4};
};

}  // namespace maps
