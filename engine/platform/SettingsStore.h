#pragma once
// The player's profile: integer, float and string values by key in one SQLite file.
// Every write is committed before it returns, unless a transaction is open: then the writes of
// the transaction are committed together when it ends. Reads are served from memory.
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

    // Writes made while a transaction is open commit together when the outermost one ends: a
    // kill before that leaves none of them on disk, a kill after it all of them. Transactions
    // nest; an inner one only joins the outermost. A transaction commits with full sync, so it
    // also survives a power cut (single writes survive a kill, not always a power cut). When a
    // write in it or its commit fails, or the scope is left by an exception, none of its writes
    // stays, on disk or in memory.
    class Transaction {
    public:
        explicit Transaction(SettingsStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        SettingsStore& store_;
        const int exceptions_;
    };

    // What the last Open found: a sound store (or none yet), or a damaged one. The readable
    // rows of a damaged store are copied into the fresh one: Restored when there were any,
    // Lost when nothing could be read from it.
    enum class Damage { None, Restored, Lost };

    SettingsStore();
    explicit SettingsStore(const std::filesystem::path& path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens (creating it and its folder if missing) the store at path, closing any open one.
    // A file that is not a readable store (an empty file included) is moved aside as
    // "<name>.corrupt-<stamp>", a fresh store is started and every row that can still be read
    // from the damaged copy is put into it. False when no store could be opened: the values
    // then live in memory for the run only, and every setter reports that it did not save.
    bool Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const;
    const std::filesystem::path& Path() const;
    Damage FoundDamage() const;
    // The rows copied from a damaged store by the last Open.
    size_t SalvagedRows() const;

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
    void Begin();
    void End(bool commit);
    // Puts every readable row of the damaged copy into the fresh store.
    void Salvage(const std::filesystem::path& damaged);
    const Value* Find(std::string_view key) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tv
