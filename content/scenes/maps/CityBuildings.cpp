#include "content/scenes/maps/CityBuildings.h"

#include "content/scenes/maps/MapNoise.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace maps {
namespace {

// The window texture is 8 × 8 cells, a window in each; one cell is 4 m wide and 3.5 m tall.
constexpr int kCells = 8, kCellPixels = 8;
constexpr float kCellWidth = 4, kFloorHeight = 3.5f;
// A texture coordinate on plain wall, for roofs.
constexpr Vector2 kWallUv{0.5f / (kCells * kCellPixels), 0.5f / (kCells * kCellPixels)};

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

std::shared_ptr<Material> CityBuildings::DayMaterial() {
    auto m = std::make_shared<Material>("Lit");
    m->name = "Buildings";
    m->mainTexture = WindowTexture(false);
    return m;
}

std::shared_ptr<Material> CityBuildings::NightMaterial() {
    return Resources::Load<Material>("Buildings_Night");
}

void CityBuildings::Block(const Vector3& base, const Vector3& size, const Color& color) {
    const Vector3 h{size.x / 2, 0, size.z / 2};
    const float top = base.y + size.y;
    auto corner = [&](float sx, float y, float sz) {
        return Vector3{base.x + sx * h.x, y, base.z + sz * h.z};
    };
    // Walls: u runs along the wall in window cells, v up in floors, from the wall's own corner.
    const float sides[4][4] = {{-1, -1, 1, -1}, {1, -1, 1, 1}, {1, 1, -1, 1}, {-1, 1, -1, -1}};
    for (const auto& s : sides) {
        const Vector3 a = corner(s[0], base.y, s[1]), b = corner(s[2], base.y, s[3]);
        const Vector3 c = corner(s[2], top, s[3]), d = corner(s[0], top, s[1]);
        const float u = glm::distance(a, b) / (kCellWidth * kCells), v = size.y / (kFloorHeight * kCells);
        const Vector3 out = Normalized(Vector3{(s[0] + s[2]) / 2, 0, (s[1] + s[3]) / 2});
        mesh_.Triangle({a, b, c}, {{0, 0}, {u, 0}, {u, v}}, color, out);
        mesh_.Triangle({a, c, d}, {{0, 0}, {u, v}, {0, v}}, color, out);
    }
    const Vector3 r0 = corner(-1, top, -1), r1 = corner(1, top, -1), r2 = corner(1, top, 1),
                  r3 = corner(-1, top, 1);
    const Color roof = Shade(color, 0.8f);
    mesh_.Triangle({r0, r1, r2}, {kWallUv, kWallUv, kWallUv}, roof, Vec3::up);
    mesh_.Triangle({r0, r2, r3}, {kWallUv, kWallUv, kWallUv}, roof, Vec3::up);
}

void CityBuildings::Add(const Vector3& base, const Vector3& size, const Color& color) {
    const float seed = base.x * 0.37f + base.z * 0.61f;
    const float pick = seed - std::floor(seed);
    if (size.y > 30 && pick < 0.6f) {
        // A podium with a narrower tower on it.
        const float podium = kFloorHeight * 3;
        Block(base, {size.x, podium, size.z}, color);
        Block(base + Vector3{0, podium, 0}, {size.x * 0.7f, size.y - podium, size.z * 0.7f}, color);
    } else {
        Block(base, size, color);
    }
    // A plant room on the roof.
    Block(base + Vector3{size.x * 0.1f, size.y, -size.z * 0.1f}, {size.x * 0.25f, 2.5f, size.z * 0.25f},
          Color{0.7f, 0.7f, 0.72f, 1});
}

GameObject* CityBuildings::Build(std::shared_ptr<Material> material) {
    GameObject* buildings = GameObject::Create("Buildings");
    auto mesh = mesh_.Finish();
    buildings->AddComponent<MeshRenderer>(mesh, std::move(material));
    buildings->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    return buildings;
}

}  // namespace maps
