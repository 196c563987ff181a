#include <DetourStatus.h>
#include <DetourTileCacheBuilder.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr int kSize = 128;
constexpr unsigned char kWalk = DT_TILECACHE_WALKABLE_AREA;
constexpr unsigned char kNone = 0xff;

// A walkable layer of kSize by kSize cells, flat unless changed.
struct Layer {
    dtTileCacheLayerHeader header{};
    std::vector<unsigned char> heights, areas, cons, regs;
    dtTileCacheLayer layer{};
    dtTileCacheAlloc alloc;

    Layer()
        : heights(kSize * kSize, 0),
          areas(kSize * kSize, kWalk),
          cons(kSize * kSize, 0),
          regs(kSize * kSize) {
        header.width = header.height = kSize;
        layer = {&header, 0, heights.data(), areas.data(), cons.data(), regs.data()};
    }
    int At(int x, int y) const { return x + y * kSize; }
    dtStatus Build(int climb = 1) { return dtBuildTileCacheRegions(&alloc, layer, climb); }
};

// The four cells beside cell i.
void Neighbours(int i, const std::function<void(int)>& visit) {
    const int x = i % kSize, y = i / kSize;
    if (x > 0) visit(i - 1);
    if (x + 1 < kSize) visit(i + 1);
    if (y > 0) visit(i - kSize);
    if (y + 1 < kSize) visit(i + kSize);
}

// Every walkable cell has a region below the count, every region is one piece without holes.
void ExpectSoundRegions(const Layer& l) {
    ASSERT_GT(l.layer.regCount, 0);
    for (int i = 0; i < kSize * kSize; ++i) {
        if (l.areas[i] == DT_TILECACHE_NULL_AREA)
            ASSERT_EQ(l.regs[i], kNone) << i;
        else
            ASSERT_LT(l.regs[i], l.layer.regCount) << i;
    }
    for (int r = 0; r < l.layer.regCount; ++r) {
        std::vector<char> seen(kSize * kSize, 0);
        auto fill = [&](int start, bool inside) {
            std::vector<int> todo{start};
            seen[start] = 1;
            while (!todo.empty()) {
                const int i = todo.back();
                todo.pop_back();
                Neighbours(i, [&](int n) {
                    if (!seen[n] && (l.regs[n] == r) == inside) {
                        seen[n] = 1;
                        todo.push_back(n);
                    }
                });
            }
        };
        int first = -1;
        for (int i = 0; i < kSize * kSize && first < 0; ++i)
            if (l.regs[i] == r) first = i;
        ASSERT_GE(first, 0) << "region " << r << " is empty";
        fill(first, true);
        // Outside the region: everything reachable from the layer's edge, so nothing is enclosed.
        for (int i = 0; i < kSize * kSize; ++i) {
            const int x = i % kSize, y = i / kSize;
            const bool edge = x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1;
            if (edge && !seen[i] && l.regs[i] != r) fill(i, false);
        }
        for (int i = 0; i < kSize * kSize; ++i)
            ASSERT_TRUE(seen[i]) << "region " << r << (l.regs[i] == r ? " is split" : " has a hole") << " at "
                                 << i % kSize << "," << i / kSize;
    }
}

TEST(NavLayerRegions, AnOpenLayerIsOneRegion) {
    Layer l;
    ASSERT_TRUE(dtStatusSucceed(l.Build()));
    EXPECT_EQ(l.layer.regCount, 1);
    ExpectSoundRegions(l);
}

// Rows of posts, one cell apart: the open rows between them touch sixty-four regions each, far
// more than a fixed neighbour list holds.
TEST(NavLayerRegions, RowsOfPostsGiveSoundRegionsWithManyNeighbours) {
    Layer l;
    for (int y : {20, 40, 41, 90})
        for (int x = 1; x < kSize; x += 2) l.areas[l.At(x, y)] = DT_TILECACHE_NULL_AREA;
    ASSERT_TRUE(dtStatusSucceed(l.Build()));
    ExpectSoundRegions(l);
    // The open rows between the posts merge into one region; the gaps between posts stay apart,
    // as joining them to it too would enclose the posts.
    EXPECT_EQ(l.regs[l.At(5, 10)], l.regs[l.At(5, 30)]);
    EXPECT_EQ(l.regs[l.At(5, 10)], l.regs[l.At(100, 120)]);
    EXPECT_NE(l.regs[l.At(4, 20)], l.regs[l.At(6, 20)]);
}

TEST(NavLayerRegions, StepsTooHighAndOtherAreasSeparateRegions) {
    Layer l;
    for (int y = 0; y < kSize; ++y)
        for (int x = 64; x < kSize; ++x) l.heights[l.At(x, y)] = 5;  // a step of five cells
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) l.areas[l.At(x, y)] = 7;
    ASSERT_TRUE(dtStatusSucceed(l.Build(4)));
    ExpectSoundRegions(l);
    EXPECT_NE(l.regs[l.At(63, 100)], l.regs[l.At(64, 100)]);
    EXPECT_NE(l.regs[l.At(10, 10)], l.regs[l.At(40, 10)]);
    // Within the climb the step joins.
    ASSERT_TRUE(dtStatusSucceed(l.Build(5)));
    EXPECT_EQ(l.regs[l.At(63, 100)], l.regs[l.At(64, 100)]);
}

// A chequerboard needs more regions than a layer can number: the build fails, nothing is overrun.
TEST(NavLayerRegions, MoreRegionsThanIdsFails) {
    Layer l;
    for (int y = 0; y < kSize; ++y)
        for (int x = (y & 1); x < kSize; x += 2) l.areas[l.At(x, y)] = DT_TILECACHE_NULL_AREA;
    EXPECT_TRUE(dtStatusDetail(l.Build(), DT_BUFFER_TOO_SMALL));
}

// The tile cache calls this program's definition, not the library's own.
TEST(NavLayerRegions, TheTileCacheUsesThisDefinition) {
    void* found = dlsym(RTLD_DEFAULT, "_Z23dtBuildTileCacheRegionsP16dtTileCacheAllocR16dtTileCacheLayeri");
    EXPECT_EQ(found, reinterpret_cast<void*>(&dtBuildTileCacheRegions));
}

}  // namespace
