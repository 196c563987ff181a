#include "content/scenes/maps/CityBuildings.h"

#include "content/scenes/maps/FacadeTextures.h"
#include "content/scenes/maps/MapNoise.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace maps {
namespace {

const bool registered = [] {
    Resources::Register<Material>("Buildings_Night", [] {
        // Unlit: the windows shine by themselves and the walls stay dark whatever the moon does.
        auto m = std::make_shared<Material>("Emissive");
        m->name = "Buildings_Night";
        m->mainTexture = Facade::Night();
        return m;
    });
    return true;
}();

}  // namespace

std::shared_ptr<Material> CityBuildings::NightMaterial() {
    return Resources::Load<Material>("Buildings_Night");
}

void CityBuildings::Block(const Vector3& base, const Vector3& size, const Color& color, int style,
                          bool shops) {
    const Vector3 h{size.x / 2, 0, size.z / 2};
    const float top = base.y + size.y, upper = shops ? base.y + Facade::kShopHeight : base.y;
    auto corner = [&](float sx, float y, float sz) {
        return Vector3{base.x + sx * h.x, y, base.z + sz * h.z};
    };
    // A wall from `y0` to `y1` in `rows` rows of the style `facade` (or the shops): whole bays
    // across, and up in pieces of at most one band's rows, so that each piece maps onto its
    // style's band. Each piece starts at a bay of its own, so the lit windows of
    // neighbouring walls and floors do not repeat.
    auto wall = [this](int facade, const Vector3& a, const Vector3& b, float y0, float y1, float rows,
                       const Color& tint, const Vector3& out) {
        const Facade::Band band = Facade::BandOf(facade);
        const float bays = std::max(1.f, std::round(glm::distance(a, b) / Facade::kBayWidth));
        const float texture = facade == Facade::kShops ? 1 : Facade::kFloors;
        for (float row = 0; row < rows; row += texture) {
            const float n = std::min(texture, rows - row);
            const float u0 = static_cast<float>(random_.Range(0, Facade::kBays)) / Facade::kBays;
            const float u1 = u0 + bays / Facade::kBays, v1 = band.V(n / texture), v0 = band.V(0);
            const float lo = y0 + (y1 - y0) * row / rows, hi = y0 + (y1 - y0) * (row + n) / rows;
            const Vector3 p0{a.x, lo, a.z}, p1{b.x, lo, b.z}, p2{b.x, hi, b.z}, p3{a.x, hi, a.z};
            walls_.Triangle({p0, p1, p2}, {{u0, v0}, {u1, v0}, {u1, v1}}, tint, out);
            walls_.Triangle({p0, p2, p3}, {{u0, v0}, {u1, v1}, {u0, v1}}, tint, out);
        }
    };
    const float sides[4][4] = {{-1, -1, 1, -1}, {1, -1, 1, 1}, {1, 1, -1, 1}, {-1, 1, -1, -1}};
    for (const auto& s : sides) {
        const Vector3 a = corner(s[0], base.y, s[1]), b = corner(s[2], base.y, s[3]);
        const Vector3 out = Normalized(Vector3{(s[0] + s[2]) / 2, 0, (s[1] + s[3]) / 2});
        if (shops) wall(Facade::kShops, a, b, base.y, upper, 1, Color::White(), out);
        const float floors = std::max(1.f, std::round((top - upper) / Facade::kFloorHeight));
        wall(style, a, b, upper, top, floors, color, out);
    }
    const Vector3 r0 = corner(-1, top, -1), r1 = corner(1, top, -1), r2 = corner(1, top, 1),
                  r3 = corner(-1, top, 1);
    const Color roof = Shade(color, 0.8f);
    const float plain = Facade::BandOf(style).V(Facade::kPlainWall);
    const Vector2 uv{Facade::kPlainWall, plain};
    walls_.Triangle({r0, r1, r2}, {uv, uv, uv}, roof, Vec3::up);
    walls_.Triangle({r0, r2, r3}, {uv, uv, uv}, roof, Vec3::up);
}

void CityBuildings::Add(const Vector3& base, const Vector3& size, const Color& color) {
    const float seed = base.x * 0.37f + base.z * 0.61f;
    const float pick = seed - std::floor(seed);
    const int style = static_cast<int>(std::fmod(std::abs(seed * 7.f), static_cast<float>(Facade::kStyles)));
    // Most buildings have shops on the ground floor.
    const bool shops = pick > 0.2f && size.y > Facade::kShopHeight + Facade::kFloorHeight;
    if (size.y > 30 && pick < 0.6f) {
        // A podium with a narrower tower on it.
        const float podium = Facade::kShopHeight + Facade::kFloorHeight * 2;
        Block(base, {size.x, podium, size.z}, color, style, shops);
        Block(base + Vector3{0, podium, 0}, {size.x * 0.7f, size.y - podium, size.z * 0.7f}, color, style,
              false);
    } else {
        Block(base, size, color, style, shops);
    }
    // A plant room on the roof.
    Block(base + Vector3{size.x * 0.1f, size.y, -size.z * 0.1f}, {size.x * 0.25f, 2.5f, size.z * 0.25f},
          Color{0.7f, 0.7f, 0.72f, 1}, 0, false);
}

GameObject* CityBuildings::Build(bool night) {
    // One material for every cell: the renderer draws each sub-mesh past the last with the last.
    auto mesh = DrawOnly(walls_.Finish());
    GameObject* buildings = GameObject::Create("Buildings");
    buildings->AddComponent<MeshRenderer>(mesh, night ? NightMaterial() : TexturedMaterial(Facade::Day()));
    buildings->AddComponent<MeshCollider>()->SetSharedMesh(SolidCopy(*mesh));
    return buildings;
}

}  // namespace maps
