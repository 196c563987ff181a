#pragma once
// The player's profile: a thin layer over the engine's settings store with the game's value
// encodings. There is no in-memory copy: every read goes to the store, every write is at once.
//  - booleans are the integers 1 and 0; only 1 reads as true;
//  - integer and boolean arrays are Base64 text of a typed byte block, little-endian everywhere.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tv {
class SettingsStore;
}

class Profile {
public:
    static int GetInt(std::string_view key);
    static void SetInt(std::string_view key, int value);
    // Read-add-write, as counters and currencies change; returns the new value.
    static int AddInt(std::string_view key, int step);
    static float GetFloat(std::string_view key);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static bool GetBool(std::string_view key);
    static bool SetBool(std::string_view key, bool value);

    // Empty when absent or unreadable (a development log line says which).
    static std::vector<int32_t> GetIntArray(std::string_view key);
    static bool SetIntArray(std::string_view key, const std::vector<int32_t>& values);
    static std::vector<bool> GetBoolArray(std::string_view key);
    static bool SetBoolArray(std::string_view key, const std::vector<bool>& values);

    // The encodings alone (shared with tests and tools).
    static std::string EncodeIntArray(const std::vector<int32_t>& values);
    static std::string EncodeBoolArray(const std::vector<bool>& values);

private:
    static tv::SettingsStore& Store();
};
