#pragma once
// Reading the game's own JSON assets (language words, ad settings): fields of the wrong kind or
// missing read as empty. For the .cpp files that read them: this brings in the JSON library.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace tv::json_asset {

// The asset's object; nothing (and an error in the log naming `what`) when it is missing,
// unreadable or not an object.
std::optional<nlohmann::json> Load(const std::string& path, const char* what);
std::string Word(const nlohmann::json& j, const char* field);
// The strings of the array `field`, other entries left out.
std::vector<std::string> List(const nlohmann::json& j, const char* field);

}  // namespace tv::json_asset
