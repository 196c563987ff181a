/*
 * Turns a triangle list into packed walkable layers and ready Detour polygon data, one grid tile
 * at a time. Builder first filters the triangles and sizes the grid, then lists the triangles near
 * each tile. Both steps finish on the calling thread before a worker starts, so the workers only
 * read that shared state. Each tile then passes through Recast's voxel stages into layers, and
 * each packed layer is unpacked again to make its polygons. The compressor and the flag setter are
 * single shared objects; the compressor keeps its working state per thread.
 */
#include "engine/nav/NavTileBuilder.h"

#include "engine/core/Log.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourStatus.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <libdeflate.h>
#include <Recast.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tv {
namespace {

// More tiles than polygon references can tell apart (with one layer each).
constexpr float kMaxTiles = 1 << 14;

// Layers are kept deflated: a city's raw layers take some 16 MB, mostly runs of the same height
// and area; a tile rebuilt for carving inflates its layer again (a fraction of the rebuild).
// libdeflate's (de)compressors are not shared between threads, so each thread has its own.
struct DeflatedLayers final : dtTileCacheCompressor {
    struct Free {
        void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
        void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
    };
    // Null when the allocation fails, which the callers check. The thread's instance is freed when
    // the thread ends.
    static libdeflate_compressor* Compressor() {
        thread_local std::unique_ptr<libdeflate_compressor, Free> c(libdeflate_alloc_compressor(1));
        return c.get();
    }
    static libdeflate_decompressor* Decompressor() {
        thread_local std::unique_ptr<libdeflate_decompressor, Free> d(libdeflate_alloc_decompressor());
        return d.get();
    }
    // Upper bound for input of this size, so a buffer of this many bytes cannot be too small. It
    // is 0 when there is no compressor, and compress then fails as well.
    int maxCompressedSize(const int bufferSize) override {
        libdeflate_compressor* c = Compressor();
        return c ? static_cast<int>(libdeflate_deflate_compress_bound(c, static_cast<size_t>(bufferSize))) : 0;
    }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxSize, int* compressedSize) override {
        libdeflate_compressor* c = Compressor();
        const size_t n = c ? libdeflate_deflate_compress(c, buffer, static_cast<size_t>(bufferSize), compressed,
                                                         static_cast<size_t>(maxSize))
                           : 0;
        // libdeflate reports output that does not fit as 0 bytes, so a missing compressor and a
        // short buffer end in the same status.
        if (n == 0) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        *compressedSize = static_cast<int>(n);
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        libdeflate_decompressor* d = Decompressor();
        size_t n = 0;
        // The signs are checked before the casts, since -1 as size_t would claim an enormous
        // buffer. Passing &n lets the output be shorter than the buffer; with null, libdeflate
        // would demand that it fill the buffer exactly.
        if (!d || compressedSize < 0 || maxBufferSize < 0 ||
            libdeflate_deflate_decompress(d, compressed, static_cast<size_t>(compressedSize), buffer,
                                          static_cast<size_t>(maxBufferSize), &n) != LIBDEFLATE_SUCCESS)
            return DT_FAILURE;
        *bufferSize = static_cast<int>(n);
        return DT_SUCCESS;
    }
};

// Sets the flags from the area alone: polygons of the walkable area get kNavWalkFlag, others get 0
// and so match no include mask of a Detour query filter.
struct WalkableFlags final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i)
            polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? kNavWalkFlag : 0;
    }
};

// One deleter with an overload per Recast type, so that Owned works for the three of them and
// early returns in BuildTile free whatever was allocated.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};
template <class T>
using Owned = std::unique_ptr<T, HeightfieldDeleter>;

// The layer stages of the tile cache, each freed through the allocator that made it.
struct LayerStages {
    dtTileCacheAlloc alloc;
    dtTileCacheLayer* layer = nullptr;
    dtTileCacheContourSet* contours = nullptr;
    dtTileCachePolyMesh* polys = nullptr;
    // Runs on each early return of Polygonise, when some stages may still be null; Detour's free
    // functions accept that. The body runs before alloc is destroyed, so the allocator is still
    // there to use.
    ~LayerStages() {
        dtFreeTileCachePolyMesh(&alloc, polys);
        dtFreeTileCacheContourSet(&alloc, contours);
        dtFreeTileCacheLayer(&alloc, layer);
    }
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The valid triangles with their walkability, and which tiles each one reaches.
struct TriangleSoup {
    // Three vertex indices per triangle: triangle t has its corners at 3t to 3t + 2 and its area
    // at areas[t]. Numbers count kept triangles, so if the first input triangle is skipped, the
    // second becomes number 0.
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    std::vector<std::vector<int>> perTile;  // triangle numbers, by tile
};

class Builder {
public:
    // Keeps references only, so the geometry and settings must outlive the builder.
    Builder(const NavGeometry& g, const NavBuildSettings& s) : geometry_(g), s_(s) {}

    NavTileSet Run(int workers) {
        NavTileSet out;
        // Failure shows as a set with no layers and tile counts of 0.
        if (!CollectTriangles(out.grid)) return out;
        BucketTriangles(out.grid);
        const int tiles = out.grid.tilesX * out.grid.tilesZ;
        // Sized before the threads start and not resized while they run. Each tile number is
        // handed out once, so each slot has a single writer and needs no lock.
        std::vector<std::vector<NavTileLayer>> perTile(static_cast<size_t>(tiles));
        std::atomic<int> next{0};
        auto work = [&] {
            rcContext ctx(false);
            // Tiles are numbered row by row: with 3 tiles along x, number 7 is column 7 % 3 = 1
            // and row 7 / 3 = 2.
            for (int i = next++; i < tiles; i = next++)
                perTile[i] =
                    BuildTile(ctx, out.grid, i % out.grid.tilesX, i / out.grid.tilesX, soup_.perTile[i]);
        };
        // A count of 0 or less means one thread here, and there are never more threads than tiles.
        // The calling thread works too, so the pool holds one fewer than this number.
        const int threads = std::clamp(workers, 1, tiles);
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
        for (auto& t : pool) t.join();
        // Gathered by tile number, not by finishing time, which keeps the layer order the same for
        // any number of threads.
        for (auto& layers : perTile)
            for (auto& l : layers) out.layers.push_back(std::move(l));
#if defined(__GLIBC__)
        // The workers' scratch (height fields, contours: some 20 MB for a city) is freed by now but
        // would stay with the process in each worker's malloc arena: give it back.
        malloc_trim(0);
#endif
        return out;
    }

private:
    bool CollectTriangles(NavTileGrid& grid) {
        const auto& v = geometry_.vertices;
        const auto& idx = geometry_.indices;
        // The smallest upward part of a unit normal that is still walkable. For a 45 degree limit
        // it is about 0.707: a 30 degree slope has 0.866 and passes, a 60 degree one has 0.5 and
        // does not.
        const float minNormalY = std::cos(glm::radians(s_.agentMaxSlope));
        Vector3 lo(INFINITY), hi(-INFINITY);
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const int a = idx[i], b = idx[i + 1], c = idx[i + 2];
            const int n = static_cast<int>(v.size());
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
            // Skipped before the bounds are updated, because one infinite corner would make the
            // grid infinitely large.
            if (!Finite(v[a]) || !Finite(v[b]) || !Finite(v[c])) continue;
            const Vector3 normal = glm::cross(v[b] - v[a], v[c] - v[a]);
            const float len = glm::length(normal);
            // The absolute value makes the winding order irrelevant. The length test avoids
            // dividing by zero for triangles without area, which count as not walkable.
            const bool walkable = len > 1e-12f && std::abs(normal.y) / len >= minNormalY;
            // Steep triangles are kept as well, marked null, so that they still become solid
            // voxels that block the way.
            soup_.tris.insert(soup_.tris.end(), {a, b, c});
            soup_.areas.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
            for (int k : {a, b, c}) {
                lo = glm::min(lo, v[k]);
                hi = glm::max(hi, v[k]);
            }
        }
        if (soup_.areas.empty()) return false;
        // Room above the highest surface for an agent to stand on it.
        hi.y += s_.agentHeight;
        // Recast stores span heights in a limited number of bits, so the top is capped at that
        // many cells above the lowest point. With 0.2 m cells that is 8190 * 0.2 = 1638 m.
        hi.y = std::min(hi.y, lo.y + s_.cellHeight * (RC_SPAN_MAX_HEIGHT - 1));
        const float tw = s_.tileWorldSize();
        grid.origin = lo;
        grid.max = hi;
        // Rounded up so that a partly filled last tile counts: 100 m over 30 m tiles gives 4. The
        // counts stay floats until the limit is checked, since a huge extent could overflow an
        // int.
        const float tilesX = std::ceil((hi.x - lo.x) / tw), tilesZ = std::ceil((hi.z - lo.z) / tw);
        if (tilesX * tilesZ > kMaxTiles) {
            Log::Error(
                "navigation mesh: the geometry spans {:.0f} m by {:.0f} m, too large for {:.0f} m tiles",
                hi.x - lo.x, hi.z - lo.z, tw);
            return false;
        }
        // Geometry with no extent along an axis, such as a wall lying exactly in one plane, gives
        // 0 there and still needs one tile.
        grid.tilesX = std::max(1, static_cast<int>(tilesX));
        grid.tilesZ = std::max(1, static_cast<int>(tilesZ));
        return true;
    }

    void BucketTriangles(const NavTileGrid& grid) {
        const auto& v = geometry_.vertices;
        const float tw = s_.tileWorldSize();
        // Each tile is voxelised with a border around it, so a triangle must also be listed in
        // tiles it only comes near. With 30 m tiles and a 1.5 m margin, one spanning x = 31 to 32
        // from the origin widens to 29.5 to 33.5 and lands in tiles 0 and 1.
        const float margin = static_cast<float>(s_.borderCells()) * s_.cellSize;
        soup_.perTile.assign(static_cast<size_t>(grid.tilesX * grid.tilesZ), {});
        auto cell = [&](float x, float origin, int count) {
            // The margin can reach past the outer tiles, so the result is clamped into the grid.
            return std::clamp(static_cast<int>(std::floor((x - origin) / tw)), 0, count - 1);
        };
        for (int t = 0; t < static_cast<int>(soup_.areas.size()); ++t) {
            const Vector3& a = v[soup_.tris[3 * t]];
            const Vector3& b = v[soup_.tris[3 * t + 1]];
            const Vector3& c = v[soup_.tris[3 * t + 2]];
            const Vector3 lo = glm::min(a, glm::min(b, c)) - margin;
            const Vector3 hi = glm::max(a, glm::max(b, c)) + margin;
            const int x0 = cell(lo.x, grid.origin.x, grid.tilesX),
                      x1 = cell(hi.x, grid.origin.x, grid.tilesX);
            const int z0 = cell(lo.z, grid.origin.z, grid.tilesZ),
                      z1 = cell(hi.z, grid.origin.z, grid.tilesZ);
            // Goes by the bounding box, so a long diagonal triangle may be listed in tiles it does
            // not touch; that costs time but adds no voxels.
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) soup_.perTile[z * grid.tilesX + x].push_back(t);
        }
    }

    // Gives no layers when nothing is near the tile or a Recast stage fails, so a failed tile
    // leaves a gap in the mesh and the other tiles still build.
    std::vector<NavTileLayer> BuildTile(rcContext& ctx, const NavTileGrid& grid, int tx, int tz,
                                        const std::vector<int>& triangles) const {
        if (triangles.empty()) return {};
        const float cs = s_.cellSize;
        const int border = s_.borderCells();
        // In cells, border included on both sides: 48-cell tiles with a border of 5 give a field
        // 58 cells wide. The corner below is moved out by the same border.
        const int size = s_.tileSize + 2 * border;
        const int height = s_.walkableHeightCells();
        const int climb = s_.walkableClimbCells();
        const float tw = s_.tileWorldSize();
        const float bmin[3] = {grid.origin.x + tx * tw - border * cs, grid.origin.y,
                               grid.origin.z + tz * tw - border * cs};
        const float bmax[3] = {bmin[0] + size * cs, grid.max.y, bmin[2] + size * cs};

        std::vector<int> tris;
        std::vector<unsigned char> areas;
        tris.reserve(triangles.size() * 3);
        areas.reserve(triangles.size());
        for (int t : triangles) {
            tris.insert(tris.end(), soup_.tris.begin() + 3 * t, soup_.tris.begin() + 3 * t + 3);
            areas.push_back(soup_.areas[t]);
        }

        Owned<rcHeightfield> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&ctx, *solid, size, size, bmin, bmax, cs, s_.cellHeight))
            return {};
        const auto& v = geometry_.vertices;
        // Reads the vertices as one run of floats, so Vector3 must be three packed floats. There
        // is at least one vertex, because a listed triangle has valid indices.
        if (!rcRasterizeTriangles(&ctx, &v[0].x, static_cast<int>(v.size()), tris.data(), areas.data(),
                                  static_cast<int>(areas.size()), *solid, climb))
            return {};
        // Order matters: this one makes low steps within the climb height walkable again, and the
        // next two then take away ledges and places without headroom, including any just restored.
        rcFilterLowHangingWalkableObstacles(&ctx, climb, *solid);
        rcFilterLedgeSpans(&ctx, height, climb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, height, *solid);

        Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
        if (!compact || !rcBuildCompactHeightfield(&ctx, height, climb, *solid, *compact)) return {};
        solid.reset();
        // Pulls the walkable area back from walls and edges by the agent radius, so that paths can
        // treat the agent as a point. The border lets this see walls just outside the tile.
        if (!rcErodeWalkableArea(&ctx, s_.walkableRadiusCells(), *compact)) return {};

        Owned<rcHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
        // Splits surfaces that lie above one another into separate layers, and cuts the border off
        // again.
        if (!layers || !rcBuildHeightfieldLayers(&ctx, *compact, border, height, *layers)) return {};

        std::vector<NavTileLayer> out;
        for (int i = 0; i < layers->nlayers; ++i) {
            const rcHeightfieldLayer& layer = layers->layers[i];
            dtTileCacheLayerHeader header{};
            header.magic = DT_TILECACHE_MAGIC;
            header.version = DT_TILECACHE_VERSION;
            header.tx = tx;
            header.ty = tz;
            header.tlayer = i;
            std::memcpy(header.bmin, layer.bmin, sizeof header.bmin);
            std::memcpy(header.bmax, layer.bmax, sizeof header.bmax);
            // These header fields are single bytes, so a layer may be at most 255 cells wide.
            header.width = static_cast<unsigned char>(layer.width);
            header.height = static_cast<unsigned char>(layer.height);
            header.minx = static_cast<unsigned char>(layer.minx);
            header.maxx = static_cast<unsigned char>(layer.maxx);
            header.miny = static_cast<unsigned char>(layer.miny);
            header.maxy = static_cast<unsigned char>(layer.maxy);
            header.hmin = static_cast<unsigned short>(layer.hmin);
            header.hmax = static_cast<unsigned short>(layer.hmax);
            unsigned char* data = nullptr;
            int dataSize = 0;
            if (dtStatusFailed(dtBuildTileCacheLayer(&NavLayerCompressor(), &header, layer.heights,
                                                     layer.areas, layer.cons, &data, &dataSize)))
                continue;
            NavTileLayer& built = out.emplace_back();
            built.tx = tx;
            built.tz = tz;
            built.layer.assign(data, data + dataSize);
            dtFree(data);
            Polygonise(built);
        }
        return out;
    }

    // What the tile cache does to a layer with no obstacle on it.
    void Polygonise(NavTileLayer& tile) const {
        // An early return below leaves polygons null and polygonBytes 0, while the packed layer
        // stays in the result.
        LayerStages st;
        const int climb = s_.walkableClimbCells();
        if (dtStatusFailed(dtDecompressTileCacheLayer(&st.alloc, &NavLayerCompressor(), tile.layer.data(),
                                                      static_cast<int>(tile.layer.size()), &st.layer)) ||
            dtStatusFailed(dtBuildTileCacheRegions(&st.alloc, *st.layer, climb)))
            return;
        st.contours = dtAllocTileCacheContourSet(&st.alloc);
        st.polys = dtAllocTileCachePolyMesh(&st.alloc);
        if (!st.contours || !st.polys ||
            dtStatusFailed(dtBuildTileCacheContours(&st.alloc, *st.layer, climb, kNavMaxSimplificationError,
                                                    *st.contours)) ||
            dtStatusFailed(dtBuildTileCachePolyMesh(&st.alloc, *st.contours, *st.polys)) ||
            st.polys->npolys == 0)
            return;
        const dtTileCacheLayerHeader& header = *st.layer->header;
        dtNavMeshCreateParams params{};
        params.verts = st.polys->verts;
        params.vertCount = st.polys->nverts;
        params.polys = st.polys->polys;
        params.polyAreas = st.polys->areas;
        params.polyFlags = st.polys->flags;
        params.polyCount = st.polys->npolys;
        params.nvp = DT_VERTS_PER_POLYGON;
        // These three are world units, unlike the cell counts used for the voxel stages.
        params.walkableHeight = s_.agentHeight;
        params.walkableRadius = s_.agentRadius;
        params.walkableClimb = s_.agentMaxClimb;
        params.tileX = header.tx;
        params.tileY = header.ty;
        params.tileLayer = header.tlayer;
        params.cs = s_.cellSize;
        params.ch = s_.cellHeight;
        params.buildBvTree = false;
        std::memcpy(params.bmin, header.bmin, sizeof params.bmin);
        std::memcpy(params.bmax, header.bmax, sizeof params.bmax);
        // Must come before dtCreateNavMeshData, which copies the flags into the tile data.
        NavPolygonFlags().process(&params, st.polys->areas, st.polys->flags);
        unsigned char* data = nullptr;
        if (!dtCreateNavMeshData(&params, &data, &tile.polygonBytes)) return;
        // The tile now owns the buffer and frees it through dtFree unless it is released to
        // Detour.
        tile.polygons.reset(data);
    }

    const NavGeometry& geometry_;
    const NavBuildSettings& s_;
    TriangleSoup soup_;
};

}  // namespace

NavTileSet BuildNavTiles(const NavGeometry& geometry, const NavBuildSettings& settings, int workers) {
    return Builder(geometry, settings).Run(workers);
}

void DetourFree::operator()(unsigned char* p) const { dtFree(p); }

// A local static is initialised once, even when several threads arrive here together.
dtTileCacheMeshProcess& NavPolygonFlags() {
    static WalkableFlags flags;
    return flags;
}

dtTileCacheCompressor& NavLayerCompressor() {
    static DeflatedLayers deflated;
    return deflated;
}

}  // namespace tv
