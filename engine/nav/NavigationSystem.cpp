/*
 * Keeps one current nav mesh and cuts the boxes of watched obstacles out of it. SurfacesChanged
 * picks the mesh and raises a serial, by which each carving learns that its id is stale. Watch
 * only registers an obstacle; the cutting happens in BeginFrame, which compares every carving with
 * its obstacle's present box. The static queries read the same mesh.
 */
#include "engine/nav/NavigationSystem.h"

#include "engine/core/Time.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavObstacle.h"

#include <algorithm>
#include <cmath>

namespace tv {
namespace {

// A carving box is redrawn when its object has moved or turned by more than this.
constexpr float kRecarveDistance = 0.1f;
constexpr float kRecarveDegrees = 2.f;

bool Moved(const NavBox& a, const NavBox& b) {
    return glm::distance(a.center, b.center) > kRecarveDistance ||
           glm::distance(a.halfExtents, b.halfExtents) > kRecarveDistance ||
           std::abs(DeltaAngle(a.yawDegrees, b.yawDegrees)) > kRecarveDegrees;
}

}  // namespace

NavigationSystem& NavigationSystem::Get() {
    Engine& engine = *Engine::Current();
    if (auto* sys = engine.GetSystem<NavigationSystem>()) return *sys;
    return *engine.AddSystem(std::make_unique<NavigationSystem>());
}

NavigationSystem* NavigationSystem::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<NavigationSystem>() : nullptr;
}

NavMesh* NavigationSystem::mesh() const { return mesh_; }

// Goes through Find, so a query never creates the system.
std::optional<NavHit> NavigationSystem::SamplePosition(const Vector3& point, float maxDistance) {
    NavigationSystem* sys = Find();
    if (!sys || !sys->mesh_) return std::nullopt;
    return sys->mesh_->SamplePosition(point, maxDistance);
}

NavPath NavigationSystem::CalculatePath(const Vector3& from, const Vector3& to) {
    NavigationSystem* sys = Find();
    if (!sys || !sys->mesh_) return {};
    return sys->mesh_->CalculatePath(from, to);
}

void NavigationSystem::SurfacesChanged(NavMeshSurface* surface, bool present) {
    // Erasing before appending keeps a surface from being listed twice, and a rebuilt one moves to
    // the back, where it supplies the mesh.
    std::erase_if(surfaces_, [surface](const Ref<NavMeshSurface>& s) { return !s || s.get() == surface; });
    if (present) surfaces_.emplace_back(surface);
    mesh_ = surfaces_.empty() ? nullptr : surfaces_.back()->navMesh();
    ++surfaceSerial_;
    ++changes_;
}

void NavigationSystem::Watch(NavObstacle& obstacle) {
    for (const Carving& c : carvings_)
        if (c.obstacle.get() == &obstacle) return;
    carvings_.push_back({&obstacle});
}

void NavigationSystem::Carve(Carving& c, NavMesh* mesh) {
    if (c.surfaceSerial != surfaceSerial_) {  // its carve went with the old mesh
        c.surfaceSerial = surfaceSerial_;
        c.id = 0;
    }
    NavObstacle* obstacle = c.obstacle.get();
    if (!obstacle || !obstacle->isActiveAndEnabled() || !mesh) {
        if (c.id && mesh) mesh->RemoveObstacle(c.id);
        c.id = 0;
        return;
    }
    const NavBox box = obstacle->WorldBox();
    // Compares with the box as carved, not last frame's, so slow drift adds up until it passes the
    // threshold.
    if (c.id && !Moved(c.box, box)) return;
    // A box that moved since it last carved carves again once it has kept still.
    if (!c.seen || Moved(*c.seen, box)) {
        // The first sighting leaves `moving` false, so a new obstacle carves at once; later moves
        // may have to wait.
        c.moving = c.seen.has_value();
        c.seen = box;
        c.stillSince = Time::time;
    }
    if (c.id) mesh->RemoveObstacle(c.id);
    c.id = 0;
    if (c.moving && obstacle->carveOnlyStationary &&
        Time::time - c.stillSince < obstacle->carvingTimeToStationary)
        return;
    c.moving = false;
    c.box = box;
    c.id = mesh->AddObstacle(box);
}

void NavigationSystem::BeginFrame() {
    for (Carving& c : carvings_) Carve(c, mesh_);
    // Runs after the loop because Carve must first take a destroyed obstacle's hole out of the
    // mesh, using the id stored here.
    std::erase_if(carvings_, [](const Carving& c) { return !c.obstacle; });
    if (mesh_ && mesh_->Update()) ++changes_;
}

}  // namespace tv
