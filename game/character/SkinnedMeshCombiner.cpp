/*
 * Replaces the skinned parts below an object with one renderer that has a single mesh and a single
 * material. Start collects the drawable parts, marks the old ones for destruction, packs their
 * textures into an atlas and joins the meshes with their UVs moved into it. Sources, textures,
 * atlas rectangles and combine parts share one order, so an index means the same part in all of
 * them.
 */
#include "game/character/SkinnedMeshCombiner.h"

#include "engine/anim/MeshCombiner.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/anim/TextureAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace {

// A part drawn in a plain colour still needs its own patch of the atlas.
std::shared_ptr<tv::Texture> Swatch(const tv::Material* material) {
    // A few pixels of one colour are enough, as any UV inside the patch then reads that colour.
    constexpr int kSize = 4;
    auto t = std::make_shared<tv::Texture>(kSize, kSize);
    const tv::Color c = material ? material->color : tv::Color::White();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) t->SetPixel(x, y, c);
    t->Apply();
    return t;
}

std::shared_ptr<tv::Material> FigureMaterial() {
    if (auto shared = tv::Resources::Load<tv::Material>(SkinnedMeshCombiner::kMaterial)) {
        // Each figure gets its own copy, since each holds its own atlas.
        auto m = std::make_shared<tv::Material>(shared->shader, shared->color);
        m->name = shared->name;
        return m;
    }
    tv::Log::Error("No material {} for the merged figure; a plain lit one stands in",
                   SkinnedMeshCombiner::kMaterial);
    auto m = std::make_shared<tv::Material>("Lit");
    m->name = SkinnedMeshCombiner::kMaterial;
    return m;
}

}  // namespace

void SkinnedMeshCombiner::Start() {
    const auto all = gameObject()->GetComponentsInChildren<tv::SkinnedMeshRenderer>();
    // Parts with nothing to draw (an empty "nothing worn" item) go without taking a rectangle.
    std::vector<tv::SkinnedMeshRenderer*> sources;
    for (auto* r : all)
        if (r->sharedMesh && !r->sharedMesh->positions.empty()) sources.push_back(r);
    // The pointers in sources are read again further down, so Destroy must leave the objects alive
    // until Start ends. This object loses just its renderer, since it will carry the merged one.
    for (auto* r : all)
        if (r->gameObject() == gameObject())
            tv::Destroy(r);
        else
            tv::Destroy(r->gameObject());
    // The old parts are already on their way out here, so a figure without drawable parts ends up
    // with no renderer.
    if (sources.empty()) {
        tv::Log::Warn("{}: nothing to merge", gameObject()->name);
        return;
    }

    std::vector<std::shared_ptr<tv::Texture>> swatches;  // kept alive for the packing
    std::vector<const tv::Texture*> textures;
    for (auto* r : sources) {
        const tv::Material* m = r->material();
        if (m && m->mainTexture) {
            textures.push_back(m->mainTexture.get());
        } else {
            swatches.push_back(Swatch(m));
            textures.push_back(swatches.back().get());
        }
    }
    const tv::TextureAtlas atlas = tv::TextureAtlas::Pack(textures, kAtlasStartSize);

    std::vector<tv::SkinnedCombinePart> parts;
    for (size_t i = 0; i < sources.size(); ++i) {
        tv::SkinnedCombinePart p{sources[i]->sharedMesh.get(), sources[i]->bones,
                                 sources[i]->transform()->localToWorldMatrix(), std::nullopt};
        // A part without a rectangle keeps uvRect empty.
        if (i < atlas.rects.size()) p.uvRect = atlas.rects[i];
        parts.push_back(p);
    }
    // Passing both world matrices lets parts with different transforms be joined in this object's
    // space.
    tv::SkinnedCombineResult combined = tv::CombineSkinned(parts, transform()->localToWorldMatrix());

    auto material = FigureMaterial();
    material->mainTexture = atlas.texture;
    auto* merged = gameObject()->AddComponent<tv::SkinnedMeshRenderer>();
    // Root bone, offscreen updating and probe anchor come from the first source and then hold for
    // the whole figure; differing settings on other parts are dropped.
    merged->rootBone = sources.front()->rootBone;
    merged->updateWhenOffscreen = sources.front()->updateWhenOffscreen;
    merged->probeAnchor = sources.front()->probeAnchor;
    merged->bones = std::move(combined.bones);
    merged->sharedMesh = std::move(combined.mesh);
    merged->SetMaterial(std::move(material));
}
