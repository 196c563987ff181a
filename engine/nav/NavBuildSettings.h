#pragma once
#include <algorithm>
#include <cmath>

namespace tv {

// How the walkable surface is carved out of the world: the agent's size and reach, and the voxel
// grid the geometry is sampled on. Finer cells follow walls more closely but build slower.
struct NavBuildSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.f;  // degrees
    float cellSize = 0.3f;       // metres across
    float cellHeight = 0.2f;     // metres up
    int tileSize = 64;           // cells along each side of a tile
    int maxObstacles = 256;

    // The same settings with every value inside the range the builder can work with.
    NavBuildSettings Sanitized() const {
        NavBuildSettings s = *this;
        auto fix = [](float v, float lo, float hi, float fallback) {
            return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
        };
        s.cellSize = fix(cellSize, 0.05f, 2.f, 0.3f);
        s.cellHeight = fix(cellHeight, 0.02f, 1.f, 0.2f);
        s.agentRadius = fix(agentRadius, 0.f, 10.f, 0.4f);
        s.agentHeight = fix(agentHeight, 3 * s.cellHeight, 50.f, 1.8f);
        s.agentMaxClimb = fix(agentMaxClimb, 0.f, s.agentHeight, 0.4f);
        s.agentMaxSlope = fix(agentMaxSlope, 0.f, 89.f, 45.f);
        s.tileSize = std::clamp(tileSize, 16, 128);
        s.maxObstacles = std::clamp(maxObstacles, 1, 4096);
        return s;
    }

    // The agent measured in cells.
    int walkableHeightCells() const { return static_cast<int>(std::ceil(agentHeight / cellHeight)); }
    int walkableClimbCells() const { return static_cast<int>(std::floor(agentMaxClimb / cellHeight)); }
    int walkableRadiusCells() const { return static_cast<int>(std::ceil(agentRadius / cellSize)); }
    // Cells read around a tile so that its edges match its neighbours'.
    int borderCells() const { return walkableRadiusCells() + 3; }
    float tileWorldSize() const { return static_cast<float>(tileSize) * cellSize; }
};

}  // namespace tv
