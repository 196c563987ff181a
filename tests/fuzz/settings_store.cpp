// The settings store reading a file whose rows hold what a damaged or edited store may hold:
// keys and values of any SQLite type, kinds that are no kind, tables of another shape.
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// The store's own table first, then shapes it must refuse or read around.
constexpr const char* kTables[] = {
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
    "CREATE TABLE settings(key, kind, value)",
    "CREATE TABLE settings(key BLOB, kind TEXT, value REAL)",
    "CREATE TABLE settings(key, kind)",
    "CREATE TABLE other(key, kind, value)",
};

// Gives one column a value of a storage class picked by the input: integer, real, text, blob or
// null. Text and blobs are bound with SQLITE_TRANSIENT, which makes SQLite copy the bytes; the
// local string is gone by the time the row is stepped.
void Bind(sqlite3_stmt* st, int column, FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0:
            sqlite3_bind_int64(st, column, in.ConsumeIntegral<int64_t>());
            break;
        case 1:
            sqlite3_bind_double(st, column, in.ConsumeFloatingPoint<double>());
            break;
        case 2: {
            const std::string text = in.ConsumeRandomLengthString(64);
            sqlite3_bind_text(st, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            const std::string blob = in.ConsumeRandomLengthString(64);
            sqlite3_bind_blob(st, column, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            sqlite3_bind_null(st, column);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Set up once per process, with the log's echo turned off. The process id in the name keeps
    // fuzzers running side by side out of each other's files.
    static const fs::path dir = [] {
        tv::Log::SetEcho(false);
        return fs::temp_directory_path() / ("tv-fuzz-store-" + std::to_string(::getpid()));
    }();
    // Rows left by the previous input would make a result depend on more than its own bytes.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "profile.sqlite";

    FuzzedDataProvider in(data, size);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
    const size_t table = in.ConsumeIntegralInRange<size_t>(0, std::size(kTables) - 1);
    sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    sqlite3_exec(db, kTables[table], nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // The insert has to fit the chosen table: index 3 has no value column and index 4 goes by
    // another name. A mismatch would fail to prepare, and no row would be written.
    const int columns = table == 3 ? 2 : 3;
    const std::string insert = std::string("INSERT OR REPLACE INTO ") + (table == 4 ? "other" : "settings") +
                               (columns == 2 ? " VALUES(?1, ?2)" : " VALUES(?1, ?2, ?3)");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, insert.c_str(), -1, &st, nullptr);
    // Each column takes at least one byte for its type, so the loop ends with the input. A row the
    // table refuses, such as a null key in the first table, is simply skipped, and the reset
    // readies the statement for the next.
    while (st && in.remaining_bytes() > 0) {
        for (int c = 1; c <= columns; ++c) Bind(st, c, in);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // The rows are committed and this connection closed before the store opens the same file.
    sqlite3_close(db);

    tv::SettingsStore store;
    store.Open(file);
    for (const auto& e : store.Entries()) {
        // Looking a key up must agree with listing it. The getters are then called whatever the
        // entry's kind is, and their results are dropped.
        if (store.KindOf(e.key) != e.kind()) std::abort();
        (void)store.GetInt(e.key);
        (void)store.GetFloat(e.key);
        (void)store.GetString(e.key);
    }
    // The write is tried even on a store that did not open; only an open one has to read the value
    // back.
    store.SetInt("AfterReading", 1);
    if (store.IsOpen() && store.GetInt("AfterReading") != 1) std::abort();
    return 0;
}
