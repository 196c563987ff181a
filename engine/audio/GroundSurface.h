#pragma once
// What a piece of ground sounds like under wheels and feet. Put on a ground object (or a parent
// of its collider); ground without one is asphalt.
#include "engine/core/Component.h"

#include <array>

namespace tv {

class GameObject;

enum class Surface { Asphalt, Gravel, Grass, Snow };  // gravel also stands for sand
inline constexpr size_t kSurfaceCount = 4;

class GroundSurface : public Component {
public:
    Surface kind = Surface::Asphalt;

    // The kind of the nearest GroundSurface on `ground` or above it; asphalt without one.
    static Surface Of(const GameObject* ground);
    static const char* Name(Surface s);

    void VisitFields(FieldVisitor& v) const override;
};

}  // namespace tv
