#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tv {

// The command line of the game (see the README for each option).
struct AppOptions {
    bool headless = false;
    bool render = false;  // headless: draw off-screen (screenshots, pixel checks)
    std::filesystem::path dataDir;  // empty: the default data folder
    std::optional<std::string> language;
    std::optional<uint64_t> seed;
    std::string scene;  // empty: the first scene
    std::filesystem::path script;
    std::string bench;
    int frames = -1;  // run this many frames and exit; -1: until quit
    int width = 1280, height = 720;
    std::optional<std::string> remote;  // the base address of the remote ad settings

    // Parses argv; on a bad or unknown option, `error` says why.
    static AppOptions Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace tv
