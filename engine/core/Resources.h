#pragma once
// Loading by path: assets registered in code (animator controllers, materials, prefabs), and
// data files under the resource folder ("Languages/English" finds Languages/English.json).
#include "engine/core/Prefab.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace tv {

struct TextAsset {
    std::string text;
};

class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // Registers how to make the asset of type T at `path`. Each app run makes it once, on first load.
    template <class T> static void Register(const std::string& path, std::function<std::shared_ptr<T>()> make) {
        RegisterErased(typeid(T), path, [m = std::move(make)]() -> std::shared_ptr<void> { return m(); });
    }
    static void RegisterPrefab(Prefab prefab);

    // The asset, or null when nothing of that type is at `path`. TextAsset falls back to files.
    template <class T> static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
    }

    // Raw file contents under the root; the path may leave out the extension
    // (.json, .txt, .xml are tried). Paths that leave the root are refused.
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::filesystem::path> Locate(const std::string& path);

private:
    static void RegisterErased(std::type_index type, const std::string& path, std::function<std::shared_ptr<void>()> make);
    static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path);
};

}  // namespace tv
