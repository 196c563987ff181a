#pragma once
// The city's buildings: boxes (some with a set-back tower and a roof box) whose walls repeat a
// window texture by the metre, all in one mesh under the object "Buildings". The day material
// shows dark glass; the night one ("Buildings_Night") glows with lit windows in the dark.
#include "content/scenes/maps/MapMesh.h"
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
    // "Buildings": drawn with `material`, solid as it is drawn.
    GameObject* Build(std::shared_ptr<Material> material);

    static std::shared_ptr<Material> DayMaterial();
    // The resource "Buildings_Night".
    static std::shared_ptr<Material> NightMaterial();

private:
    void Block(const Vector3& base, const Vector3& size, const Color& color);
    MapMesh mesh_;
};

}  // namespace maps
