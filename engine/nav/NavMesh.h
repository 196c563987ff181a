#pragma once
// A tiled navigation mesh: built once from world triangles, queried for nearest points and paths,
// and carved by box obstacles. Carving is applied by Update(), a few tiles at a time.
#include "engine/math/Math.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavPath.h"

#include <memory>
#include <optional>

namespace tv {

class NavMesh {
public:
    using ObstacleId = unsigned;

    // Null when the geometry holds no usable triangle or the mesh cannot be laid out.
    // `workers` threads share the voxelisation (0: one per hardware thread).
    static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                          int workers = 0);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;

    const NavBuildSettings& settings() const;
    int tileCount() const;     // walkable layers, counted over all tiles
    int polygonCount() const;  // polygons in the mesh as it is now (after carving)

    // The mesh point nearest to `point`, if one lies within `maxDistance`.
    std::optional<NavHit> SamplePosition(const Vector3& point, float maxDistance) const;
    // Corners from near `from` to `to`, or to the reachable point nearest to `to` (Partial).
    NavPath CalculatePath(const Vector3& from, const Vector3& to) const;

    // Carving boxes. The box is widened by the agent radius and reaches an agent height below
    // itself, so an agent keeps clear of it and cannot stand beneath a raised body.
    // 0 when every obstacle slot is taken. Takes effect at a later Update().
    ObstacleId AddObstacle(const NavBox& box);
    void RemoveObstacle(ObstacleId id);
    // Applies pending carving; returns true when polygons changed.
    bool Update();
    // Grows by one whenever polygons change (paths planned before may cross carved areas).
    unsigned version() const;

private:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace tv
