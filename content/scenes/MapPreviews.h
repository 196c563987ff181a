#pragma once
// A picture per map for the map list, drawn in code: the city by day and by night, the desert's
// dunes, the salt flats under their mesas, the wooded hills by the lake and the snowy peaks.
#include <memory>
#include <string>

namespace tv {
class Texture;
}

namespace map_previews {

// The picture of the map scene `scene` (drawn once a run); null for a scene that is not a map.
std::shared_ptr<tv::Texture> Preview(const std::string& scene);

}  // namespace map_previews
