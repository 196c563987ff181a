#pragma once
// The options of a headless test app: no window, its own data folder, seeded random draws.
#include "engine/app/AppOptions.h"

#include <filesystem>

namespace tv::test {

inline AppOptions HeadlessOptions(const std::filesystem::path& dataDir) {
    AppOptions o;
    o.headless = true;
    o.dataDir = dataDir;
    o.seed = 1;
    return o;
}

}  // namespace tv::test
