// The tile cache's region partition of a walkable layer, defined here for the whole program.
//
// Detour 1.5.1's own dtBuildTileCacheRegions keeps at most 16 neighbours per region and does not
// check the bound: a layer with many small regions beside one large one (a wood of trunks on a
// 128-cell tile) writes past the list, then merges regions that do not exist and reads far
// outside its arrays. The tile cache calls the function through the dynamic linker, so this
// definition in the program serves its rebuilds for carving as well as the first build.
//
// The partition: each row's runs of connected cells ("sweeps") carry on the region above when
// that region is the only one they touch and no other sweep of the row touches it, so every
// region holds one run per row and has no hole. Regions of one area then merge into their
// largest neighbour where the two share a single border, which keeps the merged ones hole-free.
#include <DetourStatus.h>
#include <DetourTileCacheBuilder.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr unsigned char kNoRegion = 0xff;
constexpr int kMaxRegions = 255;  // ids 0..254

struct Region {
    int cells = 0;
    unsigned char area = 0;
    int group = 0;                          // the region it has merged into
    std::vector<unsigned char> neighbours;  // regions sharing a border above or below
};

struct Sweep {
    int above = -1;  // the one region above it touches; -1 none yet, -2 more than one
    int links = 0;   // cells of the sweep connected to `above`
};

bool Connected(const dtTileCacheLayer& layer, int a, int b, int climb) {
    return layer.areas[a] == layer.areas[b] &&
           std::abs(static_cast<int>(layer.heights[a]) - static_cast<int>(layer.heights[b])) <= climb;
}

void Link(std::vector<Region>& regions, unsigned char a, unsigned char b) {
    auto& n = regions[a].neighbours;
    if (std::find(n.begin(), n.end(), b) != n.end()) return;
    n.push_back(b);
    regions[b].neighbours.push_back(a);
}

// Whether the groups `a` and `b` share exactly one border between their regions.
bool SingleBorder(const std::vector<Region>& regions, int a, int b) {
    int borders = 0;
    for (const Region& r : regions)
        if (r.group == a)
            for (unsigned char n : r.neighbours) borders += regions[n].group == b;
    return borders == 1;
}

}  // namespace

dtStatus dtBuildTileCacheRegions(dtTileCacheAlloc*, dtTileCacheLayer& layer, const int walkableClimb) {
    const int w = layer.header->width;
    const int h = layer.header->height;
    unsigned char* regs = layer.regs;
    std::fill(regs, regs + w * h, kNoRegion);
    std::vector<Region> regions;
    std::vector<Sweep> sweeps;
    std::vector<int> rowSweep(static_cast<size_t>(w));
    std::vector<int> sweepRegion;
    std::vector<int> linksTo(kMaxRegions);

    for (int y = 0; y < h; ++y) {
        sweeps.clear();
        std::fill(linksTo.begin(), linksTo.end(), 0);
        for (int x = 0; x < w; ++x) {
            const int i = x + y * w;
            if (layer.areas[i] == DT_TILECACHE_NULL_AREA) {
                rowSweep[x] = -1;
                continue;
            }
            if (x > 0 && rowSweep[x - 1] >= 0 && Connected(layer, i, i - 1, walkableClimb)) {
                rowSweep[x] = rowSweep[x - 1];
            } else {
                rowSweep[x] = static_cast<int>(sweeps.size());
                sweeps.emplace_back();
            }
            if (y == 0 || regs[i - w] == kNoRegion || !Connected(layer, i, i - w, walkableClimb)) continue;
            const int up = regs[i - w];
            Sweep& s = sweeps[rowSweep[x]];
            ++linksTo[up];
            if (s.above == -1) s.above = up;
            if (s.above == up)
                ++s.links;
            else
                s.above = -2;
        }
        sweepRegion.resize(sweeps.size());
        for (size_t s = 0; s < sweeps.size(); ++s) {
            const Sweep& sw = sweeps[s];
            if (sw.above >= 0 && linksTo[sw.above] == sw.links) {
                sweepRegion[s] = sw.above;
                continue;
            }
            if (static_cast<int>(regions.size()) == kMaxRegions) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
            sweepRegion[s] = static_cast<int>(regions.size());
            regions.emplace_back().group = sweepRegion[s];
        }
        for (int x = 0; x < w; ++x) {
            if (rowSweep[x] < 0) continue;
            const int i = x + y * w;
            const int r = sweepRegion[rowSweep[x]];
            regs[i] = static_cast<unsigned char>(r);
            ++regions[r].cells;
            regions[r].area = layer.areas[i];
            if (y > 0 && regs[i - w] != kNoRegion && regs[i - w] != r &&
                Connected(layer, i, i - w, walkableClimb))
                Link(regions, static_cast<unsigned char>(r), regs[i - w]);
        }
    }

    for (Region& r : regions) {
        int into = -1, largest = 0;
        for (unsigned char n : r.neighbours) {
            const Region& other = regions[n];
            if (other.group == r.group || other.area != r.area || other.cells <= largest) continue;
            if (!SingleBorder(regions, r.group, other.group)) continue;
            into = other.group;
            largest = other.cells;
        }
        if (into < 0) continue;
        const int from = r.group;
        for (Region& m : regions)
            if (m.group == from) m.group = into;
    }

    // Number the groups from 0, in the order of their first region.
    std::vector<int> number(regions.size(), -1);
    int count = 0;
    for (const Region& r : regions)
        if (number[r.group] < 0) number[r.group] = count++;
    for (int i = 0; i < w * h; ++i)
        if (regs[i] != kNoRegion) regs[i] = static_cast<unsigned char>(number[regions[regs[i]].group]);
    layer.regCount = static_cast<unsigned char>(count);
    return DT_SUCCESS;
}
