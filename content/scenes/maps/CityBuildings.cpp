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

// The night's window texture is 8 × 8 cells, a window in each.
constexpr int kCells = 8, kCellPixels = 8;
constexpr Vector2 kWallUv{Facade::kPlainWall, Facade::kPlainWall};

bool IsWindow(int x, int y) {
    const int cx = x % kCellPixels, cy = y % kCellPixels;
    return cx >= 2 && cx <= 6 && cy >= 2 && cy <= 6;
}

std::shared_ptr<Texture> WindowTexture(bool night) {
    constexpr int size = kCells * kCellPixels;
    auto t = std::make_shared<Texture>(size, size, TextureFormat::RGB24);
    t->name = night ? "BuildingWindowsNight" : "BuildingWindows";
    MapRandom random(night ? 77u : 76u);
    Color cell[kCells][kCells];
    for (auto& row : cell)
        for (Color& c : row) {
            const float r = random.Next();
            if (!night)
                c = Shade({0.22f, 0.3f, 0.4f, 1}, 0.8f + 0.4f * r);
            else if (r < 0.42f)
                c = Shade({1.f, 0.82f, 0.5f, 1}, 0.85f + 0.3f * random.Next());
            else if (r < 0.5f)
                c = Color{0.55f, 0.7f, 1.f, 1};  // a screen's blue light
            else
                c = Color{0.05f, 0.06f, 0.09f, 1};
        }
    const Color wall = night ? Color{0.09f, 0.09f, 0.11f, 1} : Color{1, 1, 1, 1};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            t->SetPixel(x, y, IsWindow(x, y) ? cell[y / kCellPixels][x / kCellPixels] : wall);
    t->Apply();
    return t;
}

const bool registered = [] {
    Resources::Register<Material>("Buildings_Night", [] {
        // Unlit: the windows shine by themselves and the walls stay dark whatever the moon does.
        auto m = std::make_shared<Material>("Emissive");
        m->name = "Buildings_Night";
        m->mainTexture = WindowTexture(true);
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
    // A wall from `y0` to `y1` of `writer`'s texture: whole bays across, whole rows up.
    auto wall = [](MapMesh& writer, const Vector3& a, const Vector3& b, float y0, float y1, float rows,
                   const Color& tint, const Vector3& out) {
        const float u = std::max(1.f, std::round(glm::distance(a, b) / Facade::kBayWidth)) / Facade::kBays;
        const Vector3 p0{a.x, y0, a.z}, p1{b.x, y0, b.z}, p2{b.x, y1, b.z}, p3{a.x, y1, a.z};
        writer.Triangle({p0, p1, p2}, {{0, 0}, {u, 0}, {u, rows}}, tint, out);
        writer.Triangle({p0, p2, p3}, {{0, 0}, {u, rows}, {0, rows}}, tint, out);
    };
    MapMesh& walls = styles_[static_cast<size_t>(style) % styles_.size()];
    const float sides[4][4] = {{-1, -1, 1, -1}, {1, -1, 1, 1}, {1, 1, -1, 1}, {-1, 1, -1, -1}};
    for (const auto& s : sides) {
        const Vector3 a = corner(s[0], base.y, s[1]), b = corner(s[2], base.y, s[3]);
        const Vector3 out = Normalized(Vector3{(s[0] + s[2]) / 2, 0, (s[1] + s[3]) / 2});
        if (shops) wall(shops_, a, b, base.y, upper, 1, Color::White(), out);
        const float floors = std::max(1.f, std::round((top - upper) / Facade::kFloorHeight));
        wall(walls, a, b, upper, top, floors / Facade::kFloors, color, out);
    }
    const Vector3 r0 = corner(-1, top, -1), r1 = corner(1, top, -1), r2 = corner(1, top, 1),
                  r3 = corner(-1, top, 1);
    const Color roof = Shade(color, 0.8f);
    walls.Triangle({r0, r1, r2}, {kWallUv, kWallUv, kWallUv}, roof, Vec3::up);
    walls.Triangle({r0, r2, r3}, {kWallUv, kWallUv, kWallUv}, roof, Vec3::up);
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
    // Each style's cells, then the shops' cells, as sub-meshes of one mesh, each style with its
    // material; at night one material draws them all.
    std::vector<MaterialMesh> writers;
    for (int s = 0; s < Facade::kStyles; ++s)
        writers.push_back({&styles_[static_cast<size_t>(s)], TexturedMaterial(Facade::Style(s))});
    writers.push_back({&shops_, TexturedMaterial(Facade::Shops())});
    std::vector<std::shared_ptr<Material>> materials;
    auto mesh = FinishTogether(writers, materials);
    GameObject* buildings = GameObject::Create("Buildings");
    auto* renderer = buildings->AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    if (night)
        renderer->SetMaterial(NightMaterial());
    else
        renderer->materials = std::move(materials);
    buildings->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    return buildings;
}

}  // namespace maps
