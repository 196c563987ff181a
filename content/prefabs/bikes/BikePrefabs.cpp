/*
 * Wraps each catalogue bike in a named prefab and registers them all during static initialisation;
 * the list is a function-local static, so it is built on first use, whichever caller comes first.
 */
#include "content/prefabs/bikes/BikePrefabs.h"

#include "content/prefabs/bikes/BikeBuilder.h"
#include "content/prefabs/bikes/BikeCatalogue.h"
#include "engine/core/Resources.h"

namespace tv::bikes {

const std::vector<Prefab>& BikePrefabs() {
    static const std::vector<Prefab> prefabs = [] {
        std::vector<Prefab> out;
        // Capturing by reference holds because the catalogue is a static vector that outlives the
        // call.
        for (const BikeSpec& spec : Motorbikes())
            out.push_back({spec.name, [&spec](GameObject& root) { BuildBike(root, spec); }});
        return out;
    }();
    return prefabs;
}

namespace {
const bool registered = [] {
    for (const Prefab& bike : BikePrefabs()) Resources::RegisterPrefab(bike);
    return true;
}();
}  // namespace

}  // namespace tv::bikes
