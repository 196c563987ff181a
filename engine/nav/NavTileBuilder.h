#pragma once
// Voxelises world triangles tile by tile into the walkable layers that the navigation mesh's tile
// cache keeps (and re-polygonises when obstacles carve), and polygonises each layer once for the
// first mesh. Tiles are built on worker threads; the result does not depend on their number or timing.
#include "engine/math/Math.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"

#include <memory>
#include <vector>

struct dtTileCacheCompressor;
struct dtTileCacheMeshProcess;

namespace tv {

// The tile grid laid over the geometry's bounds.
struct NavTileGrid {
    Vector3 origin{0, 0, 0};  // minimum corner of tile (0, 0)
    Vector3 max{0, 0, 0};
    int tilesX = 0;
    int tilesZ = 0;
};

// Memory from Detour's allocator; Detour frees it once it takes it over.
struct DetourFree {
    void operator()(unsigned char* p) const;
};

// One walkable layer of one tile: the tile cache's packed layer, and its polygons as Detour tile
// data (empty when the layer is too small to hold a polygon).
struct NavTileLayer {
    int tx = 0;
    int tz = 0;
    std::vector<unsigned char> layer;
    std::unique_ptr<unsigned char, DetourFree> polygons;
    int polygonBytes = 0;
};

struct NavTileSet {
    NavTileGrid grid;
    std::vector<NavTileLayer> layers;  // by tile row, then column, then layer
};

// `settings` must be sanitized. Triangles with indices out of range or non-finite corners are skipped.
NavTileSet BuildNavTiles(const NavGeometry& geometry, const NavBuildSettings& settings, int workers);

// Shared by the builder and the tile cache, so that a tile rebuilt for carving matches the first build:
// the layer packing, the polygon flags, and the outline tolerance.
dtTileCacheCompressor& NavLayerCompressor();
dtTileCacheMeshProcess& NavPolygonFlags();
inline constexpr unsigned short kNavWalkFlag = 1;
inline constexpr float kNavMaxSimplificationError = 1.3f;

}  // namespace tv
