#pragma once
// Merges the active skinned meshes below its object, when it starts, into one skinned mesh on
// its own object: bones re-indexed into one list, every part's texture packed into one atlas
// and its texture coordinates moved into its own rectangle, drawn with one material
// ("_matMale"). The merged figure is drawn in one piece instead of one renderer per item.
#include "engine/core/Component.h"

class SkinnedMeshCombiner : public tv::Component {
public:
    static constexpr const char* kMaterial = "_matMale";
    // The atlas starts this size and grows as the packer needs.
    static constexpr int kAtlasStartSize = 128;

    void Start() override;
};
