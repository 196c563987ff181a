// Merging a dressed figure for drawing in one piece: the 40 parts of the player figure that
// have a mesh (every item and body part) packed into one atlas and combined into one skinned
// mesh on the shared skeleton.
#include "content/prefabs/figure/FigurePrefab.h"
#include "engine/anim/MeshCombiner.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/anim/TextureAtlas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tv;

void BM_CombineFigure(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    GameObject* figure = Instantiate(FigurePrefab());
    Transform* male = figure->transform()->Find("Male");
    std::vector<SkinnedMeshRenderer*> parts;
    for (auto* r : male->gameObject()->GetComponentsInChildren<SkinnedMeshRenderer>(true))
        if (!r->sharedMesh->positions.empty()) parts.push_back(r);
    size_t vertices = 0;
    for (auto _ : state) {
        std::vector<const Texture*> textures;
        for (auto* r : parts) textures.push_back(r->material()->mainTexture.get());
        const TextureAtlas atlas = TextureAtlas::Pack(textures, 128);
        std::vector<SkinnedCombinePart> entries;
        for (size_t i = 0; i < parts.size(); ++i)
            entries.push_back({parts[i]->sharedMesh.get(), parts[i]->bones,
                               parts[i]->transform()->localToWorldMatrix(), atlas.rects[i]});
        const SkinnedCombineResult combined = CombineSkinned(entries, male->localToWorldMatrix());
        vertices = combined.mesh->positions.size();
        benchmark::DoNotOptimize(combined.mesh.get());
    }
    state.counters["parts"] = static_cast<double>(parts.size());
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_CombineFigure)->Unit(benchmark::kMillisecond);

}  // namespace
