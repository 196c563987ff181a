/*
 * Sets eight birds on the ground round a point, each with a closed spline of its own to fly.
 * FlightPath gives points relative to the perch, and AddBirds moves the path object there. One
 * seeded random stream supplies every choice, so an added or reordered draw changes all the birds
 * after it.
 */
#include "content/scenes/maps/Birds.h"

#include "content/prefabs/birds/BirdPrefab.h"
#include "content/scenes/maps/MapNoise.h"
#include "engine/core/GameObject.h"
#include "game/ambience/BezierSpline.h"
#include "game/ambience/BirdsAnims.h"
#include "game/ambience/SplineWalker.h"

#include <cmath>
#include <string>

namespace maps {
namespace {

constexpr int kFlock = 8;

// A closed path from the perch (the spline's origin) up to two turning points in the air and
// back down onto the perch; the joints are smooth (mirrored handles).
std::vector<Vector3> FlightPath(MapRandom& r) {
    // The second turning point lies 1.6 to 2.6 radians, about 92 to 149 degrees, round from the
    // first. The two are thus at least 20 m apart, and the direction between them can be
    // normalised.
    const float a = r.Range(0.f, 6.2832f), turn = r.Range(1.6f, 2.6f);
    const float reach = r.Range(14.f, 28.f);
    const Vector3 first{reach * std::cos(a), r.Range(8.f, 14.f), reach * std::sin(a)};
    const Vector3 second{reach * std::cos(a + turn), r.Range(10.f, 18.f), reach * std::sin(a + turn)};
    const Vector3 across = Normalized(second - first) * r.Range(6.f, 10.f);
    const Vector3 out = Normalized(Vector3{first.x, 0, first.z}) * 3.f;
    const Vector3 in = Normalized(Vector3{second.x, 0, second.z}) * 3.f;
    // Ten points make three cubic curves: 0, 3, 6 and 9 lie on the path and the others are
    // handles. Hence the four modes set in AddBirds.
    return {
        Vec3::zero, Vector3{0, 4, 0} + out, first - across,        first,     first + across, second - across,
        second,     second + across,        Vector3{0, 5, 0} + in, Vec3::zero};
}

}  // namespace

void AddBirds(const MapWorld& w, const Vector2& center, float radius, uint32_t seed) {
    MapRandom r(seed);
    GameObject* flock = GameObject::Create("Birds");
    for (int i = 0; i < kFlock; ++i) {
        // Each bird has a 45 degree slot and, for Next() from 0 to 1, strays at most 27 degrees
        // into it, so neighbours stay at least 18 degrees apart.
        const float a = 6.2832f * (static_cast<float>(i) + r.Next() * 0.6f) / kFlock;
        const float d = radius * r.Range(0.6f, 1.2f);
        const Vector3 perch = w.Ground(center + Vector2{std::cos(a), std::sin(a)} * d);
        const std::string name = "Bird (" + std::to_string(i) + ")";

        GameObject* path = GameObject::Create(name + " Path", flock->transform());
        path->transform()->SetPosition(perch);
        auto* spline = path->AddComponent<BezierSpline>();
        spline->points = FlightPath(r);
        spline->modes.assign(4, BezierControlPointMode::Mirrored);
        spline->loop = true;

        // The flock's object stays at the origin, so the walker's local position is the world one.
        GameObject* bird = Instantiate(BirdPrefab(), flock->transform());
        bird->name = name;
        bird->transform()->SetPosition(perch);
        bird->transform()->SetEulerAngles({0, r.Range(0.f, 360.f), 0});
        auto* walker = bird->AddComponent<SplineWalker>();
        walker->spline = spline;
        walker->duration = r.Range(10.f, 16.f);
        walker->lookForward = true;
        walker->mode = SplineWalkerMode::Loop;
        // Stopped and disabled, the walker leaves the bird on its perch at first.
        walker->isStop = true;
        walker->SetEnabled(false);
        auto* anims = bird->AddComponent<BirdsAnims>();
        anims->againFlyingTime = r.Range(3.f, 12.f);
    }
}

}  // namespace maps
