// The key-value store on SQLite.
#include "platform/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace {
// One row a key; the value is either a text or an integer, told apart by SQLite's column type.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";
}  // namespace

void SqliteKeyValueStore::StatementDeleter::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}
void SqliteKeyValueStore::DbDeleter::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::filesystem::path& path,
                                                               std::string& error) {
    if (path.has_parent_path())
        FileSystem::CreateDirectories(path.parent_path());
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = "Cannot open the save file " + path.string() + ": " +
                (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        sqlite3_close(raw);
        return nullptr;
    }
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(raw, path));
    sqlite3_busy_timeout(raw, 2000);
    if (!store->Exec("PRAGMA journal_mode=WAL;") || !store->Exec("PRAGMA synchronous=NORMAL;") ||
        !store->Exec(kSchema) || !store->Prepare("SELECT value FROM kv WHERE key = ?1;", store->_select) ||
        !store->Prepare(
            "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2;",
            store->_upsertText) ||
        !store->Prepare(
            "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2;",
            store->_upsertInt) ||
        !store->Prepare("DELETE FROM kv WHERE key = ?1;", store->_delete)) {
        error = "Cannot use the save file " + path.string() + ": " + sqlite3_errmsg(raw);
        return nullptr;
    }
    return store;
}

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db, std::filesystem::path path)
    : _db(db), _path(std::move(path)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    Flush();
    _select.reset();
    _upsertText.reset();
    _upsertInt.reset();
    _delete.reset();
}

bool SqliteKeyValueStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(_db.get(), sql, nullptr, nullptr, &message) != SQLITE_OK) {
        Log::Errorf("Save file {}: {} ({})", _path.string(), message ? message : "error", sql);
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool SqliteKeyValueStore::Prepare(const char* sql, Statement& out) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(_db.get(), sql, -1, &s, nullptr) != SQLITE_OK)
        return false;
    out.reset(s);
    return true;
}

void SqliteKeyValueStore::LogFailure(const char* what) const {
    Log::Errorf("Save file {}: {} failed: {}", _path.string(), what, sqlite3_errmsg(_db.get()));
}

void SqliteKeyValueStore::BeginIfNeeded() {
    if (_inTransaction)
        return;
    _inTransaction = Exec("BEGIN IMMEDIATE;");
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const {
    sqlite3_stmt* s = _select.get();
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_reset(s);  // never leave a read open across a commit
    return found;
}

std::optional<std::string> SqliteKeyValueStore::FindString(std::string_view key) const {
    sqlite3_stmt* s = _select.get();
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::string> result;
    if (sqlite3_step(s) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        result.emplace(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    }
    sqlite3_reset(s);
    return result;
}

std::optional<std::int64_t> SqliteKeyValueStore::FindInt(std::string_view key) const {
    sqlite3_stmt* s = _select.get();
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::int64_t> result;
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_INTEGER)
        result = sqlite3_column_int64(s, 0);
    sqlite3_reset(s);
    return result;
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    BeginIfNeeded();
    sqlite3_stmt* s = _upsertText.get();
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) != SQLITE_DONE)
        LogFailure("write");
}

void SqliteKeyValueStore::SetInt(std::string_view key, std::int64_t value) {
    BeginIfNeeded();
    sqlite3_stmt* s = _upsertInt.get();
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(s, 2, value);
    if (sqlite3_step(s) != SQLITE_DONE)
        LogFailure("write");
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
    BeginIfNeeded();
    sqlite3_stmt* s = _delete.get();
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) != SQLITE_DONE)
        LogFailure("delete");
}

bool SqliteKeyValueStore::Flush() {
    if (!_inTransaction)
        return true;
    if (sqlite3_exec(_db.get(), "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        LogFailure("commit");
        // A failed commit may leave the transaction open; writes stay pending for the next flush.
        _inTransaction = !sqlite3_get_autocommit(_db.get());
        return false;
    }
    _inTransaction = false;
    return true;
}
