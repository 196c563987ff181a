#pragma once
// The low-poly meshes of one car, built from its layout. Everything is in the car frame except
// the door (in its hinge's frame) and the wheel (about its own centre, axle along x).
#include "content/prefabs/cars/CarLayout.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace tv::cars {

struct CarMeshes {
    std::shared_ptr<Mesh> body;  // the paintable shell: one texture over all of it
    std::shared_ptr<Mesh> glass;
    std::shared_ptr<Mesh> trim;  // bumpers, grille, sills, mirrors, seats: vertex coloured
    std::shared_ptr<Mesh> headlights, taillights;
    std::shared_ptr<Mesh> doorPanel;  // painted like the body, hinge at the origin
    std::shared_ptr<Mesh> doorGlass;
    std::shared_ptr<Mesh> wheel;
};

CarMeshes BuildCarMeshes(const CarLayout& layout);

// Texture coordinates for a painted shell, from where each face looks: the left side fills the
// lower left quarter of the texture, the right side the lower right, the top the upper left,
// the front and the back share the upper right. `over` is the car's box, so that a separate
// panel (the door) lines up with the shell it covers.
void ProjectBodyUvs(Mesh& mesh, const Bounds& over);

}  // namespace tv::cars
