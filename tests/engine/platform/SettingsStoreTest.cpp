/*
 * Checks that a settings store keeps typed values across reopening, recovers what it can from
 * damaged files, and reports writes it could not save. Most tests open a store on a path in a
 * temporary folder, change it, let it close at the end of a scope, and open the same path again to
 * see what reached the disk. Damage is made by writing altered bytes to that path, and failures by
 * a second SQLite connection holding the write lock or by FaultVfs. The helpers build sample
 * files, compare values exactly and read rows through a separate connection. Log lines serve as
 * evidence too, so they are cleared before the step under test.
 */
#include "engine/platform/SettingsStore.h"

#include "engine/core/Log.h"
#include "tests/engine/platform/FaultVfs.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <stdexcept>

namespace tv {
namespace {
namespace fs = std::filesystem;
using Kind = SettingsStore::Kind;
using Value = SettingsStore::Value;

// Gives an empty string when the file cannot be opened. Binary mode matters, as the results are
// compared byte for byte.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// store opens it.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Files next to the store whose names start with "<store>.corrupt-", without SQLite's side files.
std::vector<fs::path> AsideFiles(const fs::path& store) {
    std::vector<fs::path> out;
    const std::string prefix = store.filename().string() + ".corrupt-";
    for (auto& e : fs::directory_iterator(store.parent_path())) {
        std::string name = e.path().filename().string();
        // A log moved along with its store ends in "-wal" and is skipped, so the count is one per
        // damaged store.
        if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm"))
            out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The value read back with the getter of the kind it was stored as.
Value ReadAs(const SettingsStore& s, const std::string& key, const Value& like) {
    // The variant holds int, float and string in that order. The fallbacks, -7 and "<missing>",
    // appear in no round-trip case, so a lost key cannot pass as a match.
    switch (like.index()) {
        case 0:
            return s.GetInt(key, -7);
        case 1:
            return s.GetFloat(key, -7.f);
        default:
            return s.GetString(key, "<missing>");
    }
}

// Floats are compared by their bits, because == would take -0.f for 0.f. NaN never equals itself,
// so two NaNs count as the same whatever their bits.
bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (a.index() == 1) {
        float x = std::get<float>(a), y = std::get<float>(b);
        return std::isnan(x) ? std::isnan(y) : std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y);
    }
    return a == b;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    // Lines left by an earlier test could otherwise satisfy a Log::Contains() check.
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    test::TempFolder dir;
    // Declared after dir because its initializer uses it. The file itself does not exist until a
    // test makes it.
    fs::path path = dir / "profile.db";
};

struct RoundTrip {
    std::string key;
    Value value;
};

const std::vector<RoundTrip>& RoundTrips() {
    // Keys must be distinct, since the reopened store's size is compared with the length of this
    // list. Strings with an embedded NUL pass their length, as the plain constructor would stop at
    // the NUL: "nul\0key" is 7 characters.
    static const std::vector<RoundTrip> cases = {
        {"Money", int32_t{100000}},
        {"IntMin", std::numeric_limits<int32_t>::min()},
        {"IntMax", std::numeric_limits<int32_t>::max()},
        {"Zero", int32_t{0}},
        {"Tenth", 0.1f},
        {"Third", 1.f / 3.f},
        {"FloatMax", std::numeric_limits<float>::max()},
        {"Denormal", std::numeric_limits<float>::denorm_min()},
        {"NegZero", -0.f},
        {"Infinity", -std::numeric_limits<float>::infinity()},
        {"NotANumber", std::numeric_limits<float>::quiet_NaN()},
        {"EmptyString", std::string()},
        {"Quotes", std::string("it's \"quoted\"; \\ back\\slash")},
        {"Unicode", std::string("Araç rengi: kırmızı ğüşıöç 日本語 🚗")},
        {"EmbeddedNul", std::string("a\0b", 3)},
        {"Long", std::string(100000, 'x')},
        {"", std::string("the empty key")},
        {"key with 'single' and \"double\" quotes", int32_t{5}},
        {"Anahtar_ğüş_🔑", 2.5f},
        {"x'); DROP TABLE t;--", std::string("still here")},
        {"x'); DROP TABLE settings;--", int32_t{-1}},
        {std::string("nul\0key", 7), int32_t{7}},
    };
    return cases;
}

TEST_F(SettingsStoreTest, RoundTripsEveryKindInMemoryAndAfterReopen) {
    {
        // The scope closes this store, so the second half of the test reads from the file and not
        // from this object's memory.
        SettingsStore store(path);
        ASSERT_TRUE(store.IsOpen());
        for (auto& c : RoundTrips()) {
            // The visitor picks the setter from the type the variant holds, so each case is stored
            // as its own kind.
            EXPECT_TRUE(std::visit(
                [&](auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int32_t>)
                        return store.SetInt(c.key, v);
                    else if constexpr (std::is_same_v<T, float>)
                        return store.SetFloat(c.key, v);
                    else
                        return store.SetString(c.key, v);
                },
                c.value))
                << c.key;
            EXPECT_TRUE(SameValue(ReadAs(store, c.key, c.value), c.value)) << c.key;
        }
    }
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.Size(), RoundTrips().size());
    for (auto& c : RoundTrips()) {
        // Kind runs one ahead of the variant's index: an int has index 0 and kind 1, a float 1 and
        // 2, a string 2 and 3.
        EXPECT_EQ(reopened.KindOf(c.key), static_cast<Kind>(c.value.index() + 1)) << c.key;
        EXPECT_TRUE(SameValue(ReadAs(reopened, c.key, c.value), c.value)) << c.key;
    }
}

TEST_F(SettingsStoreTest, ReadingAnotherKindGivesTheDefaultOfTheKindAsked) {
    SettingsStore store(path);
    store.SetInt("i", 3);
    store.SetFloat("f", 1.5f);
    // The text looks like a number on purpose: GetInt("s") must still give the default and not 12.
    store.SetString("s", "12");
    EXPECT_EQ(store.GetInt("f", 9), 9);
    EXPECT_EQ(store.GetInt("s", 9), 9);
    EXPECT_EQ(store.GetInt("s"), 0);
    EXPECT_EQ(store.GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(store.GetFloat("s"), 0.f);
    EXPECT_EQ(store.GetString("i", "none"), "none");
    EXPECT_EQ(store.GetString("f"), "");
    EXPECT_EQ(store.GetInt("missing", 4), 4);
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.KindOf("missing"), Kind::None);
    EXPECT_EQ(store.KindOf("i"), Kind::Int);
    EXPECT_EQ(store.KindOf("f"), Kind::Float);
    EXPECT_EQ(store.KindOf("s"), Kind::String);
}

TEST_F(SettingsStoreTest, OverwritingWithAnotherKindReplacesTheValue) {
    {
        SettingsStore store(path);
        store.SetInt("Car", 2);
        store.SetString("Car", "Camaro");
        EXPECT_EQ(store.KindOf("Car"), Kind::String);
        EXPECT_EQ(store.GetInt("Car", -1), -1);
    }
    {
        SettingsStore store(path);
        EXPECT_EQ(store.GetString("Car"), "Camaro");
        store.SetFloat("Car", 0.25f);
    }
    SettingsStore store(path);
    EXPECT_EQ(store.KindOf("Car"), Kind::Float);
    EXPECT_EQ(store.GetFloat("Car"), 0.25f);
    // A single entry after three kinds shows that the key alone identifies a row, whatever its
    // kind.
    EXPECT_EQ(store.Size(), 1u);
}

TEST_F(SettingsStoreTest, DeletesPersist) {
    {
        SettingsStore store(path);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "3");
        EXPECT_TRUE(store.DeleteKey("a"));
        // Deleting a key that does not exist counts as success, since the result asked for already
        // holds.
        EXPECT_TRUE(store.DeleteKey("never there"));
        EXPECT_FALSE(store.HasKey("a"));
    }
    {
        SettingsStore store(path);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        EXPECT_TRUE(store.DeleteAll());
        EXPECT_EQ(store.Size(), 0u);
        // Written after DeleteAll() in the same session, to show that the wipe takes only what
        // came before it.
        store.SetInt("after", 1);
    }
    SettingsStore store(path);
    EXPECT_EQ(store.Size(), 1u);
    EXPECT_EQ(store.GetInt("after"), 1);
}

TEST_F(SettingsStoreTest, EntriesListEveryValueSortedByKey) {
    SettingsStore store(path);
    // Added in the order b, c, a, so neither insertion order nor grouping by kind would give the
    // expected list.
    store.SetString("b", "two");
    store.SetInt("c", 3);
    store.SetFloat("a", 1.f);
    auto entries = store.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].kind(), Kind::Float);
    EXPECT_EQ(std::get<float>(entries[0].value), 1.f);
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(std::get<std::string>(entries[1].value), "two");
    EXPECT_EQ(entries[2].key, "c");
    EXPECT_EQ(entries[2].kind(), Kind::Int);
}

std::string RandomBytes(size_t n) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated. A shorter
    // result is a prefix of a longer one.
    std::mt19937 rng(42);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

// A real SQLite database of something else, with a "settings" table of another shape.
std::string ForeignDatabase(const fs::path& scratch) {
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE settings(name TEXT, data BLOB); INSERT INTO settings VALUES('a', x'00')",
                 nullptr, nullptr, nullptr);
    // Closed before the file is read, so that the bytes hold the complete database.
    sqlite3_close(db);
    return ReadFile(scratch);
}

// A store of distinct values spanning many pages, each key's value telling it apart.
std::string ValueOf(int i) { return std::string(200, static_cast<char>('a' + i % 26)) + std::to_string(i); }
// Adding 1000 keeps the numbers at four digits, so keys sort as their indexes do. KeyOf(7) is
// "key1007", and a test can get 7 back by dropping "key" and subtracting 1000.
std::string KeyOf(int i) { return "key" + std::to_string(1000 + i); }
// Must stay large enough for the file to exceed 20 pages, which the damage test asserts before it
// overwrites pages 5 and 12.
constexpr size_t kRows = 400;
std::string ManyPages(const fs::path& scratch) {
    {
        SettingsStore store(scratch);
        // Declared after the store, so it ends first and commits all the rows at once while the
        // store is still open. The file is read only after the store has closed too, when no rows
        // are left in the log alone.
        SettingsStore::Transaction together(store);
        for (size_t i = 0; i < kRows; ++i)
            store.SetString(KeyOf(static_cast<int>(i)), ValueOf(static_cast<int>(i)));
    }
    return ReadFile(scratch);
}

TEST_F(SettingsStoreTest, DamagedFilesAreMovedAsideAndWhatCanStillBeReadIsRestored) {
    const std::string sound = ManyPages(dir / "scratch.db");
    constexpr size_t kPage = 4096;
    // Both overwritten pages, counted from 0, must lie inside the file; page 12 starts at byte
    // 49152.
    ASSERT_GT(sound.size(), 20 * kPage);
    std::string garbledPage = sound;
    garbledPage.replace(12 * kPage, kPage, RandomBytes(kPage));
    std::string twoPages = garbledPage;
    // Built on garbledPage, so this case has page 5 zeroed as well as page 12 filled with noise.
    twoPages.replace(5 * kPage, kPage, std::string(kPage, '\0'));
    struct Case {
        const char* name;
        std::string bytes;
        // A range, because the number of rows on a page depends on the layout: one bad page of 400
        // rows must leave 380 to 399. A least of 0 also means that the store is expected to report
        // Lost and not Restored.
        size_t least, most;  // rows restored
    };
    const Case cases[] = {
        {"empty file", "", 0, 0},
        {"random bytes", RandomBytes(8192), 0, 0},
        {"text file", "Money=100000\nCar=Camaro\n", 0, 0},
        {"database header then garbage", std::string("SQLite format 3\0", 16) + RandomBytes(4080), 0, 0},
        {"another program's database", ForeignDatabase(dir / "foreign.db"), 0, 0},
        // A page holds about eighteen rows; the damage takes those and no others.
        {"a page of garbage", garbledPage, kRows - 20, kRows - 1},
        {"two damaged pages", twoPages, kRows - 40, kRows - 2},
        {"cut short in a page", sound.substr(0, sound.size() / 2 + 100), kRows / 2 - 40, kRows / 2 + 40},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case keeps the files moved aside by one case out of the next one's count.
        test::TempFolder caseDir;
        const fs::path file = caseDir / "profile.db";
        WriteFile(file, c.bytes);
        Log::Clear();
        size_t restored = 0;
        {
            SettingsStore store(file);
            ASSERT_TRUE(store.IsOpen());
            restored = store.SalvagedRows();
            EXPECT_EQ(store.FoundDamage(),
                      c.least > 0 ? SettingsStore::Damage::Restored : SettingsStore::Damage::Lost);
            EXPECT_EQ(store.Size(), restored);
            EXPECT_GE(restored, c.least);
            EXPECT_LE(restored, c.most);
            // The expected value is worked out from the key: "key1007" gives 1007 - 1000 = 7, so
            // the value must be ValueOf(7). A row restored under the wrong key would show here.
            for (auto& e : store.Entries())
                EXPECT_EQ(std::get<std::string>(e.value), ValueOf(std::stoi(e.key.substr(3)) - 1000))
                    << e.key;
            // Added after the loop above, which expects string values and keys ending in a number.
            EXPECT_TRUE(store.SetInt("Money", 50));
        }
        EXPECT_TRUE(Log::Contains("not a readable database"));
        EXPECT_TRUE(Log::Contains(file.string()));
        EXPECT_TRUE(Log::Contains(restored > 0 ? "restored " + std::to_string(restored) + " values"
                                               : std::string("nothing could be read back")));
        auto aside = AsideFiles(file);
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure does not print the whole binary file.
        EXPECT_TRUE(ReadFile(aside[0]) == c.bytes) << "the damaged file is kept as it was";
        // A second opening must find the rebuilt file sound: no damage reported, one more value
        // than was restored, and still a single file set aside.
        SettingsStore reopened(file);
        EXPECT_EQ(reopened.FoundDamage(), SettingsStore::Damage::None);
        EXPECT_EQ(reopened.Size(), restored + 1);
        EXPECT_EQ(reopened.GetInt("Money"), 50);
        EXPECT_EQ(AsideFiles(file).size(), 1u);
    }
}

// As a kill leaves a store: the last commits are in its log only. They come back with the rest.
TEST_F(SettingsStoreTest, RowsStillOnlyInTheLogAreRestoredWithTheirLastValues) {
    const fs::path live = dir / "live.db";
    {
        SettingsStore store(live);
        // Ends before the store closes, so Money = 100 and the 50 strings reach the main file;
        // only the later 123 is left to the log.
        SettingsStore::Transaction together(store);
        store.SetInt("Money", 100);
        for (int i = 0; i < 50; ++i) store.SetString(KeyOf(i), ValueOf(i));
    }
    // Stays open while both files are copied. Closing the last connection would move the log into
    // the main file and delete it.
    SettingsStore store(live);
    store.SetInt("Money", 123);
    ASSERT_TRUE(fs::exists(live.string() + "-wal"));
    std::string bytes = ReadFile(live);
    bytes.replace(0, 100, RandomBytes(100));  // the file header is gone
    WriteFile(path, bytes);
    // SQLite finds a log by its name, so the copy has to be called after the copied store.
    fs::copy_file(live.string() + "-wal", path.string() + "-wal");
    SettingsStore restored(path);
    EXPECT_EQ(restored.FoundDamage(), SettingsStore::Damage::Restored);
    // 100 here would mean that the main file was read without its log.
    EXPECT_EQ(restored.GetInt("Money"), 123);
    EXPECT_EQ(restored.Size(), 51u);
}

TEST_F(SettingsStoreTest, AStoreOpenedAndClosedWithoutWritesIsSoundNextTime) {
    // An empty file counts as damaged, so opening a new store must leave a valid database behind
    // even when nothing is set.
    SettingsStore(path).Close();
    SettingsStore store(path);
    EXPECT_EQ(store.FoundDamage(), SettingsStore::Damage::None);
    EXPECT_TRUE(AsideFiles(path).empty());
}

TEST_F(SettingsStoreTest, RepeatedDamageKeepsEveryDamagedCopy) {
    WriteFile(path, "first damage");
    // The temporary store is gone at the end of the statement, so it has closed before the next
    // damage is written.
    SettingsStore(path).SetInt("x", 1);
    WriteFile(path, "second damage");
    SettingsStore(path).SetInt("x", 2);
    auto aside = AsideFiles(path);
    ASSERT_EQ(aside.size(), 2u);
    // Compared as a set, because the order of the names need not be the order in which the files
    // were moved.
    std::set<std::string> contents = {ReadFile(aside[0]), ReadFile(aside[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"first damage", "second damage"}));
}

TEST_F(SettingsStoreTest, AStaleLogFileMovesAsideWithTheDamagedStore) {
    WriteFile(path, RandomBytes(4096));
    // Left under its old name, this log would sit beside the new store as if it belonged to it.
    WriteFile(fs::path(path.string() + "-wal"), RandomBytes(4096));
    {
        SettingsStore store(path);
        ASSERT_TRUE(store.IsOpen());
        store.SetInt("k", 1);
    }
    auto aside = AsideFiles(path);
    ASSERT_EQ(aside.size(), 1u);
    // The log keeps its suffix after the new name, so the pair still belongs together.
    EXPECT_TRUE(fs::exists(aside[0].string() + "-wal"));
    EXPECT_EQ(SettingsStore(path).GetInt("k"), 1);
}

TEST_F(SettingsStoreTest, WithoutAStoreChangesLastForTheRunOnlyAndSayTheyAreNotSaved) {
    struct Case {
        const char* name;
        fs::path file;
        bool fullDisk;
    };
    WriteFile(dir / "a file", "not a folder");
    // Makes the store's own path a folder, and one with something in it, so that the last checks
    // can tell it was not removed.
    fs::create_directories(path / "inside");
    for (const Case& c : {Case{"a folder where the store should be", path, false},
                          Case{"a file where its folder should be", dir / "a file" / "profile.db", false},
                          Case{"a full disk", dir / "new.db", true}}) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        test::FaultVfs::Install(0, c.fullDisk ? 1 : 0);
        {
            SettingsStore store(c.file);
            // Called once the constructor has run, so the fault is meant for opening alone; the
            // store is expected to stay unopened for the rest of its life.
            test::FaultVfs::Install();
            EXPECT_FALSE(store.IsOpen());
            EXPECT_TRUE(Log::Contains("could not be opened"));
            EXPECT_FALSE(store.SetInt("a", 1));
            // Repeating a value already held in memory still reports failure, because nothing on
            // disk holds it.
            EXPECT_FALSE(store.SetInt("a", 1));
            EXPECT_FALSE(store.SetString("b", "x"));
            EXPECT_EQ(store.GetInt("a", 5), 1);
            EXPECT_EQ(store.GetString("b"), "x");
            EXPECT_FALSE(store.DeleteKey("b"));
            EXPECT_FALSE(store.HasKey("b"));
            // Three sets and a delete have failed by now, yet the warning must appear exactly
            // once.
            EXPECT_EQ(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                                    [](const std::string& l) { return l.find("not saved") != l.npos; }),
                      1)
                << "said once";
        }
        // A new store on the same path must not know the key, which shows that the value lived
        // only in the first object.
        EXPECT_FALSE(SettingsStore(c.file).HasKey("a"));
    }
    EXPECT_TRUE(AsideFiles(path).empty());
    EXPECT_TRUE(AsideFiles(dir / "new.db").empty()) << "a store that could not be written is not damaged";
    EXPECT_TRUE(fs::exists(path / "inside")) << "left alone";
    EXPECT_EQ(ReadFile(dir / "a file"), "not a folder");
}

TEST_F(SettingsStoreTest, AFailedWriteIsReportedAndLeavesTheStoredValue) {
    SettingsStore store(path);
    ASSERT_TRUE(store.SetInt("Money", 1));
    // Another connection holding the write lock makes the store's next commit fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Log::Clear();
    EXPECT_FALSE(store.SetInt("Money", 2));
    EXPECT_FALSE(store.SetString("New", "x"));
    EXPECT_FALSE(store.DeleteKey("Money"));
    EXPECT_FALSE(store.DeleteAll());
    EXPECT_TRUE(Log::Contains("could not save 'Money'"));
    // Memory must agree with the disk after a refused write, so the old value is read back and not
    // 2.
    EXPECT_EQ(store.GetInt("Money"), 1);
    // The other connection still holds the lock here, so this can succeed only if an unchanged
    // value needs no write.
    EXPECT_TRUE(store.SetInt("Money", 1)) << "the disk already holds that value";
    EXPECT_FALSE(store.HasKey("New"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.SetInt("Money", 2));
    store.Close();
    EXPECT_EQ(SettingsStore(path).GetInt("Money"), 2);
}

// Counts rows through a connection of its own, so it sees only what has been committed. The
// condition is pasted into the SQL as it stands; a query that cannot run gives -1, which no
// expected count matches.
int CountRows(const fs::path& file, const char* where) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, (std::string("SELECT count(*) FROM settings WHERE ") + where).c_str(), -1, &st,
                       nullptr);
    int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    // Finalized before the close, because sqlite3_close() refuses while a statement is
    // outstanding.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

TEST_F(SettingsStoreTest, RowsWithUnreadableValuesAreSkippedAndCanBeDeleted) {
    // Creates the file and its table, which the raw INSERT below relies on.
    SettingsStore(path).SetInt("ok", 5);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The columns are key, kind and value. 1099511627776 is 2^40, too large for a 32-bit int, and
    // the next three rows hold a type that does not fit their kind. The whole number 3 in a float
    // row is acceptable and reads as 3.f.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO settings VALUES ('unknown kind', 9, 1),"
                           "('huge int', 1, 1099511627776),"
                           "('int as text', 1, 'x'), ('float as text', 2, 'x'), ('string as int', 3, 5),"
                           "('whole float', 2, 3)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    SettingsStore store(path);
    EXPECT_EQ(store.GetInt("ok"), 5);
    EXPECT_EQ(store.GetFloat("whole float"), 3.f);
    // Only "ok" and "whole float" count; the other five rows are skipped.
    EXPECT_EQ(store.Size(), 2u);
    EXPECT_EQ(store.KindOf("huge int"), Kind::None);
    EXPECT_TRUE(Log::Contains("ignoring key 'string as int'"));
    // The key was skipped on loading, so the delete has to reach the database although the store
    // does not list it.
    EXPECT_TRUE(store.DeleteKey("unknown kind"));
    store.Close();
    EXPECT_EQ(CountRows(path, "key = 'unknown kind'"), 0);
    EXPECT_EQ(CountRows(path, "key = 'int as text'"), 1) << "left as found";
}

TEST_F(SettingsStoreTest, ATransactionCommitsItsWritesTogetherAtTheOutermostEnd) {
    SettingsStore store(path);
    store.SetInt("Money", 100);
    {
        SettingsStore::Transaction outer(store);
        EXPECT_TRUE(store.SetInt("Money", 40));
        {
            // Ending the inner transaction must commit nothing; the checks after it still find the
            // old state on disk.
            SettingsStore::Transaction inner(store);
            EXPECT_TRUE(store.SetInt("Camaro_withDoor", 1));
        }
        EXPECT_EQ(store.GetInt("Camaro_withDoor"), 1) << "read back at once";
        EXPECT_EQ(CountRows(path, "key = 'Camaro_withDoor'"), 0) << "not on disk before the outermost end";
        // The separate connection still sees 100 while the store itself already gives 40.
        EXPECT_EQ(CountRows(path, "key = 'Money' AND value = 100"), 1);
        EXPECT_TRUE(store.SetInt("QuestBuyCarCount", 1));
    }
    EXPECT_EQ(CountRows(path, "key IN ('Camaro_withDoor', 'QuestBuyCarCount')"), 2);
    store.Close();
    SettingsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("Money"), 40);
    EXPECT_EQ(reopened.GetInt("Camaro_withDoor"), 1);
    EXPECT_EQ(reopened.GetInt("QuestBuyCarCount"), 1);
}

TEST_F(SettingsStoreTest, AFailureInATransactionUndoesAllOfItOnDiskAndInMemory) {
    test::FaultVfs::Install();
    struct Case {
        const char* name;
        // Receives an open store with Money = 100 and Car = "Camaro", and must end its transaction
        // without a commit. The shared checks then expect exactly those two values.
        std::function<void(SettingsStore&)> run;
    };
    const Case cases[] = {
        {"the commit failing as on a full disk",
         [](SettingsStore& store) {
             SettingsStore::Transaction tx(store);
             EXPECT_TRUE(store.SetInt("Money", 40));
             EXPECT_TRUE(store.DeleteKey("Car"));
             // Set after the first two writes and still in force when tx ends with the lambda, so
             // the commit meets the fault.
             test::FaultVfs::Install(0, 1);
             EXPECT_TRUE(store.SetInt("Camaro_withDoor", 1)) << "cached until the commit";
         }},
        {"a write before it refused",
         [&](SettingsStore& store) {
             sqlite3* other = nullptr;
             sqlite3_open(path.c_str(), &other);
             sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
             {
                 SettingsStore::Transaction tx(store);
                 EXPECT_FALSE(store.SetInt("Money", 40));
                 // The lock is released before the next write, so that write can fail only because
                 // the transaction has already lost one.
                 sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
                 EXPECT_FALSE(store.SetInt("Camaro_withDoor", 1)) << "the transaction can no longer commit";
             }
             sqlite3_close(other);
         }},
        {"left by an exception",
         [](SettingsStore& store) {
             try {
                 // Inside the try block, so it is destroyed during unwinding, where it must undo
                 // its writes instead of committing them.
                 SettingsStore::Transaction tx(store);
                 store.SetInt("Money", 40);
                 store.SetInt("Camaro_withDoor", 1);
                 store.DeleteKey("Car");
                 throw std::runtime_error("out");
             } catch (const std::runtime_error&) {
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder caseDir;
        // Changes the fixture's path, which the second case reads when it runs, so its extra
        // connection opens this case's file.
        path = caseDir / "profile.db";
        SettingsStore store(path);
        store.SetInt("Money", 100);
        store.SetString("Car", "Camaro");
        Log::Clear();
        c.run(store);
        // Ends the fault, so that the write after the rollback can succeed.
        test::FaultVfs::Install();
        EXPECT_EQ(store.GetInt("Money"), 100);
        EXPECT_EQ(store.GetString("Car"), "Camaro");
        EXPECT_FALSE(store.HasKey("Camaro_withDoor"));
        EXPECT_TRUE(Log::Contains("rolled back"));
        EXPECT_TRUE(store.SetInt("Money", 7)) << "the store goes on";
        store.Close();
        SettingsStore reopened(path);
        EXPECT_EQ(reopened.GetInt("Money"), 7);
        EXPECT_EQ(reopened.GetString("Car"), "Camaro");
        EXPECT_FALSE(reopened.HasKey("Camaro_withDoor"));
    }
}

// A power cut can take what was not synced: a transaction syncs its commit, a single write
// (a counter raised every jump) is left to the next checkpoint.
TEST_F(SettingsStoreTest, ATransactionSyncsItsCommitAndASingleWriteDoesNot) {
    test::FaultVfs::Install();
    SettingsStore store(path);
    store.SetInt("QuestJumpCount", 1);
    // Taken after the first write, so syncs from creating the store are not counted.
    int before = test::FaultVfs::syncs;
    store.SetInt("QuestJumpCount", 2);
    { SettingsStore::Transaction nothingWritten(store); }
    // Covers both the single write and the transaction that wrote nothing; neither may sync.
    EXPECT_EQ(test::FaultVfs::syncs, before);
    {
        SettingsStore::Transaction tx(store);
        store.SetInt("Money", 5);
    }
    // Only an increase is required, as the number of syncs in one commit is SQLite's affair.
    EXPECT_GT(test::FaultVfs::syncs, before);
    before = test::FaultVfs::syncs;
    store.SetInt("QuestJumpCount", 3);
    EXPECT_EQ(test::FaultVfs::syncs, before) << "single writes are back to the normal sync";
}

}  // namespace
}  // namespace tv
