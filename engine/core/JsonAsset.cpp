/*
 * Loads a JSON file through Resources and reads fields out of it without throwing. Load only hands
 * back an object, so Word and List can look fields up by name and need to check just the field's
 * own kind.
 */
#include "engine/core/JsonAsset.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace tv::json_asset {

std::optional<nlohmann::json> Load(const std::string& path, const char* what) {
    const auto text = Resources::LoadText(path);
    // With exceptions turned off, bad JSON parses to a discarded value; that and the null used for
    // a missing file both fail is_object below.
    auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (j.is_object()) return j;
    Log::Error("The {} asset {} is missing or unreadable", what, path);
    return std::nullopt;
}

std::string Word(const nlohmann::json& j, const char* field) {
    auto it = j.find(field);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

std::vector<std::string> List(const nlohmann::json& j, const char* field) {
    std::vector<std::string> out;
    if (auto it = j.find(field); it != j.end() && it->is_array())
        for (auto& v : *it)
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

}  // namespace tv::json_asset
