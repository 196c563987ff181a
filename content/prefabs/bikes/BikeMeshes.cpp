/*
 * Turns one catalogue entry into four vertex-coloured meshes. The bodywork comes from side
 * outlines fixed per style, extruded across the bike and merged, while the pegs, fork, bar and
 * wheel are sized from the entry's own measurements. The body must be finished before the lamps,
 * because the tail lamp is placed by searching the body's vertices. Fork points are worked out in
 * the bike frame and then have the steering pivot subtracted, so the object that carries the fork
 * has to stand at that same pivot.
 */
#include "content/prefabs/bikes/BikeMeshes.h"

#include "engine/render/MeshBuilders.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <vector>

namespace tv::bikes {
namespace {

namespace MB = MeshBuilders;

// Chooses the colour of a panel through Shade; the geometry does not depend on it.
enum class Part { Paint, Seat, Engine, Frame, Chrome, Screen };

// One side outline (z, y) of the bike pushed `width` across it, centred on `x`.
struct Panel {
    Part part;
    float width;
    // In metres in the bike frame, with the first number along the bike (front positive) and the
    // second the height above the ground.
    std::vector<Vector2> outline;
    float x = 0;
};

// The outlines of each style, drawn over the sizes of its catalogue entry.
const std::vector<Panel>& Panels(BikeStyle style) {
    using enum Part;
    // clang-format off
    static const std::vector<Panel> sport{
        {Paint, 0.42f, {{0.62f, 0.50f}, {0.80f, 0.62f}, {0.78f, 0.80f}, {0.62f, 0.96f}, {0.45f, 0.92f},
                        {0.30f, 0.95f}, {0.0f, 0.93f}, {-0.10f, 0.84f}, {-0.05f, 0.55f}, {0.25f, 0.40f}, {0.55f, 0.42f}}},
        {Screen, 0.30f, {{0.70f, 0.86f}, {0.60f, 1.05f}, {0.48f, 0.97f}}},
        {Seat, 0.30f, {{-0.05f, 0.80f}, {-0.35f, 0.82f}, {-0.40f, 0.87f}, {-0.05f, 0.87f}}},
        {Paint, 0.26f, {{-0.10f, 0.78f}, {-0.15f, 0.62f}, {-0.50f, 0.74f}, {-0.70f, 0.92f}, {-0.65f, 0.96f}}},
        {Engine, 0.34f, {{0.35f, 0.25f}, {0.45f, 0.55f}, {0.0f, 0.62f}, {-0.20f, 0.40f}, {-0.05f, 0.22f}}},
        {Frame, 0.28f, {{-0.05f, 0.44f}, {-0.70f, 0.34f}, {-0.70f, 0.28f}, {-0.05f, 0.36f}}},
        {Chrome, 0.09f, {{-0.10f, 0.30f}, {-0.55f, 0.62f}, {-0.60f, 0.56f}, {-0.15f, 0.24f}}, 0.16f},
        {Paint, 0.14f, {{0.85f, 0.62f}, {0.55f, 0.66f}, {0.50f, 0.60f}, {0.80f, 0.56f}}},
    };
    // These sizes are literals and do not follow the catalogue: the swinging arm ends at z -0.725,
    // half of Bike2's 1.45 wheelbase, and at heights 0.29 to 0.35, around its wheel radius of
    // 0.32. A change to either number there needs the same change here.
    static const std::vector<Panel> street{
        {Paint, 0.36f, {{0.42f, 0.80f}, {0.38f, 0.98f}, {0.10f, 1.00f}, {-0.05f, 0.86f}, {0.05f, 0.74f}}},
        {Seat, 0.30f, {{-0.03f, 0.80f}, {-0.05f, 0.86f}, {-0.55f, 0.88f}, {-0.62f, 0.82f}, {-0.50f, 0.76f}}},
        {Paint, 0.16f, {{-0.55f, 0.74f}, {-0.85f, 0.62f}, {-0.88f, 0.56f}, {-0.55f, 0.68f}}},
        {Engine, 0.34f, {{0.35f, 0.30f}, {0.40f, 0.66f}, {0.0f, 0.72f}, {-0.25f, 0.55f}, {-0.15f, 0.26f}}},
        {Frame, 0.20f, {{0.45f, 0.96f}, {0.40f, 1.00f}, {-0.52f, 0.80f}, {-0.50f, 0.74f}}},
        {Frame, 0.28f, {{-0.15f, 0.42f}, {-0.725f, 0.35f}, {-0.725f, 0.29f}, {-0.15f, 0.36f}}},
        {Chrome, 0.10f, {{-0.05f, 0.28f}, {-0.70f, 0.42f}, {-0.72f, 0.36f}, {-0.05f, 0.22f}}, 0.17f},
        {Paint, 0.14f, {{0.90f, 0.60f}, {0.62f, 0.66f}, {0.58f, 0.62f}, {0.85f, 0.55f}}},
    };
    // Tied to Bike3 in the same way: the arm ends at z -0.74 around height 0.36. The front
    // mudguard, the last panel, has its lowest point at 0.76, just over the tyre's top at 2 * 0.36
    // = 0.72. It belongs to the body, so it does not turn with the fork.
    static const std::vector<Panel> dirt{
        {Paint, 0.34f, {{0.45f, 0.85f}, {0.40f, 1.02f}, {0.05f, 0.98f}, {-0.05f, 0.88f}, {0.15f, 0.78f}}},
        {Seat, 0.24f, {{0.10f, 0.92f}, {0.05f, 0.98f}, {-0.60f, 0.98f}, {-0.62f, 0.93f}}},
        {Paint, 0.20f, {{-0.40f, 0.92f}, {-0.40f, 0.84f}, {-0.92f, 0.94f}, {-0.90f, 0.98f}}},
        {Chrome, 0.30f, {{-0.15f, 0.88f}, {-0.45f, 0.90f}, {-0.40f, 0.64f}, {-0.15f, 0.70f}}},
        {Engine, 0.28f, {{0.30f, 0.40f}, {0.32f, 0.70f}, {0.0f, 0.74f}, {-0.15f, 0.55f}, {-0.05f, 0.36f}}},
        {Frame, 0.26f, {{-0.10f, 0.50f}, {-0.74f, 0.39f}, {-0.74f, 0.33f}, {-0.10f, 0.44f}}},
        {Chrome, 0.09f, {{-0.05f, 0.60f}, {-0.75f, 0.86f}, {-0.78f, 0.80f}, {-0.05f, 0.52f}}, 0.16f},
        {Paint, 0.14f, {{0.95f, 0.82f}, {0.55f, 0.88f}, {0.52f, 0.84f}, {0.90f, 0.76f}}},
    };
    // clang-format on
    switch (style) {
        case BikeStyle::Sport:
            return sport;
        case BikeStyle::Street:
            return street;
        case BikeStyle::Dirt:
            break;
    }
    return dirt;
}

// Only Paint takes the bike's own colour; the other parts look the same on every bike.
Color Shade(Part part, const Color& paint) {
    switch (part) {
        case Part::Paint:
            return paint;
        case Part::Seat:
            return {0.07f, 0.07f, 0.07f};
        case Part::Engine:
            return {0.33f, 0.33f, 0.35f};
        case Part::Frame:
            return {0.14f, 0.14f, 0.15f};
        case Part::Chrome:
            return {0.78f, 0.78f, 0.8f};
        case Part::Screen:
            break;
    }
    return {0.12f, 0.15f, 0.2f};
}

Matrix4 At(const Vector3& p) { return glm::translate(Matrix4{1.f}, p); }

// A rod of `radius` from `a` to `b`.
void AddRod(Mesh& into, const Vector3& a, const Vector3& b, float radius, const Color& color) {
    // The ends must differ: a zero length would divide by zero below.
    const Vector3 d = b - a;
    const float length = glm::length(d);
    // The cylinder stands along y about its centre, so it is turned from up to the rod's direction
    // and then moved to the midpoint. The rotation expects unit vectors, hence the division by the
    // length.
    const Matrix4 m = At((a + b) * 0.5f) * glm::mat4_cast(glm::rotation(Vec3::up, d / length));
    MB::Append(into, *MB::Cylinder(radius, length, 8, color), m, 0);
}

}  // namespace

Vector3 BikeMeshes::SteeringHead(const BikeSpec& spec) {
    const BikeShape& s = spec.shape;
    return {0, s.barHeight - 0.04f, s.barZ + 0.12f};
}

// Only x and z fix the turning axis; the height just sets where the fork's origin lies on it.
// Bike1 gives (0, 0.82, 0.70).
Vector3 BikeMeshes::SteeringPivot(const BikeSpec& spec) {
    return {0, SteeringHead(spec).y, spec.shape.wheelbase * 0.5f};
}

BikeMeshes BuildBikeMeshes(const BikeSpec& spec) {
    const BikeShape& s = spec.shape;
    // Bytes to the 0 to 1 range: Bike1's red of 214 becomes about 0.84.
    const Color paint{spec.paint.r / 255.f, spec.paint.g / 255.f, spec.paint.b / 255.f, 1};
    BikeMeshes m;
    m.body = std::make_shared<Mesh>();
    for (const Panel& p : Panels(spec.style)) {
        auto part = MB::Extrude(p.outline, p.width, Shade(p.part, paint));
        // The quarter turn about up takes the outline's first axis to the bike's z and the
        // extrusion to x. The shift is applied after the turn, so p.x moves the panel sideways in
        // the bike frame.
        MB::Append(*m.body, *part, glm::rotate(At({p.x, 0, 0}), glm::radians(-90.f), Vec3::up), 0);
    }
    // Foot pegs.
    AddRod(*m.body, {-0.28f, s.pegHeight, s.pegZ}, {0.28f, s.pegHeight, s.pegZ}, 0.018f,
           Shade(Part::Frame, paint));

    const float front = s.wheelbase * 0.5f;
    m.lamps = std::make_shared<Mesh>();
    const Vector3 head = BikeMeshes::SteeringHead(spec);
    auto lamp = MB::Cylinder(0.085f, 0.06f, 10, Color{1.f, 0.96f, 0.82f});
    // The quarter turn about x lays the cylinder's axis along z, so its flat face looks forward.
    MB::Append(*m.lamps, *lamp,
               glm::rotate(At({0, head.y - 0.12f, head.z + 0.16f}), glm::radians(90.f), Vec3::right), 0);
    // The tail lamp sits on the rearmost point of the bodywork, whatever the style.
    const auto rearmost = std::min_element(m.body->positions.begin(), m.body->positions.end(),
                                           [](const Vector3& a, const Vector3& b) { return a.z < b.z; });
    // The box is 0.03 deep and centred 0.01 behind that point, so it sinks 0.005 into the bodywork
    // and leaves no gap. On Bike2 the point is z -0.88 at height 0.56, which puts the lamp at z
    // -0.89 and height 0.52.
    MB::Append(*m.lamps, *MB::Box({0.12f, 0.05f, 0.03f}, Color{0.85f, 0.05f, 0.05f}),
               At({0, rearmost->y - 0.04f, rearmost->z - 0.01f}), 0);

    // Fork legs from the steering head down to the front axle, and the bar across at the grips.
    m.fork = std::make_shared<Mesh>();
    const Vector3 pivot = BikeMeshes::SteeringPivot(spec);
    // The axle shares the pivot's z, so it lies on the turning axis and stays in place as the fork
    // turns. For Bike1 the top is 0.16 behind the axis and the axle 0.51 below the pivot.
    const Vector3 top = head - pivot, axle = Vector3{0, s.wheelRadius, front} - pivot;
    const Color chrome = Shade(Part::Chrome, paint), dark = Shade(Part::Frame, paint);
    for (float side : {-1.f, 1.f})
        AddRod(*m.fork, top + Vector3{side * 0.09f, 0.04f, 0}, axle + Vector3{side * 0.09f, 0, 0}, 0.028f,
               chrome);
    const Vector3 bar = Vector3{0, s.barHeight, s.barZ} - pivot;
    AddRod(*m.fork, bar + Vector3{-s.barHalfWidth, 0, 0}, bar + Vector3{s.barHalfWidth, 0, 0}, 0.016f, dark);
    // The stem from the head to the bar; the two are 0.04 apart in height and 0.12 along the bike
    // for every entry, so the rod never has zero length.
    AddRod(*m.fork, top, bar, 0.03f, dark);

    m.wheel = std::make_shared<Mesh>();
    // Cylinders are built along y; this lays them along x, the axle.
    const Matrix4 axleOnX = glm::rotate(Matrix4{1.f}, glm::radians(90.f), Vec3::forward);
    MB::Append(*m.wheel, *MB::Cylinder(s.wheelRadius, s.tyreWidth, 16, Color{0.07f, 0.07f, 0.08f}), axleOnX,
               0);
    // Slightly wider than the tyre, so the rim's faces stand 0.005 out on each side instead of
    // lying in the same plane as the tyre's. The hub after it stands out 0.02 for the same reason.
    MB::Append(*m.wheel,
               *MB::Cylinder(s.wheelRadius * 0.72f, s.tyreWidth + 0.01f, 12, Color{0.25f, 0.25f, 0.27f}),
               axleOnX, 0);
    MB::Append(*m.wheel, *MB::Cylinder(s.wheelRadius * 0.2f, s.tyreWidth + 0.04f, 8, chrome), axleOnX, 0);
    return m;
}

}  // namespace tv::bikes
