/*
 * Builds trees, cacti, shrubs and rocks from four coarse unit shapes, scaled and coloured into the
 * two writers of a PropBatch: one for what is seen, one for what is hit. The Add functions only
 * append geometry, so a batch can take many props before Build turns it into scene objects.
 * Variation comes from the arguments and the position, not from random numbers, so the same calls
 * give the same props.
 */
#include "content/scenes/maps/MapProps.h"

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"

namespace maps {
namespace {

namespace mb = tv::MeshBuilders;

// Unit parts, made once and scaled into place.
const Mesh& UnitBox() {
    // Made on first use and kept, so placing a prop only copies vertices out of it.
    static const auto m = mb::Box({1, 1, 1});
    return *m;
}
const Mesh& UnitCone() {
    static const auto m = mb::Cone(1, 1, 6);
    return *m;
}
const Mesh& UnitCylinder() {
    static const auto m = mb::Cylinder(1, 1, 5);
    return *m;
}
const Mesh& UnitSphere() {
    static const auto m = mb::Sphere(1, 3, 6);
    return *m;
}

constexpr Color kBark{0.36f, 0.25f, 0.16f, 1};

}  // namespace

// Scale acts first, along the part's own axes, then the turn, then the move; a part centred on its
// origin needs `position` at its middle, not at its foot.
Matrix4 Place(const Vector3& position, float yawDegrees, const Vector3& scale) {
    return TRS(position, AngleAxis(yawDegrees, Vec3::up), scale);
}

PropBatch::PropBatch(std::string name, std::shared_ptr<Material> material)
    : name_(std::move(name)), material_(std::move(material)) {}

void PropBatch::Box(const Matrix4& placement, const Color& color, bool isSolid) {
    draw.Append(UnitBox(), placement, color);
    if (isSolid) solid.Append(UnitBox(), placement, color);
}

// Finish empties both writers, so call this once, after the last prop has been added.
GameObject* PropBatch::Build() {
    GameObject* root = GameObject::Create(name_);
    root->AddComponent<MeshRenderer>(DrawOnly(draw.Finish(cellSize)), material_)->castShadows = castShadows;
    // Asked before Finish, which would leave the writer empty. The collision mesh is cut at the
    // default cell size, whatever cellSize is set for drawing.
    if (!solid.empty())
        GameObject::Create(name_ + "Collider", root->transform())
            ->AddComponent<MeshCollider>()
            ->SetSharedMesh(solid.Finish());
    return root;
}

void AddPine(PropBatch& batch, const Vector3& base, float height, const Color& needles, bool snowy) {
    // For a height of 10 the trunk is 2.2 tall and the tiers, each 4.2 tall, are centred at 4.3,
    // 6.3 and 8.3, so they overlap; the tip ends at 10.4, slightly over `height`.
    const float trunk = height * 0.22f, width = height * 0.3f;
    batch.draw.Append(UnitCylinder(), Place(base + Vector3{0, trunk / 2, 0}, 0, {0.18f, trunk, 0.18f}),
                      kBark);
    // The solid post is 3 m tall from the ground up whatever the height of the tree; the needles
    // are not solid.
    batch.solid.Append(UnitBox(), Place(base + Vector3{0, 1.5f, 0}, 0, {0.5f, 3, 0.5f}), kBark);
    // Three tiers, each narrower and higher; snow on the tips of the snowy ones.
    for (int tier = 0; tier < 3; ++tier) {
        const float w = width * (1 - 0.25f * static_cast<float>(tier));
        const float h = height * 0.42f;
        const float y = trunk + h / 2 + static_cast<float>(tier) * height * 0.2f;
        // The cone has six sides and looks the same every 60 degrees, so steps of 40 keep the
        // edges of the tiers from lining up.
        batch.draw.Append(
            UnitCone(), Place(base + Vector3{0, y, 0}, 40.f * static_cast<float>(tier), {w, h, w}), needles);
        // The cap has the same slope as the tier and its tip is 0.01 h higher, so it lies just
        // outside the needles instead of inside them.
        if (snowy)
            batch.draw.Append(UnitCone(),
                              Place(base + Vector3{0, y + h * 0.3f, 0}, 40.f * static_cast<float>(tier),
                                    {w * 0.42f, h * 0.42f, w * 0.42f}),
                              Color{0.95f, 0.97f, 1, 1});
    }
}

void AddBroadleaf(PropBatch& batch, const Vector3& base, float height, const Color& leaves) {
    const float trunk = height * 0.45f;
    batch.draw.Append(UnitCylinder(), Place(base + Vector3{0, trunk / 2, 0}, 0, {0.22f, trunk, 0.22f}),
                      kBark);
    batch.solid.Append(UnitBox(), Place(base + Vector3{0, 1.5f, 0}, 0, {0.6f, 3, 0.6f}), kBark);
    const float r = height * 0.33f;
    // The yaw comes from the position, so neighbouring trees show different sides yet a rebuilt
    // map looks the same.
    batch.draw.Append(UnitSphere(),
                      Place(base + Vector3{0, trunk + r * 0.7f, 0}, base.x * 7, {r, r * 0.85f, r}), leaves);
    // A smaller, lighter ball set off centre breaks up the round outline of the crown.
    batch.draw.Append(UnitSphere(),
                      Place(base + Vector3{r * 0.4f, trunk + r * 1.2f, r * 0.2f}, 0, Vector3{r * 0.6f}),
                      Color{leaves.r * 1.12f, leaves.g * 1.1f, leaves.b, 1});
}

void AddPalm(PropBatch& batch, const Vector3& base, float height) {
    constexpr Color kFrond{0.25f, 0.52f, 0.2f, 1};
    for (int k = 0; k < 4; ++k) {
        // The trunk leans a little more with each section.
        const float y = height * (static_cast<float>(k) + 0.5f) / 4;
        // The sections move out by 0, 0.12, 0.48 and 1.08 m; each is 5 cm longer than its share of
        // the height, so they overlap at the joints.
        batch.draw.Append(UnitCylinder(),
                          Place(base + Vector3{0.12f * static_cast<float>(k * k), y, 0}, 0,
                                {0.2f - 0.02f * static_cast<float>(k), height / 4 + 0.05f, 0.2f}),
                          Color{0.55f, 0.42f, 0.28f, 1});
    }
    batch.solid.Append(UnitBox(), Place(base + Vector3{0, 1.5f, 0}, 0, {0.5f, 3, 0.5f}), kBark);
    // The lean does not depend on the height: the fronds sit at 1.1 m, just past the last
    // section's 1.08.
    const Vector3 top = base + Vector3{1.1f, height, 0};
    for (int f = 0; f < 6; ++f) {
        // The tilt acts first and the turn about the trunk second. 100 degrees from upright leaves
        // each frond drooping 10 degrees below level.
        const Quaternion turn =
            AngleAxis(60.f * static_cast<float>(f), Vec3::up) * AngleAxis(100, Vec3::right);
        // A 3 m blade centred 1.4 m out starts 0.1 m behind the crown's centre, so the six blades
        // cross there without a gap.
        batch.draw.Append(UnitBox(), TRS(top + turn * Vector3{0, 1.4f, 0}, turn, {0.9f, 3.f, 0.08f}), kFrond);
    }
}

void AddCactus(PropBatch& batch, const Vector3& base, float height) {
    constexpr Color kGreen{0.3f, 0.5f, 0.25f, 1};
    batch.draw.Append(UnitCylinder(), Place(base + Vector3{0, height / 2, 0}, 0, {0.3f, height, 0.3f}),
                      kGreen);
    // The arms leave at different heights, for a cactus of 4 m at 1.6 and 2.2. The level piece
    // runs from 0.25 to 0.85 m out, beginning inside the stem of radius 0.3, and the upright piece
    // stands at its outer end.
    for (const float side : {-1.f, 1.f}) {
        const float y = height * (side > 0 ? 0.55f : 0.4f);
        batch.draw.Append(
            UnitCylinder(),
            TRS(base + Vector3{side * 0.55f, y, 0}, AngleAxis(90, Vec3::forward), {0.2f, 0.6f, 0.2f}),
            kGreen);
        batch.draw.Append(UnitCylinder(),
                          Place(base + Vector3{side * 0.8f, y + 0.6f, 0}, 0, {0.2f, 1.2f, 0.2f}), kGreen);
    }
    // Only the stem is solid, over its full height; the arms are not.
    batch.solid.Append(UnitBox(), Place(base + Vector3{0, height / 2, 0}, 0, {0.6f, height, 0.6f}), kGreen);
}

void AddShrub(PropBatch& batch, const Vector3& base, float size, const Color& color) {
    // Nothing goes into batch.solid, which is what lets a car pass through.
    batch.draw.Append(
        UnitSphere(),
        Place(base + Vector3{0, size * 0.25f, 0}, base.z * 13, {size, size * 0.55f, size * 0.8f}), color);
}

void AddRock(PropBatch& batch, const Vector3& base, float size, float yaw, const Color& color) {
    // The tilt grows with the yaw, 30 degrees at a yaw of 100, so one number varies both. The
    // centre lies lower than the half-height, which sinks the underside into the ground.
    const Matrix4 at = TRS(base + Vector3{0, size * 0.2f, 0},
                           AngleAxis(yaw, Vec3::up) * AngleAxis(yaw * 0.3f, Vec3::forward),
                           {size * 0.6f, size * 0.45f, size * 0.5f});
    batch.draw.Append(UnitSphere(), at, color);
    // The same shape and placement as the drawn rock, so what is hit matches what is seen.
    batch.solid.Append(UnitSphere(), at, color);
}

}  // namespace maps
