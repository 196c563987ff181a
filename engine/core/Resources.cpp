/*
 * Finds assets by type and path: first in the cache, then through a registered factory, and for
 * TextAsset in a file. The cache is a ProgramWide and empties on a reset, while the factories
 * stay, so assets can be made again without registering them again.
 */
#include "engine/core/Resources.h"

#include "engine/core/ProgramWide.h"

#include <fstream>
#include <map>
#include <sstream>

namespace tv {
namespace {
using Key = std::pair<std::type_index, std::string>;
std::map<Key, std::function<std::shared_ptr<void>()>>& Factories() {
    static std::map<Key, std::function<std::shared_ptr<void>()>> f;
    return f;
}
// Loaded assets belong to one app run: a new app makes them afresh.
ProgramWide<std::map<Key, std::shared_ptr<void>>> cache;
std::filesystem::path& RootPath() {
    static std::filesystem::path root = std::filesystem::path(TV_SOURCE_DIR) / "resources";
    return root;
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }
const std::filesystem::path& Resources::Root() { return RootPath(); }

void Resources::RegisterErased(std::type_index type, const std::string& path,
                               std::function<std::shared_ptr<void>()> make) {
    // Registering the same type and path again replaces the factory, but an asset already in the
    // cache is still the one returned.
    Factories()[{type, path}] = std::move(make);
}

void Resources::RegisterPrefab(Prefab prefab) {
    // Copied first, because the prefab is moved into the factory on the next line.
    std::string name = prefab.name;
    Register<Prefab>(name, [p = std::move(prefab)] { return std::make_shared<Prefab>(p); });
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, const std::string& path) {
    const Key key{type, path};
    if (auto it = cache->find(key); it != cache->end()) return it->second;
    std::shared_ptr<void> asset;
    // A registered factory wins over a file, and if it returns null the file is not tried.
    if (auto f = Factories().find(key); f != Factories().end())
        asset = f->second();
    else if (type == typeid(TextAsset))
        if (auto text = LoadText(path)) asset = std::make_shared<TextAsset>(TextAsset{std::move(*text)});
    // A failed load is not cached, so a later call tries again.
    if (asset) cache.get()[key] = asset;
    return asset;
}

std::optional<std::filesystem::path> Resources::Locate(const std::string& path) {
    const auto root = std::filesystem::weakly_canonical(Root());
    // The exact name comes first, then the extensions in this order: "a" finds a.json before
    // a.txt.
    for (const char* ext : {"", ".json", ".txt", ".xml", ".png"}) {
        std::error_code ec;
        const auto p = std::filesystem::weakly_canonical(root / (path + ext), ec);
        if (ec) continue;
        // Compares whole path components after ".." and links are resolved, so a sibling folder
        // such as "resources2" does not pass for "resources". Only a path that matches the root to
        // its end is accepted.
        auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
        if (r != root.end()) continue;  // outside the resource folder
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    const auto p = Locate(path);
    if (!p) return std::nullopt;
    std::ifstream in(*p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    // A file that fails to open reads as nothing, while an empty file gives an empty string.
    if (!in && !in.eof()) return std::nullopt;
    return ss.str();
}

}  // namespace tv
