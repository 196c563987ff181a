/*
 * Builds a Detour navigation mesh from world triangles, answers nearest-point and path queries on
 * it, and carves box obstacles out of it at run time. Build produces the tiles and Init gives each
 * one's layer to the tile cache and its finished polygons to the mesh. Obstacle calls only record
 * a change and queue a request; Update passes the queue to the cache, which then rebuilds the
 * touched tiles in the mesh that queries read. Until Update has run, paths still ignore a new
 * obstacle.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/nav/NavTileBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <thread>

namespace tv {
namespace {

constexpr int kMaxSearchNodes = 8192;
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 256;
// Tiles re-polygonised per Update: a parked car touches up to four.
constexpr int kMaxTileBuildsPerUpdate = 32;
// How far around a path's start its first polygon is looked for (metres, sideways).
constexpr float kStartReach = 2.f;
// A destination off the mesh snaps to the nearest polygon within these reaches, nearest first.
constexpr std::array<float, 2> kEndReaches{2.f, 16.f};
// Polygon references hold tile, polygon and a salt of at least ten bits in 32.
constexpr int kTileAndPolyBits = 22;
constexpr int kMinPolyBits = 8;

// Detour creates these objects with its own allocator, so they must go back through its free
// functions rather than `delete`.
struct Deleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// The Detour objects and the obstacle bookkeeping. The tile cache keeps pointers to `alloc` and to
// the layer buffers, so an Impl must stay at one address and `layers` must not change after Init.
struct NavMesh::Impl {
    struct Obstacle {
        NavBox box;
        dtObstacleRef ref = 0;  // 0 until the tile cache took it
    };
    // A change waiting for the tile cache. An add carries the id, so its box is looked up at
    // hand-over; a remove carries the cache's reference, because the obstacle's entry is already
    // erased by then.
    struct Request {
        bool add;
        ObstacleId id;      // add
        dtObstacleRef ref;  // remove
    };

    NavBuildSettings settings;
    std::vector<NavTileLayer> layers;  // the tile cache reads these buffers in place
    std::unique_ptr<dtNavMesh, Deleter> nav{dtAllocNavMesh()};
    std::unique_ptr<dtTileCache, Deleter> cache{dtAllocTileCache()};
    std::unique_ptr<dtNavMeshQuery, Deleter> query{dtAllocNavMeshQuery()};
    dtTileCacheAlloc alloc;
    dtQueryFilter filter;
    std::map<ObstacleId, Obstacle> obstacles;
    std::deque<Request> requests;
    ObstacleId nextObstacle = 1;
    unsigned version = 0;
    bool rebuilding = false;  // the tile cache has more tiles to rebuild

    bool Init(NavTileSet tiles) {
        const NavBuildSettings& s = settings;
        layers = std::move(tiles.layers);
        const int count = static_cast<int>(layers.size());
        // Rounds the tile count up to a power of two and leaves the remaining bits to polygons:
        // 100 tiles take 7 bits (128 slots), leaving 15 bits, or 32768 polygons per tile. The
        // minimum of 8 polygon bits allows 14 tile bits, so at most 16384 tiles.
        const int tileBits = std::bit_width(std::bit_ceil(static_cast<unsigned>(count))) - 1;
        if (kTileAndPolyBits - tileBits < kMinPolyBits) {
            Log::Error("navigation mesh: {} tiles is too many; raise the tile size", count);
            return false;
        }
        dtNavMeshParams np{};
        std::memcpy(np.orig, &tiles.grid.origin.x, sizeof np.orig);
        np.tileWidth = np.tileHeight = s.tileWorldSize();
        np.maxTiles = 1 << tileBits;
        np.maxPolys = 1 << (kTileAndPolyBits - tileBits);
        if (dtStatusFailed(nav->init(&np))) return false;

        dtTileCacheParams tp{};
        std::memcpy(tp.orig, &tiles.grid.origin.x, sizeof tp.orig);
        tp.cs = s.cellSize;
        tp.ch = s.cellHeight;
        tp.width = tp.height = s.tileSize;
        tp.walkableHeight = s.agentHeight;
        tp.walkableRadius = s.agentRadius;
        tp.walkableClimb = s.agentMaxClimb;
        tp.maxSimplificationError = kNavMaxSimplificationError;
        tp.maxTiles = count;
        tp.maxObstacles = s.maxObstacles;
        if (dtStatusFailed(cache->init(&tp, &alloc, &NavLayerCompressor(), &NavPolygonFlags()))) return false;
        for (auto& tile : layers) {
            // Flag 0 leaves ownership of the buffer with `layers`; the cache does not free it.
            if (dtStatusFailed(
                    cache->addTile(tile.layer.data(), static_cast<int>(tile.layer.size()), 0, nullptr)))
                return false;
            const auto* header = reinterpret_cast<const dtMeshHeader*>(tile.polygons.get());
            if (header && header->polyCount > np.maxPolys) {
                Log::Warn("navigation mesh: tile ({}, {}) has {} polygons, more than {}; left out", tile.tx,
                          tile.tz, header->polyCount, np.maxPolys);
                continue;
            }
            // Detour owns the polygons from here (and frees them when carving replaces the tile).
            if (tile.polygons && dtStatusSucceed(nav->addTile(tile.polygons.get(), tile.polygonBytes,
                                                              DT_TILE_FREE_DATA, 0, nullptr)))
                (void)tile.polygons.release();
            tile.polygons.reset();  // frees what Detour refused
        }
        filter.setIncludeFlags(kNavWalkFlag);
        return dtStatusSucceed(query->init(nav.get(), kMaxSearchNodes));
    }

    // Searches the box of `halfExtents` around `p`. Returns 0 when it holds no polygon, and
    // `onMesh` must not be used then.
    dtPolyRef Nearest(const Vector3& p, const Vector3& halfExtents, Vector3& onMesh) const {
        dtPolyRef ref = 0;
        query->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, &onMesh.x);
        return ref;
    }

    // Hands queued obstacle changes to the tile cache while its request queue has room.
    bool Flush() {
        bool issued = false;
        while (!requests.empty()) {
            const Request r = requests.front();
            dtStatus st = DT_SUCCESS;
            if (!r.add) {
                st = cache->removeObstacle(r.ref);
            } else if (auto it = obstacles.find(r.id); it != obstacles.end()) {
                const NavBox& b = it->second.box;
                const float down = settings.agentHeight;
                // Grows the box by the agent's radius sideways and by its height downwards only,
                // so that ground without headroom under the box is carved too. A box from y 0 to 2
                // with a 1.8 m agent gets centre 0.1 and half height 1.9, covering -1.8 to 2.
                const Vector3 half =
                    b.halfExtents + Vector3(settings.agentRadius, down / 2, settings.agentRadius);
                const Vector3 center = b.center - Vector3(0, down / 2, 0);
                st = cache->addBoxObstacle(&center.x, &half.x, glm::radians(b.yawDegrees), &it->second.ref);
            }
            // A full queue or slots still being freed: try again next update.
            if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL) || dtStatusDetail(st, DT_OUT_OF_MEMORY)) break;
            // Breaking out above keeps a postponed request at the front, so changes reach the
            // cache in order. An add whose obstacle is already gone is dropped here and still
            // counts as issued.
            requests.pop_front();
            issued = true;
        }
        return issued;
    }
};

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

// Returns null when the geometry yields no layers or Detour refuses the setup. The sanitized
// settings are stored first, since tile building and Init must work with the same values. Zero or
// fewer `workers` means one per hardware thread.
std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                        int workers) {
    auto impl = std::make_unique<Impl>();
    impl->settings = settings.Sanitized();
    if (workers <= 0) workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    NavTileSet tiles = BuildNavTiles(geometry, impl->settings, workers);
    if (tiles.layers.empty() || !impl->Init(std::move(tiles))) return nullptr;
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

const NavBuildSettings& NavMesh::settings() const { return impl_->settings; }
int NavMesh::tileCount() const { return static_cast<int>(impl_->layers.size()); }

int NavMesh::polygonCount() const {
    // The const reference selects Detour's public getTile(int); unused tile slots have a null
    // header.
    const dtNavMesh& nav = *impl_->nav;
    int polys = 0;
    for (int i = 0; i < nav.getMaxTiles(); ++i)
        if (const dtMeshTile* t = nav.getTile(i); t->header) polys += t->header->polyCount;
    return polys;
}

std::optional<NavHit> NavMesh::SamplePosition(const Vector3& point, float maxDistance) const {
    if (!Finite(point) || !(maxDistance > 0) || !std::isfinite(maxDistance)) return std::nullopt;
    Vector3 onMesh;
    if (!impl_->Nearest(point, Vector3(maxDistance), onMesh)) return std::nullopt;
    const float d = glm::distance(point, onMesh);
    // The search box reaches farther than maxDistance at its corners, so the real distance is
    // checked as well.
    if (d > maxDistance) return std::nullopt;
    return NavHit{onMesh, d};
}

// Finds a corridor of polygons first, then pulls it straight into corners. A path without corners
// means failure. The search uses the one query object's node pool, so calls on the same mesh must
// not overlap, although the method is const.
NavPath NavMesh::CalculatePath(const Vector3& from, const Vector3& to) const {
    NavPath path;
    if (!Finite(from) || !Finite(to)) return path;
    const float h = impl_->settings.agentHeight;
    Vector3 start, end;
    const dtPolyRef startRef = impl_->Nearest(from, Vector3(kStartReach, h, kStartReach), start);
    dtPolyRef endRef = 0;
    for (float reach : kEndReaches)
        if ((endRef = impl_->Nearest(to, Vector3(reach, 2 * h, reach), end))) break;
    if (!startRef || !endRef) return path;

    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int count = 0;
    const dtStatus st = impl_->query->findPath(startRef, endRef, &start.x, &end.x, &impl_->filter,
                                               polys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(st) || count == 0) return path;
    // The second test also catches a corridor cut off at kMaxPathPolys. The end then moves to the
    // point of the last reached polygon closest to the requested target, so the corners stop where
    // the corridor does.
    bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    if (partial) impl_->query->closestPointOnPoly(polys[count - 1], &to.x, &end.x, nullptr);

    std::vector<Vector3> corners(kMaxCorners);
    int cornerCount = 0;
    const dtStatus sst = impl_->query->findStraightPath(&start.x, &end.x, polys.data(), count, &corners[0].x,
                                                        nullptr, nullptr, &cornerCount, kMaxCorners);
    if (dtStatusFailed(sst) || cornerCount == 0) return path;
    partial = partial || dtStatusDetail(sst, DT_BUFFER_TOO_SMALL);
    corners.resize(static_cast<size_t>(cornerCount));
    path.corners = std::move(corners);
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path;
}

// Returns 0 when the obstacle limit is reached or a value is not finite; real ids start at 1.
// Obstacles still waiting in the queue count towards the limit.
NavMesh::ObstacleId NavMesh::AddObstacle(const NavBox& box) {
    if (static_cast<int>(impl_->obstacles.size()) >= impl_->settings.maxObstacles) return 0;
    if (!Finite(box.center) || !Finite(box.halfExtents) || !std::isfinite(box.yawDegrees)) return 0;
    const ObstacleId id = impl_->nextObstacle++;
    NavBox b = box;
    b.halfExtents = glm::abs(b.halfExtents);
    impl_->obstacles[id] = {b, 0};
    impl_->requests.push_back({true, id, 0});
    return id;
}

void NavMesh::RemoveObstacle(ObstacleId id) {
    auto it = impl_->obstacles.find(id);
    if (it == impl_->obstacles.end()) return;
    // Not yet handed over: its queued add finds nothing and is dropped.
    if (it->second.ref) impl_->requests.push_back({false, 0, it->second.ref});
    impl_->obstacles.erase(it);
}

// Must be called repeatedly for carving to progress. Returns false when there was nothing to do,
// and otherwise raises the version, even if tiles are still left to rebuild.
bool NavMesh::Update() {
    Impl& m = *impl_;
    const bool issued = m.Flush();
    if (!issued && !m.rebuilding) return false;
    bool upToDate = false;
    for (int i = 0; i < kMaxTileBuildsPerUpdate && !upToDate; ++i) m.cache->update(0, m.nav.get(), &upToDate);
    // Requests left in the queue also keep this set. Otherwise an Update that could hand nothing
    // over would return early, and the cache would not get the update calls it needs to make room.
    m.rebuilding = !upToDate || !m.requests.empty();
    ++m.version;
    return true;
}

unsigned NavMesh::version() const { return impl_->version; }

}  // namespace tv
