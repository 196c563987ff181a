#pragma once
// The player's profile: integer, float and string values by key in one SQLite file.
// Every write is committed before it returns; reads are served from memory.
// Main thread only (the connection is opened without its own mutex).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tv {

class SettingsStore {
public:
    enum class Kind { None, Int, Float, String };
    // The alternatives are in Kind order (index + 1).
    using Value = std::variant<int32_t, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
        Kind kind() const { return static_cast<Kind>(value.index() + 1); }
    };

    SettingsStore();
    explicit SettingsStore(const std::filesystem::path& path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens (creating it and its folder if missing) the store at path, closing any open one.
    // A file that is not a readable store is moved aside as "<name>.corrupt-<stamp>" and a
    // fresh store is started. False when no store could be opened: reads then give defaults
    // and writes fail.
    bool Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const;
    const std::filesystem::path& Path() const;

    // Setters return false (and log an error) when the value could not be committed; the
    // value read back is then the one still on disk.
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // A key stored as another kind reads as the default.
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    bool HasKey(std::string_view key) const;
    Kind KindOf(std::string_view key) const;
    size_t Size() const;
    // Every entry, sorted by key (for state dumps).
    std::vector<Entry> Entries() const;

private:
    bool Put(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tv
