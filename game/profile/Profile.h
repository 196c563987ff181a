#pragma once
// The player's profile: a thin layer over the engine's settings store with the game's value
// encodings. There is no in-memory copy: every read goes to the store, every write is at once.
//  - booleans are the integers 1 and 0; only 1 reads as true;
//  - integer and boolean arrays are Base64 text of a typed byte block, little-endian everywhere.
// Money and gold are written with full sync, so they survive a power cut as well as a kill.
#include "engine/platform/SettingsStore.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Profile {
public:
    // Changes that belong together (a purchase: price, ownership, quest count; a prize; a fee):
    //     Profile::Transaction tx;
    // The writes made in the scope commit together when the outermost scope ends, with full
    // sync: after a kill or a power cut all of them or none are in the profile. Nests.
    class Transaction : public tv::SettingsStore::Transaction {
    public:
        Transaction();
    };

    static int GetInt(std::string_view key);
    static void SetInt(std::string_view key, int value);
    // Read-add-write, as counters and currencies change; returns the new value. Saturates at the
    // ends of the 32-bit range instead of wrapping round.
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
