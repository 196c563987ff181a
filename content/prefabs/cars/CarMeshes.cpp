/*
 * Builds a car's meshes from extruded side outlines, boxes and cylinders, placed in the car frame
 * by a finished CarLayout. The builders append many small parts into one mesh per drawn piece and
 * keep the part colours in the vertices. The body comes first, because the door panel borrows its
 * bounds to share one texture mapping. The door's meshes are then shifted to put the hinge at
 * their origin, and the wheel is built around its own centre, so that their objects can turn them
 * in place.
 */
#include "content/prefabs/cars/CarMeshes.h"

#include "engine/render/MeshBuilders.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace tv::cars {
namespace {

namespace MB = MeshBuilders;

const Color kRubber{0.07f, 0.07f, 0.08f};
const Color kBlackTrim{0.1f, 0.1f, 0.11f};
const Color kGreyTrim{0.22f, 0.22f, 0.24f};
const Color kRim{0.75f, 0.76f, 0.78f};
const Color kCabin{0.16f, 0.15f, 0.15f};
const Color kHeadlamp{1.f, 0.96f, 0.82f};
const Color kTaillamp{0.85f, 0.05f, 0.05f};

Matrix4 At(const Vector3& p) { return glm::translate(Matrix4{1.f}, p); }

// A side outline (z, y) pushed across the car, `width` wide, centred on `x`.
void AddSide(Mesh& into, const std::vector<Vector2>& outline, float width, float x = 0,
             const Color& color = Color::White()) {
    auto part = MB::Extrude(outline, width, color);
    // Turn the outline's x onto the car's z; the push direction lands on x.
    const Matrix4 m = glm::rotate(At({x, 0, 0}), glm::radians(-90.f), Vec3::up);
    // The turn applies before the shift, so x is still measured across the car.
    MB::Append(into, *part, m, 0);
}

void AddBox(Mesh& into, const Vector3& centre, const Vector3& size, const Color& color) {
    MB::Append(into, *MB::Box(size, color), At(centre), 0);
}

// A bar of the glasshouse frame from `a` to `b` in the side view, `thickness` along z.
void AddPillar(Mesh& into, Vector2 a, Vector2 b, float thickness, float x) {
    // The thickness is taken along z, not square to the bar, so a slanted pillar looks thinner
    // than an upright one. Pass the lower end as `a`: the outline then runs the same way round as
    // the others here.
    const float h = thickness * 0.5f;
    AddSide(into, {{a.x - h, a.y}, {a.x + h, a.y}, {b.x + h, b.y}, {b.x - h, b.y}}, 0.03f, x);
}

// A convex outline (z, y) cut to zMin..zMax.
std::vector<Vector2> ClipToSpan(const std::vector<Vector2>& poly, float zMin, float zMax) {
    // Keeps the part of the outline on one side of `bound`: ahead of it with sign 1, behind it
    // with sign -1. Where an edge crosses, the cut point is added. From z = 2 to z = 0 with bound
    // 0.5, da is 1.5 and db is -0.5, so the cut lies 0.75 of the way along, at z = 0.5. The
    // divisor can't be zero, as the two signs differ.
    auto clip = [](const std::vector<Vector2>& in, float bound, float sign) {
        std::vector<Vector2> out;
        for (size_t i = 0; i < in.size(); ++i) {
            const Vector2 a = in[i], b = in[(i + 1) % in.size()];
            const float da = sign * (a.x - bound), db = sign * (b.x - bound);
            if (da >= 0) out.push_back(a);
            if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
        }
        return out;
    };
    return clip(clip(poly, zMin, 1.f), zMax, -1.f);
}

// The gaps at a door's front and rear edges and its handle, on the side at `x`.
void AddDoorLines(Mesh& into, const CarLayout& l, float x) {
    const CarShape& s = *l.shape;
    // The same bottom and top as the driver's door panel in BuildCarMeshes; change them together
    // or the gaps no longer match the door's edges.
    const float bottom = s.clearance + 0.07f, top = s.beltHeight - 0.01f;
    for (float z : {l.doorFront, l.doorRear})
        AddBox(into, {x, (bottom + top) * 0.5f, z}, {0.006f, top - bottom, 0.012f}, kBlackTrim);
    AddBox(into, {x, top - 0.12f, l.doorRear + 0.16f}, {0.02f, 0.025f, 0.12f}, kBlackTrim);
}

std::shared_ptr<Mesh> Body(const CarLayout& l) {
    const CarShape& s = *l.shape;
    auto mesh = std::make_shared<Mesh>();
    AddSide(*mesh, l.LowerProfile(), s.width);
    // Roof panel over the glasshouse, chamfered into the windscreen and the rear window.
    const float top = l.glassTop, roof = s.roofHeight;
    AddSide(*mesh,
            {{l.zRoofFront + 0.03f, top},
             {l.zRoofFront - 0.06f, roof},
             {l.zRoofRear + 0.06f, roof},
             {l.zRoofRear - 0.03f, top}},
            l.glassWidth + 0.03f);
    const float belt = s.beltHeight;
    for (float side : {-1.f, 1.f}) {
        const float x = side * (l.glassWidth * 0.5f + 0.01f);
        AddPillar(*mesh, {l.zCowl, belt}, {l.zRoofFront, top}, 0.08f, x);
        AddPillar(*mesh, {l.zDeck, belt}, {l.zRoofRear, top}, 0.12f, x);
        // A door post belongs only where the door ends under the flat roof; beyond it, a post of
        // full height would stick out through the sloping glass. In the catalogue's first car the
        // door ends at z = -0.34, between the roof's 0.29 and -1.16, so it gets one.
        if (l.doorRear < l.zRoofFront && l.doorRear > l.zRoofRear)
            AddPillar(*mesh, {l.doorRear, belt}, {l.doorRear, top}, 0.09f, x);
    }
    // The blade belongs to the body and takes its paint; its struts are in the trim.
    if (s.extras & kSpoiler)
        AddBox(*mesh, {0, s.tailHeight + 0.2f, l.zRear + 0.22f}, {s.width * 0.92f, 0.035f, 0.3f},
               Color::White());
    if (s.extras & kHoodScoop) {
        // The scoop follows the bonnet's real height here, bulge included, and sinks 2 cm into it.
        const float z = (l.zFront + l.zCowl) * 0.5f;
        AddBox(*mesh, {0, l.BodyTopAt(z) + 0.03f, z}, {s.width * 0.3f, 0.1f, 0.55f}, Color::White());
    }
    // Runs last, since the mapping is scaled to the bounds of the whole shape.
    ProjectBodyUvs(*mesh, mesh->bounds);
    return mesh;
}

std::shared_ptr<Mesh> Trim(const CarLayout& l) {
    const CarShape& s = *l.shape;
    auto mesh = std::make_shared<Mesh>();
    const float w = s.width, c = s.clearance;
    // Bumpers and the grille between the headlamps.
    AddBox(*mesh, {0, c + 0.1f, l.zFront - 0.05f}, {w + 0.02f, 0.18f, 0.14f}, kGreyTrim);
    AddBox(*mesh, {0, c + 0.1f, l.zRear + 0.05f}, {w + 0.02f, 0.18f, 0.14f}, kGreyTrim);
    // Between the headlamps; taller the taller the nose (an off-roader's grille fills its face).
    const float grilleTop = s.noseHeight - 0.08f;
    // A nose at 0.68 over a clearance of 0.14 gives a top of 0.60 and a bottom of 0.60 - 0.35 *
    // 0.34 = 0.48. The lower limit keeps the grille above the bumper, and a strip of 4 cm or less
    // is left out.
    const float grilleBottom = std::max(c + 0.22f, grilleTop - 0.35f * (s.noseHeight - c - 0.2f));
    if (grilleTop - grilleBottom > 0.04f)
        AddBox(*mesh, {0, (grilleBottom + grilleTop) * 0.5f, l.zFront + 0.005f},
               {w * 0.38f, grilleTop - grilleBottom, 0.02f}, kBlackTrim);
    // The passenger's door lines; the driver's door carries its own.
    AddDoorLines(*mesh, l, w * 0.5f + 0.003f);
    // Sills between the arches, mirrors at the windscreen base, tail pipes.
    const float sillFront = l.frontAxle - l.archRadius, sillRear = l.rearAxle + l.archRadius;
    for (float side : {-1.f, 1.f}) {
        AddBox(*mesh, {side * w * 0.5f, c + 0.05f, (sillFront + sillRear) * 0.5f},
               {0.03f, 0.1f, sillFront - sillRear}, kBlackTrim);
        AddBox(*mesh, {side * (w * 0.5f + 0.07f), s.beltHeight + 0.07f, l.zCowl - 0.12f},
               {0.14f, 0.09f, 0.08f}, kBlackTrim);
        auto pipe = MB::Cylinder(0.04f, 0.16f, 8, kGreyTrim);
        MB::Append(
            *mesh, *pipe,
            glm::rotate(At({side * w * 0.3f, c + 0.08f, l.zRear - 0.02f}), glm::radians(90.f), Vec3::right),
            0);
        if (s.extras & kSideIntakes)
            AddBox(*mesh, {side * (w * 0.5f + 0.005f), c + 0.32f, l.rearAxle + l.archRadius + 0.3f},
                   {0.02f, 0.24f, 0.45f}, kBlackTrim);
        if (s.extras & kRoofRails)
            AddBox(*mesh,
                   {side * (l.glassWidth * 0.5f - 0.06f), s.roofHeight + 0.03f,
                    (l.zRoofFront + l.zRoofRear) * 0.5f},
                   {0.04f, 0.05f, l.zRoofFront - l.zRoofRear}, kBlackTrim);
        // The struts run from 0.01 below the tail height to 0.19 above it, just into the blade,
        // whose underside is at 0.1825.
        if (s.extras & kSpoiler)
            AddBox(*mesh, {side * w * 0.3f, s.tailHeight + 0.09f, l.zRear + 0.22f}, {0.04f, 0.2f, 0.1f},
                   kBlackTrim);
    }
    // Seats, dashboard and steering wheel, seen through the windows.
    for (float x : {l.driverX, -l.driverX}) {
        AddBox(*mesh, {x, l.seatHeight - 0.06f, l.seatZ}, {0.46f, 0.12f, 0.5f}, kCabin);
        AddBox(*mesh, {x, l.seatHeight + 0.27f, l.seatZ - 0.27f}, {0.46f, 0.58f, 0.1f}, kCabin);
    }
    AddBox(*mesh, {0, s.beltHeight - 0.06f, l.zCowl - 0.15f}, {l.glassWidth - 0.06f, 0.16f, 0.34f}, kCabin);
    // The driver's hand goals are set 0.17 to either side of this same centre, so the radius has
    // to stay close to that.
    auto ring = MB::Cylinder(0.18f, 0.03f, 12, kBlackTrim);
    MB::Append(*mesh, *ring, glm::rotate(At(l.SteeringWheel()), glm::radians(70.f), Vec3::right), 0);
    return mesh;
}

// Front lamps cover 0.26 to 0.46 of the width on each side of the centre line, clear of the
// grille, which ends at 0.19.
std::shared_ptr<Mesh> Lamps(const CarLayout& l, bool front) {
    const CarShape& s = *l.shape;
    auto mesh = std::make_shared<Mesh>();
    const float w = s.width;
    for (float side : {-1.f, 1.f}) {
        if (front)
            AddBox(*mesh, {side * (w * 0.5f - w * 0.14f), s.noseHeight - 0.1f, l.zFront + 0.005f},
                   {w * 0.2f, 0.07f, 0.02f}, kHeadlamp);
        else
            AddBox(*mesh, {side * (w * 0.5f - w * 0.13f), s.tailHeight - 0.13f, l.zRear - 0.005f},
                   {w * 0.22f, 0.08f, 0.02f}, kTaillamp);
    }
    return mesh;
}

// Moves a mesh built in the car frame into the door hinge's frame.
std::shared_ptr<Mesh> IntoHinge(const Mesh& carFrame, const Vector3& hinge) {
    // The hinge must be the point where the builder places the "Door" object, or the door sits off
    // the car and swings about the wrong line.
    auto mesh = std::make_shared<Mesh>();
    MB::Append(*mesh, carFrame, At(-hinge), 0);
    return mesh;
}

// The layers step outwards so that none hides the next: on each face the well stands 6 mm proud of
// the tyre, the hub 20 mm and the spokes 22 mm.
std::shared_ptr<Mesh> Wheel(const CarLayout& l) {
    const float r = l.shape->wheelRadius, w = l.tyreWidth;
    auto mesh = std::make_shared<Mesh>();
    const Matrix4 axleOnX = glm::rotate(Matrix4{1.f}, glm::radians(90.f), Vec3::forward);
    MB::Append(*mesh, *MB::Cylinder(r, w, 16, kRubber), axleOnX, 0);
    // A dark wheel well behind five silver spokes, on both faces (one mesh serves either side).
    MB::Append(*mesh, *MB::Cylinder(r * 0.64f, w + 0.012f, 10, kGreyTrim), axleOnX, 0);
    MB::Append(*mesh, *MB::Cylinder(r * 0.2f, w + 0.04f, 6, kRim), axleOnX, 0);
    for (int i = 0; i < 5; ++i)
        for (float face : {-1.f, 1.f}) {
            // Read from right to left: the box is lifted by half its length so that it starts at
            // the axle, turned to its fifth of the circle, then moved out to the face.
            const Matrix4 spoke =
                glm::rotate(At({face * (w * 0.5f + 0.012f), 0, 0}), glm::radians(72.f * i), Vec3::right);
            MB::Append(*mesh, *MB::Box({0.02f, r * 0.62f, 0.05f}, kRim),
                       glm::translate(spoke, {0, r * 0.31f, 0}), 0);
        }
    return mesh;
}

}  // namespace

// Gives each vertex a place in one shared texture by the main direction of its normal. The left
// side takes the lower left quarter, the right side the lower right, top and underside share the
// upper left, and the upper right is split between rear (below) and front (above). A left-side
// point halfway along and halfway up lands at (0.25, 0.25). `over` is passed in so that a separate
// part can use the body's scale.
void ProjectBodyUvs(Mesh& mesh, const Bounds& over) {
    // The small floor avoids dividing by zero on a flat shape.
    const Vector3 lo = over.min(), size = glm::max(over.extents * 2.f, Vector3{1e-4f});
    mesh.uvs.resize(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // The door panel stands 3 cm outside the body, and without the clamp its edge faces would
        // spill into a neighbouring area.
        const Vector3 t = glm::clamp((mesh.positions[i] - lo) / size, Vector3{0}, Vector3{1});
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3::up;
        const Vector3 a = glm::abs(n);
        Vector2 uv;
        if (a.x >= a.y && a.x >= a.z)
            uv = n.x < 0 ? Vector2{(1 - t.z) * 0.5f, t.y * 0.5f} : Vector2{0.5f + t.z * 0.5f, t.y * 0.5f};
        else if (a.y >= a.z)
            uv = {t.x * 0.5f, 0.5f + t.z * 0.5f};
        else
            uv = n.z > 0 ? Vector2{0.5f + (1 - t.x) * 0.5f, 0.75f + t.y * 0.25f}
                         : Vector2{0.5f + t.x * 0.5f, 0.5f + t.y * 0.25f};
        mesh.uvs[i] = uv;
    }
    mesh.MarkChanged();
}

CarMeshes BuildCarMeshes(const CarLayout& l) {
    const CarShape& s = *l.shape;
    CarMeshes m;
    m.body = Body(l);
    m.glass = std::make_shared<Mesh>();
    AddSide(*m.glass, l.GlassProfile(), l.glassWidth);
    m.trim = Trim(l);
    m.headlights = Lamps(l, true);
    m.taillights = Lamps(l, false);

    const Vector3 hinge{-s.width * 0.5f, 0, l.doorFront};
    Mesh panel;
    AddSide(panel,
            {{l.doorRear, s.clearance + 0.07f},
             {l.doorFront, s.clearance + 0.07f},
             {l.doorFront, s.beltHeight - 0.01f},
             {l.doorRear, s.beltHeight - 0.01f}},
            0.03f, hinge.x - 0.015f);
    // Done while the panel is still in the car frame, so paint runs on unbroken from body to door.
    // The door lines are added afterwards and keep their own coordinates.
    ProjectBodyUvs(panel, m.body->bounds);
    // Black lines stay black under any paint: the material multiplies the vertex colour.
    AddDoorLines(panel, l, hinge.x - 0.031f);
    m.doorPanel = IntoHinge(panel, hinge);
    Mesh window;
    const auto pane = ClipToSpan(l.GlassProfile(), l.doorRear + 0.02f, l.doorFront);
    // If the door's span misses the glass, no outline is left and the window mesh stays empty.
    // Otherwise the pane hangs 2 mm outside the main glass, which keeps the two surfaces apart.
    if (pane.size() >= 3) AddSide(window, pane, 0.02f, -l.glassWidth * 0.5f - 0.012f);
    m.doorGlass = IntoHinge(window, hinge);
    m.wheel = Wheel(l);
    return m;
}

}  // namespace tv::cars
