#pragma once
// The game's benchmarks run a headless app on a fresh data folder of their own (a new profile
// every run), in English and seeded, so that every run starts from the same game.
#include "engine/app/App.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <memory>
#include <string>

namespace tv::bench {

// `folder` names the data folder in the temp folder; `render` draws off-screen with GL at 1280×720.
inline std::unique_ptr<App> MakeApp(const std::string& folder, bool render = false) {
    Log::SetEcho(false);
    AppOptions o;
    o.headless = true;
    o.render = render;
    o.dataDir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::remove_all(o.dataDir);
    o.seed = 1;
    o.language = "en";
    return std::make_unique<App>(o);
}

}  // namespace tv::bench
