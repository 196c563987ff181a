#pragma once
// The headless app a fuzz target needs for decoders that read through the running game (the
// profile, the script commands): made once, on a data folder of its own in the temp folder.
#include "engine/app/App.h"
#include "engine/core/Log.h"

#include <unistd.h>

#include <filesystem>
#include <string>

namespace tv::fuzz {

inline App& TheApp() {
    static App* app = [] {
        Log::SetEcho(false);
        AppOptions o;
        o.headless = true;
        o.seed = 1;
        o.dataDir = std::filesystem::temp_directory_path() / ("tv-fuzz-" + std::to_string(::getpid()));
        return new App(o);  // lives as long as the fuzzing process
    }();
    return *app;
}

}  // namespace tv::fuzz
