#pragma once
// The makers' remote settings file, base address + "/Oyunlar.xml": one `Oyun` element per game
// (attribute `isim`, the product name; child node 2 the ad frequency level) and a `SonOyun`
// element naming the latest game (child node 0 its icon address, child node 1 its store page).
// Children count by position: elements, texts and comments, whitespace-only text left out.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tv {
class WebClient;
}

namespace oyunlar {

inline constexpr const char* kProductName = "Torqueville";
inline constexpr size_t kMaxFileBytes = 64 * 1024;
inline constexpr size_t kMaxIconBytes = 1024 * 1024;

// The file's address, or empty when no base address is configured.
std::string Address();
// Starts a download with the game's limits; null for an empty address.
std::unique_ptr<tv::WebClient> Download(const std::string& url, size_t maxBytes);

struct Level {
    std::optional<int32_t> level;
    std::string problem;  // why there is none
};
// The level of the last `Oyun` whose `isim` is `product`.
Level ReadLevel(std::string_view xml, std::string_view product = kProductName);

struct LatestGame {
    std::string icon, store;
    std::string problem;  // non-empty: no latest game to show
};
LatestGame ReadLatestGame(std::string_view xml);

}  // namespace oyunlar
