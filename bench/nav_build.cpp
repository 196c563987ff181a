// Navigation mesh for a 500 m x 500 m ground with 300 box buildings: the build (all worker
// threads, and one), a path query across the map, and a parked car carving in and out.
#include "engine/nav/NavMesh.h"

#include <benchmark/benchmark.h>

namespace {

// The bits of i pick each corner's signs: bit 0 for x, bit 1 for y, bit 2 for z, so corner 5 is
// (+x, -y, +z). The index list depends on this numbering.
void AddBox(tv::NavGeometry& g, const tv::Vector3& center, const tv::Vector3& size) {
    const tv::Vector3 h = size * 0.5f;
    std::vector<tv::Vector3> v;
    for (int i = 0; i < 8; ++i)
        v.push_back(center + tv::Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    // Two triangles per face, wound so that the cross product of their edges points out of the
    // box; the roof (2, 6, 7) therefore faces up, like the ground quad in City().
    g.Append(v, {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                 2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5});
}

// Buildings on a 20 x 15 block grid, sizes varying block to block; streets between them.
const tv::NavGeometry& City() {
    static const tv::NavGeometry city = [] {
        tv::NavGeometry g;
        g.Append({{-250, 0, -250}, {-250, 0, 250}, {250, 0, 250}, {250, 0, -250}}, {0, 1, 2, 0, 2, 3});
        unsigned seed = 12345;
        auto next = [&seed] {
            // The unsigned product wraps on overflow, as the generator needs. The shift leaves 24
            // bits, which a float holds exactly, so the result can be 0 but never 1.
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < 300; ++i) {
            const float x = -237.5f + 25.f * static_cast<float>(i % 20);
            const float z = -233.f + 33.f * static_cast<float>(i / 20);
            // Braces evaluate the calls left to right, which keeps the sizes the same on every
            // run. Footprints stay within 18 x 24 on a 25 x 33 pitch, so streets are at least 7
            // wide along x and 9 along z.
            const tv::Vector3 size{8 + 10 * next(), 6 + 30 * next(), 8 + 16 * next()};
            AddBox(g, {x, size.y / 2, z}, size);
        }
        return g;
    }();
    return city;
}

void BM_NavBuildCity(benchmark::State& state) {
    const int workers = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto mesh = tv::NavMesh::Build(City(), tv::NavBuildSettings{}, workers);
        benchmark::DoNotOptimize(mesh);
        state.counters["tiles"] = static_cast<double>(mesh->tileCount());
        state.counters["polygons"] = static_cast<double>(mesh->polygonCount());
    }
}
BENCHMARK(BM_NavBuildCity)->Arg(0)->Arg(4)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_NavPathAcrossCity(benchmark::State& state) {
    auto mesh = tv::NavMesh::Build(City(), tv::NavBuildSettings{});
    for (auto _ : state) {
        tv::NavPath path = mesh->CalculatePath({-245, 0, -245}, {245, 0, 245});
        benchmark::DoNotOptimize(path);
        state.counters["corners"] = static_cast<double>(path.corners.size());
    }
}
BENCHMARK(BM_NavPathAcrossCity)->Unit(benchmark::kMicrosecond);

void BM_NavCarveCar(benchmark::State& state) {
    auto mesh = tv::NavMesh::Build(City(), tv::NavBuildSettings{});
    for (auto _ : state) {
        // x = -225 lies midway between the first two columns (-237.5 and -212.5), in a street.
        // Update runs until it returns false after both the add and the removal, so obstacles
        // don't pile up between iterations.
        const auto id = mesh->AddObstacle({{-225, 0.8f, 0}, {1, 0.7f, 2.2f}, 30});
        while (mesh->Update()) {
        }
        mesh->RemoveObstacle(id);
        while (mesh->Update()) {
        }
    }
}
BENCHMARK(BM_NavCarveCar)->Unit(benchmark::kMicrosecond);

}  // namespace
