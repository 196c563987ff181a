#pragma once
// Static props merged by kind: every tree of a map is one drawn mesh and one collision mesh,
// so a forest costs a couple of draws and one static body, not a thousand objects.
#include "content/scenes/maps/MapMesh.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>

namespace tv {
class GameObject;
}

namespace maps {

class PropBatch {
public:
    PropBatch(std::string name, std::shared_ptr<Material> material);

    MapMesh draw;   // what is seen
    MapMesh solid;  // what is hit (simpler shapes); empty for props one drives through
    // Off for flat things on the ground (pavements): their shadow would fill the sun's whole
    // shadow map for nothing one sees.
    bool castShadows = true;
    float cellSize = MapMesh::kCellSize;  // it is drawn in cells this wide

    // A unit box (1 m cube centred on the origin) placed by `placement`, drawn and solid.
    void Box(const Matrix4& placement, const Color& color, bool isSolid = true);
    // The object named after the batch, with a "<name>Collider" child when anything is solid.
    GameObject* Build();

private:
    std::string name_;
    std::shared_ptr<Material> material_;
};

// Shapes shared by the maps; `base` is the foot of the prop on the ground.
void AddPine(PropBatch& batch, const Vector3& base, float height, const Color& needles, bool snowy);
void AddBroadleaf(PropBatch& batch, const Vector3& base, float height, const Color& leaves);
void AddPalm(PropBatch& batch, const Vector3& base, float height);
void AddCactus(PropBatch& batch, const Vector3& base, float height);
// A low bush one walks and drives through.
void AddShrub(PropBatch& batch, const Vector3& base, float size, const Color& color);
// A rough boulder `size` across, turned by `yaw` degrees.
void AddRock(PropBatch& batch, const Vector3& base, float size, float yaw, const Color& color);

Matrix4 Place(const Vector3& position, float yawDegrees, const Vector3& scale);

}  // namespace maps
