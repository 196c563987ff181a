#include "engine/platform/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/platform/StoreSalvage.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <ctime>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <system_error>
#include <unordered_map>

namespace tv {
namespace fs = std::filesystem;

namespace {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using ValueMap = std::unordered_map<std::string, SettingsStore::Value, StringHash, std::equal_to<>>;

// How an attempt to open the store went: a file that is not a readable store is "Corrupt" and
// gets moved aside; anything else (permissions, locks, a full disk) leaves the file alone.
enum class OpenOutcome { Ok, Corrupt, Failed };

bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool SameValue(const SettingsStore::Value& a, const SettingsStore::Value& b) {
    if (a.index() != b.index()) return false;
    // Bitwise for floats, so that -0 and NaN count as the values they are.
    if (auto* fa = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

std::string LocalStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// SQLite's side files belong to the main file: a stale WAL next to a fresh store would be replayed
// into it, so they move with the main file (or go).
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

std::optional<fs::path> MoveAside(const fs::path& path) {
    // Suffixes are appended one at a time: `"literal" + std::string` trips GCC 12's -Wrestrict.
    const fs::path base = WithSuffix(WithSuffix(path, ".corrupt-"), LocalStamp());
    fs::path aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(WithSuffix(aside, "-wal"), ec); ++n)
        aside = WithSuffix(WithSuffix(base, "-"), std::to_string(n));
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("Settings store {}: could not move it aside: {}", path.string(), ec.message());
        return std::nullopt;
    }
    for (const char* suffix : kSideFiles) {
        fs::path side = WithSuffix(path, suffix);
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, WithSuffix(aside, suffix), ec);
        if (ec && !fs::remove(side, ec)) {
            Log::Error("Settings store {}: could not remove {}", path.string(), side.string());
            return std::nullopt;
        }
    }
    return aside;
}

// A statement used while opening, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : prepared_(sqlite3_prepare_v2(db, sql, -1, &st_, nullptr)) {}
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int Prepared() const { return prepared_; }
    int Step() { return sqlite3_step(st_); }
    sqlite3_stmt* get() const { return st_; }

private:
    sqlite3_stmt* st_ = nullptr;
    const int prepared_;
};

std::string_view ColumnText(sqlite3_stmt* st, int col) {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string_view();
}

// A stored value of the kind its row names; none when the two disagree.
std::optional<SettingsStore::Value> MakeValue(int64_t kind, const StoreSalvage::Column& column) {
    switch (static_cast<SettingsStore::Kind>(kind)) {
        case SettingsStore::Kind::Int: {
            const int64_t* v = std::get_if<int64_t>(&column);
            if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
                return std::nullopt;
            return static_cast<int32_t>(*v);
        }
        case SettingsStore::Kind::Float:
            // SQLite stores a NaN as NULL.
            if (std::holds_alternative<std::monostate>(column))
                return std::numeric_limits<float>::quiet_NaN();
            if (auto* d = std::get_if<double>(&column)) return static_cast<float>(*d);
            if (auto* i = std::get_if<int64_t>(&column)) return static_cast<float>(*i);
            return std::nullopt;
        case SettingsStore::Kind::String:
            if (auto* text = std::get_if<std::string>(&column)) return *text;
            return std::nullopt;
        case SettingsStore::Kind::None:
            break;
    }
    return std::nullopt;
}

std::optional<SettingsStore::Value> ReadValue(sqlite3_stmt* st, int kind) {
    switch (sqlite3_column_type(st, 2)) {
        case SQLITE_INTEGER:
            return MakeValue(kind, sqlite3_column_int64(st, 2));
        case SQLITE_FLOAT:
            return MakeValue(kind, sqlite3_column_double(st, 2));
        case SQLITE_TEXT:
            return MakeValue(kind, std::string(ColumnText(st, 2)));
        case SQLITE_NULL:
            return MakeValue(kind, std::monostate{});
        default:
            return std::nullopt;
    }
}

}  // namespace

struct SettingsStore::Impl {
    fs::path path;
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    ValueMap values;
    std::string error;  // the last failure, for the log
    Damage damage = Damage::None;
    size_t salvaged = 0;
    bool toldUnsaved = false;

    // The open transactions: how deep, whether BEGIN has reached the disk (at the first write),
    // whether a write failed, and what each key written held before it.
    int depth = 0;
    bool begun = false, failed = false;
    std::unordered_map<std::string, std::optional<SettingsStore::Value>> undo;

    OpenOutcome Fail(int rc) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return IsCorruption(rc) ? OpenOutcome::Corrupt : OpenOutcome::Failed;
    }

    // Runs sql to its end, keeping the first row's first column in firstRow when asked.
    OpenOutcome Run(const char* sql, std::string* firstRow = nullptr) {
        Statement st(db, sql);
        if (st.Prepared() != SQLITE_OK) return Fail(st.Prepared());
        int rc;
        while ((rc = st.Step()) == SQLITE_ROW)
            if (firstRow && firstRow->empty()) *firstRow = ColumnText(st.get(), 0);
        return rc == SQLITE_DONE ? OpenOutcome::Ok : Fail(rc);
    }

    OpenOutcome Load() {
        Statement st(db, "SELECT key, kind, value FROM settings");
        if (st.Prepared() != SQLITE_OK) {
            OpenOutcome o = Fail(st.Prepared());
            // A "settings" table without these columns: not a store of ours.
            return (st.Prepared() & 0xff) == SQLITE_ERROR ? OpenOutcome::Corrupt : o;
        }
        int rc;
        while ((rc = st.Step()) == SQLITE_ROW) {
            std::string key(ColumnText(st.get(), 0));
            if (auto v = ReadValue(st.get(), sqlite3_column_int(st.get(), 1)))
                values.insert_or_assign(std::move(key), std::move(*v));
            else
                Log::Warn("Settings store {}: ignoring key '{}' with an unreadable value", path.string(),
                          key);
        }
        return rc == SQLITE_DONE ? OpenOutcome::Ok : Fail(rc);
    }

    OpenOutcome Prepare(const char* sql, sqlite3_stmt** st) {
        int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr);
        return rc == SQLITE_OK ? OpenOutcome::Ok : Fail(rc);
    }

    OpenOutcome Connect() {
        std::error_code ec;
        if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0) {
            // SQLite would take it for a new store; a store of ours is never empty on disk.
            error = "the file is empty";
            return OpenOutcome::Corrupt;
        }
        int rc = sqlite3_open_v2(path.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) return Fail(rc);
        sqlite3_extended_result_codes(db, 1);
        // Nothing writes to the file until it is known to be a store of ours, so that a damaged
        // one (and its log) is kept as it was found: closing would otherwise checkpoint into it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        std::string check;
        OpenOutcome o = Run("PRAGMA quick_check", &check);
        if (o == OpenOutcome::Ok && check != "ok") {
            error = "integrity check: " + check;
            o = OpenOutcome::Corrupt;
        }
        std::string tables;
        if (o == OpenOutcome::Ok)
            o = Run("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'", &tables);
        if (o == OpenOutcome::Ok && tables == "1") o = Load();
        std::string mode;
        if (o == OpenOutcome::Ok) o = Run("PRAGMA journal_mode=WAL", &mode);
        if (o == OpenOutcome::Ok && mode != "wal") {
            error = "journal mode stays " + mode;
            o = OpenOutcome::Failed;
        }
        // In WAL mode NORMAL keeps every commit through an app crash; only power loss can
        // roll back the last few.
        if (o == OpenOutcome::Ok) o = Run("PRAGMA synchronous=NORMAL");
        if (o == OpenOutcome::Ok)
            o =
                Run("CREATE TABLE IF NOT EXISTS settings("
                    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
        if (o == OpenOutcome::Ok)
            o = Prepare("INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)", &put);
        if (o == OpenOutcome::Ok) o = Prepare("DELETE FROM settings WHERE key = ?1", &erase);
        if (o == OpenOutcome::Ok) o = Prepare("DELETE FROM settings", &eraseAll);
        if (o == OpenOutcome::Ok) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return o;
    }

    void Disconnect() {
        for (sqlite3_stmt** st : {&put, &erase, &eraseAll}) {
            sqlite3_finalize(*st);
            *st = nullptr;
        }
        sqlite3_close(db);
        db = nullptr;
        values.clear();
        begun = failed = false;
        undo.clear();
    }

    bool Exec(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        error = sqlite3_errmsg(db);
        return false;
    }

    // Before a write to disk: inside a transaction, opens it on disk at its first write. False
    // when the transaction can no longer commit.
    bool Join() {
        if (depth == 0) return true;
        if (failed) {
            error = "an earlier write of the same transaction failed";
            return false;
        }
        if (!begun && !(Exec("PRAGMA synchronous=FULL") && Exec("BEGIN"))) {
            failed = true;
            return false;
        }
        begun = true;
        return true;
    }

    // Inside a transaction, what the key held before its first write there.
    void Remember(std::string_view key) {
        if (depth == 0 || undo.find(std::string(key)) != undo.end()) return;
        auto it = values.find(key);
        undo.emplace(std::string(key), it == values.end() ? std::nullopt : std::optional(it->second));
    }

    // A write to disk that failed; inside a transaction it dooms the whole transaction.
    bool Failed(const std::string& what) {
        if (depth > 0) failed = true;
        Log::Error("Settings store {}: could not {}: {}", path.string(), what, error);
        return false;
    }

    // Puts the memory back as the disk holds it after a rollback.
    void Undo() {
        for (auto& [key, value] : undo) {
            if (value)
                values.insert_or_assign(key, std::move(*value));
            else
                values.erase(key);
        }
    }

    // Steps a prepared write to its end and makes it ready for the next use.
    bool Commit(sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc == SQLITE_DONE;
    }

    // A change with no store open: kept in memory for the run; said once, not at every write.
    bool Unsaved() {
        if (!toldUnsaved)
            Log::Error("Settings store is not open: changes are kept for this run only and not saved");
        toldUnsaved = true;
        return false;
    }
};

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {}

SettingsStore::SettingsStore(const fs::path& path) : SettingsStore() { Open(path); }

SettingsStore::~SettingsStore() { Close(); }

bool SettingsStore::Open(const fs::path& path) {
    Close();
    impl_->path = path;
    impl_->damage = Damage::None;
    impl_->salvaged = 0;
    impl_->toldUnsaved = false;
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    bool created = !fs::exists(path, ec);
    OpenOutcome o = impl_->Connect();
    if (o == OpenOutcome::Corrupt) {
        std::string why = impl_->error;
        impl_->Disconnect();
        auto aside = MoveAside(path);
        if (!aside) return false;
        Log::Warn("Settings store {} is not a readable database ({}); moved it to {} and started afresh",
                  path.string(), why, aside->string());
        created = true;
        o = impl_->Connect();
        if (o == OpenOutcome::Ok) Salvage(*aside);
    }
    if (o != OpenOutcome::Ok) {
        Log::Error("Settings store {} could not be opened: {}", path.string(), impl_->error);
        impl_->Disconnect();
        // A file this attempt began (on a full disk, say) would read as damaged next time.
        if (created) {
            fs::remove(path, ec);
            for (const char* suffix : kSideFiles) fs::remove(WithSuffix(path, suffix), ec);
        }
        return false;
    }
    return true;
}

void SettingsStore::Salvage(const fs::path& damaged) {
    {
        Transaction together(*this);
        for (auto& row : StoreSalvage::ReadRows(damaged))
            if (auto value = MakeValue(row.kind, row.value)) Put(row.key, std::move(*value));
    }
    impl_->salvaged = Size();
    impl_->damage = impl_->salvaged > 0 ? Damage::Restored : Damage::Lost;
    if (impl_->salvaged > 0)
        Log::Warn("Settings store {}: restored {} values from the damaged copy", impl_->path.string(),
                  impl_->salvaged);
    else
        Log::Warn("Settings store {}: nothing could be read back from the damaged copy",
                  impl_->path.string());
}

void SettingsStore::Close() { impl_->Disconnect(); }

bool SettingsStore::IsOpen() const { return impl_->db != nullptr; }

const fs::path& SettingsStore::Path() const { return impl_->path; }

SettingsStore::Damage SettingsStore::FoundDamage() const { return impl_->damage; }

size_t SettingsStore::SalvagedRows() const { return impl_->salvaged; }

bool SettingsStore::Put(std::string_view key, Value value) {
    auto it = impl_->values.find(key);
    // The disk already holds it: games write the same value every frame.
    if (it != impl_->values.end() && SameValue(it->second, value)) return impl_->db || impl_->Unsaved();
    const std::string what = fmt::format("save '{}'", key);
    if (!impl_->db) {
        impl_->values.insert_or_assign(std::string(key), std::move(value));
        return impl_->Unsaved();
    }
    if (!impl_->Join()) return impl_->Failed(what);
    sqlite3_stmt* st = impl_->put;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(st, 2, static_cast<int>(value.index() + 1));
    if (auto* i = std::get_if<int32_t>(&value))
        sqlite3_bind_int(st, 3, *i);
    else if (auto* f = std::get_if<float>(&value))
        sqlite3_bind_double(st, 3, *f);
    else {
        auto& s = std::get<std::string>(value);
        sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    if (!impl_->Commit(st)) return impl_->Failed(what);
    impl_->Remember(key);
    if (it != impl_->values.end())
        it->second = std::move(value);
    else
        impl_->values.emplace(std::string(key), std::move(value));
    return true;
}

bool SettingsStore::SetInt(std::string_view key, int32_t value) { return Put(key, value); }
bool SettingsStore::SetFloat(std::string_view key, float value) { return Put(key, value); }
bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    return Put(key, std::string(value));
}

bool SettingsStore::DeleteKey(std::string_view key) {
    // Always run: a row ignored at load as unreadable is still removed.
    const std::string what = fmt::format("delete '{}'", key);
    if (!impl_->db) {
        if (auto it = impl_->values.find(key); it != impl_->values.end()) impl_->values.erase(it);
        return impl_->Unsaved();
    }
    if (!impl_->Join()) return impl_->Failed(what);
    sqlite3_bind_text(impl_->erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (!impl_->Commit(impl_->erase)) return impl_->Failed(what);
    impl_->Remember(key);
    if (auto it = impl_->values.find(key); it != impl_->values.end()) impl_->values.erase(it);
    return true;
}

bool SettingsStore::DeleteAll() {
    if (!impl_->db) {
        impl_->values.clear();
        return impl_->Unsaved();
    }
    if (!impl_->Join() || !impl_->Commit(impl_->eraseAll)) return impl_->Failed("delete all keys");
    for (auto& [key, value] : impl_->values) impl_->Remember(key);
    impl_->values.clear();
    return true;
}

SettingsStore::Transaction::Transaction(SettingsStore& store)
    : store_(store), exceptions_(std::uncaught_exceptions()) {
    store_.Begin();
}

SettingsStore::Transaction::~Transaction() { store_.End(std::uncaught_exceptions() == exceptions_); }

void SettingsStore::Begin() { ++impl_->depth; }

void SettingsStore::End(bool commit) {
    Impl& m = *impl_;
    if (--m.depth > 0) return;
    if (m.begun) {
        if (!commit) m.error = "its scope was left by an exception";
        if (!(commit && !m.failed && m.Exec("COMMIT"))) {
            Log::Error("Settings store {}: a transaction was rolled back: {}", m.path.string(), m.error);
            if (!sqlite3_get_autocommit(m.db)) m.Exec("ROLLBACK");
            m.Undo();
        }
    }
    if (m.db && (m.begun || m.failed)) m.Exec("PRAGMA synchronous=NORMAL");
    m.begun = m.failed = false;
    m.undo.clear();
}

const SettingsStore::Value* SettingsStore::Find(std::string_view key) const {
    auto it = impl_->values.find(key);
    return it == impl_->values.end() ? nullptr : &it->second;
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t fallback) const {
    const Value* v = Find(key);
    const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
    return i ? *i : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    const Value* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(fallback);
}

bool SettingsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

SettingsStore::Kind SettingsStore::KindOf(std::string_view key) const {
    const Value* v = Find(key);
    return v ? static_cast<Kind>(v->index() + 1) : Kind::None;
}

size_t SettingsStore::Size() const { return impl_->values.size(); }

std::vector<SettingsStore::Entry> SettingsStore::Entries() const {
    std::vector<Entry> out;
    out.reserve(impl_->values.size());
    for (auto& [key, value] : impl_->values) out.push_back({key, value});
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

}  // namespace tv
