#pragma once
// The scene's navigation: which surface's mesh agents walk on, the carving of enabled obstacles
// (applied at the start of every frame), and the mesh queries.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMesh.h"

#include <optional>
#include <vector>

namespace tv {

class NavMeshSurface;
class NavObstacle;

class NavigationSystem : public EngineSystem {
public:
    // The current engine's system, made on first use.
    static NavigationSystem& Get();
    // The current engine's system, or null when nothing has used navigation yet.
    static NavigationSystem* Find();

    // The mesh of the latest built surface that is active and enabled; null when there is none.
    NavMesh* mesh() const;
    // Grows whenever the walkable polygons change: a surface (re)built or switched, or carving.
    unsigned long long changeCount() const { return changes_; }

    // Queries on the current mesh; nothing found (or Invalid) when there is none.
    static std::optional<NavHit> SamplePosition(const Vector3& point, float maxDistance);
    static NavPath CalculatePath(const Vector3& from, const Vector3& to);

    void BeginFrame() override;

private:
    friend class NavMeshSurface;
    friend class NavObstacle;
    struct Carving {
        Ref<NavObstacle> obstacle;
        unsigned long long surfaceSerial = 0;  // the mesh `id` belongs to
        NavMesh::ObstacleId id = 0;
        NavBox box;  // as carved
        // Where it was last seen to move to, and since when (game time) it has stayed there.
        std::optional<NavBox> seen;
        double stillSince = 0;
        bool moving = false;  // moved since it last carved
    };
    // A surface was built, enabled, disabled or destroyed.
    void SurfacesChanged(NavMeshSurface* surface, bool present);
    void Watch(NavObstacle& obstacle);
    void Carve(Carving& c, NavMesh* mesh);

    std::vector<Ref<NavMeshSurface>> surfaces_;  // in build order
    NavMesh* mesh_ = nullptr;
    unsigned long long surfaceSerial_ = 0;
    unsigned long long changes_ = 0;
    std::vector<Carving> carvings_;
};

}  // namespace tv
