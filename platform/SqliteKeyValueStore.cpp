// The key-value store on SQLite, with the read-only and full-disk fallbacks.
#include "platform/SqliteKeyValueStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace {
// One row a key; the value is either a text or an integer, told apart by SQLite's column type.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";
constexpr const char* kSelect = "SELECT value FROM kv WHERE key = ?1;";
// ?2 stands in both the insert and the update, so a single binding serves a new key and an
// existing one.
constexpr const char* kUpsert =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2;";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1;";

// A path as an SQLite file URI: the characters that end or escape the path part are percent-encoded.
std::string FileUri(const std::filesystem::path& path, bool immutable) {
    // For example "a%b#1.db" becomes "file:a%25b%231.db". Left as it is, the '#' would end the
    // path and the '%' would start an escape, so SQLite would look for another file.
    std::string uri = "file:";
    for (const char c : path.string()) {
        if (c == '%' || c == '?' || c == '#')
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    return immutable ? uri + "?immutable=1" : uri;
}

// An open that fails usually still hands back a handle with a detailed message; without a handle
// only the general text of the result code is left.
std::string Reason(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}
}  // namespace

void SqliteKeyValueStore::StatementDeleter::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}
void SqliteKeyValueStore::DbDeleter::operator()(sqlite3* db) const {
    // sqlite3_close refuses while a statement of the connection is not finalized, so the
    // statements must go before the handle.
    sqlite3_close(db);
}

// ---- opening

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::filesystem::path& path,
                                                               std::string& error, bool* inUse) {
    // Cleared first, so that after a null result true means only "another run has the file"; other
    // failures leave it false.
    if (inUse)
        *inUse = false;
    if (path.has_parent_path() && !FileSystem::Exists(path.parent_path()))
        FileSystem::CreateDirectories(path.parent_path());
    // Two runs on one file would each save their whole records from memory, the last writer wiping the
    // other's progress without a word: the second is refused before it reads anything.
    std::unique_ptr<StoreLock> lock;
    std::string lockError;
    switch (StoreLock::Acquire(path, lock, lockError)) {
        case StoreLock::Outcome::IN_USE:
            error = lockError;
            if (inUse)
                *inUse = true;
            return nullptr;
        case StoreLock::Outcome::UNAVAILABLE:
            // No lock could be had, which says nothing about another run, so the store is still
            // opened, just without that protection.
            Log::Warningf("Save file {}: {}; a second run on this folder would not be stopped", path.string(),
                          lockError);
            break;
        case StoreLock::Outcome::LOCKED:
            break;
    }
    auto store = OpenUnlocked(path, error);
    // The lock lives as long as the store. When the open failed, it goes with the local variable
    // on return.
    if (store)
        store->_lock = std::move(lock);
    return store;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::OpenUnlocked(const std::filesystem::path& path,
                                                                       std::string& error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before the result is looked at, because SQLite can return a handle that needs closing
    // even when the open failed.
    Db db(raw);
    if (rc != SQLITE_OK) {
        // The reason is read from the handle, so the text must be built before db.reset() closes
        // it.
        error = "Cannot open the save file " + path.string() + ": " + Reason(raw, rc);
        db.reset();
        // A file we may not create or write may still be read: the saved progress is worth more than none.
        return FileSystem::Exists(path) ? OpenReadOnly(path, error) : nullptr;
    }
    // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(raw, 2000);
    // The set-up writes (journal mode, table), so it fails on a file or folder we may not write; the store
    // is then opened for reading instead. It runs without logging: the one warning comes from OpenReadOnly.
    std::string why;
    // SQLite may open a file read-only although writing was asked for, and still report success; 1
    // means that happened.
    if (sqlite3_db_readonly(raw, "main") == 1)
        why = "the file is read-only";
    else
        for (const char* sql : {"PRAGMA journal_mode=WAL;", "PRAGMA synchronous=NORMAL;", kSchema})
            if (sqlite3_exec(raw, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
                // Copied into a string here, since SQLite's own message is gone once the handle is
                // closed below.
                why = sqlite3_errmsg(raw);
                break;
            }
    if (!why.empty()) {
        error = "Cannot write the save file " + path.string() + ": " + why;
        db.reset();
        return OpenReadOnly(path, error);
    }
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(std::move(db), path, false));
    // Prepared only after the set-up above, because compiling these statements needs the table kv
    // to exist. `raw` stays valid for the message below: the store now owns the same handle.
    if (!store->Prepare(kSelect, store->_select) || !store->Prepare(kUpsert, store->_upsertText) ||
        !store->Prepare(kUpsert, store->_upsertInt) || !store->Prepare(kDelete, store->_delete)) {
        error = "Cannot use the save file " + path.string() + ": " + sqlite3_errmsg(raw);
        return nullptr;
    }
    return store;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::OpenReadOnly(const std::filesystem::path& path,
                                                                       std::string& error) {
    // First as a normal reader (it sees saves still in the write-ahead log); a folder we may not write has
    // no shared-memory file for that, so then as an immutable file, which is exactly what it is this run.
    for (const bool immutable : {false, true}) {
        sqlite3* raw = nullptr;
        // SQLITE_OPEN_URI is what makes SQLite read the "file:" form and its immutable parameter
        // instead of taking the text as a plain file name.
        const int rc = sqlite3_open_v2(FileUri(path, immutable).c_str(), &raw,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        Db db(raw);
        if (rc != SQLITE_OK)
            continue;
        std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(std::move(db), path, true));
        // Opening alone barely touches the file; compiling the select reads the schema, so this is
        // the real test of whether it can be read. The write statements stay null, which holds
        // because Write never reaches Step on a read-only store.
        if (!store->Prepare(kSelect, store->_select))
            continue;
        if (immutable && FileSystem::Exists(path.string() + "-wal"))
            Log::Warningf(
                "Save file {}: the saves of the last run that were not merged into it cannot be read",
                path.string());
        // On entry `error` carries the reason why writing failed. It becomes the warning and is
        // then cleared, as the caller does get a store.
        store->WarnOnce(error.empty() ? "it cannot be written" : error);
        error.clear();
        return store;
    }
    if (error.empty())
        error = "Cannot open the save file " + path.string();
    error += "; nor can it be read";
    return nullptr;
}

SqliteKeyValueStore::SqliteKeyValueStore(Db db, std::filesystem::path path, bool readOnly)
    : _db(std::move(db)), _path(std::move(path)), _readOnly(readOnly) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    // This flush commits an open transaction or tries the held changes once more. If it fails, all
    // unsaved changes are in _held, so its size is the number lost. A read-only store stays quiet
    // here, having warned when it was opened.
    if (!Flush() && !_readOnly)
        Log::Errorf("Save file {}: {} change(s) of this run could not be saved", _path.string(),
                    _held.size());
    _select.reset();
    _upsertText.reset();
    _upsertInt.reset();
    _delete.reset();
    _db.reset();  // the file closes before its lock goes
}

// ---- statements

bool SqliteKeyValueStore::Exec(const char* sql) {
    char* message = nullptr;
    // The message is allocated by SQLite and must go back through sqlite3_free, which accepts
    // null.
    if (sqlite3_exec(_db.get(), sql, nullptr, nullptr, &message) != SQLITE_OK) {
        Log::Errorf("Save file {}: {} ({})", _path.string(), message ? message : "error", sql);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Leaves `out` untouched on failure and logs nothing; the callers turn a false into their own
// error or fallback.
bool SqliteKeyValueStore::Prepare(const char* sql, Statement& out) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(_db.get(), sql, -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return false;
    }
    out.reset(s);
    return true;
}

void SqliteKeyValueStore::LogFailure(const char* what) const {
    Log::Errorf("Save file {}: {} failed: {}", _path.string(), what, sqlite3_errmsg(_db.get()));
}

// The first write after a flush opens the transaction and later ones join it until Flush commits.
// IMMEDIATE takes the write lock now, so a locked file shows up here and not halfway through the
// writes. On failure _inTransaction stays false, which Write checks.
void SqliteKeyValueStore::BeginIfNeeded() {
    if (_inTransaction)
        return;
    _inTransaction = Exec("BEGIN IMMEDIATE;");
}

void SqliteKeyValueStore::WarnOnce(const std::string& why) {
    if (_warned)
        return;
    // Stays set until WriteHeld succeeds, so a long outage gives one warning and not one for each
    // write.
    _warned = true;
    if (_readOnly)
        Log::Warningf("{}; this run cannot be saved: the game goes on with the progress saved before", why);
    else
        Log::Warningf(
            "Save file {}: {}; progress cannot be saved for now (it is kept for this run, nothing saved "
            "before is lost)",
            _path.string(), why);
}

// ---- reading

const SqliteKeyValueStore::Value* SqliteKeyValueStore::Held(std::string_view key) const {
    // Three answers: null means the file decides, a pointer to an empty value means the key was
    // deleted in this run, and a pointer to a value is the current one.
    if (_held.empty())
        return nullptr;
    auto it = _held.find(key);
    return it == _held.end() ? nullptr : &it->second;
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const {
    // Only held changes need this look-up: writes of the open transaction are on the same
    // connection, so the select below already sees them.
    if (const Value* held = Held(key))
        return held->has_value();
    sqlite3_stmt* s = _select.get();
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_reset(s);  // never leave a read open across a commit
    return found;
}

std::optional<std::string> SqliteKeyValueStore::FindString(std::string_view key) const {
    if (const Value* held = Held(key)) {
        if (!*held)
            return std::nullopt;
        if (const auto* text = std::get_if<std::string>(&**held))
            return *text;
        // An integer reads as its decimal text, 42 as "42", just as SQLite converts it for a value
        // from the file.
        return std::to_string(std::get<std::int64_t>(**held));
    }
    sqlite3_stmt* s = _select.get();
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::string> result;
    if (sqlite3_step(s) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // The length is asked for after the text, so it counts the bytes of the converted text;
        // using it also keeps any zero bytes inside the value.
        result.emplace(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    }
    sqlite3_reset(s);
    return result;
}

std::optional<std::int64_t> SqliteKeyValueStore::FindInt(std::string_view key) const {
    if (const Value* held = Held(key)) {
        if (*held)
            if (const auto* number = std::get_if<std::int64_t>(&**held))
                return *number;
        // Deleted keys and texts both end here: a held text "42" is not parsed as a number.
        return std::nullopt;
    }
    sqlite3_stmt* s = _select.get();
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::int64_t> result;
    // The type is checked before the value is fetched, because sqlite3_column_int64 would turn a
    // text into a number, "abc" into 0. The value column has no declared type, so a text "42"
    // stays a text in the file too.
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_INTEGER)
        result = sqlite3_column_int64(s, 0);
    sqlite3_reset(s);
    return result;
}

// ---- writing

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

void SqliteKeyValueStore::SetInt(std::string_view key, std::int64_t value) {
    Write(key, value);
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
    Write(key, std::nullopt);
}

// Common path of sets and deletes, an empty value being a delete. Normally the change goes into
// the open transaction and into _pending, the copy from which the transaction can be rebuilt. Once
// the store is read-only or suspended it goes to _held alone, where the last value of a key wins.
void SqliteKeyValueStore::Write(std::string_view key, Value value) {
    if (_readOnly || _suspended) {
        _held.insert_or_assign(std::string(key), std::move(value));
        return;
    }
    BeginIfNeeded();
    // Recorded before the step, so that a failing write is itself part of what ReplayPending
    // repeats or Suspend keeps.
    _pending.insert_or_assign(std::string(key), value);
    if (!_inTransaction)
        Suspend("starting a write");
    else if (!Step(key, value) && !(MadeRoom() && ReplayPending()))
        Suspend("writing");
}

bool SqliteKeyValueStore::MadeRoom() {
    // The low byte is the primary result code: an extended 778 gives 10, an I/O error, and so is
    // not taken for a full disk. The code belongs to the latest call on the connection, so this
    // must be asked right after the failure.
    if (!_makeRoom || (sqlite3_errcode(_db.get()) & 0xFF) != SQLITE_FULL)
        return false;
    const std::uintmax_t freed = _makeRoom();
    if (freed == 0)
        return false;
    Log::Warningf("Save file {}: the disk is full; {} KB of cached files were dropped to make room",
                  _path.string(), freed / 1024);
    return true;
}

// Rebuilds the whole transaction, since a rollback also drops the writes that had succeeded: with
// a=1 stored and b=2 failing, both are run again. After a false the caller goes on to Suspend,
// which undoes a partial replay.
bool SqliteKeyValueStore::ReplayPending() {
    // SQLite may have rolled back by itself on a full disk; autocommit being on again tells so,
    // and a second ROLLBACK would only be an error.
    if (!sqlite3_get_autocommit(_db.get()))
        sqlite3_exec(_db.get(), "ROLLBACK;", nullptr, nullptr, nullptr);
    _inTransaction = sqlite3_exec(_db.get(), "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!_inTransaction)
        return false;
    for (const auto& [key, value] : _pending)
        if (!Step(key, value))
            return false;
    return true;
}

bool SqliteKeyValueStore::Step(std::string_view key, const Value& value) {
    sqlite3_stmt* s = !value                                        ? _delete.get()
                      : std::holds_alternative<std::string>(*value) ? _upsertText.get()
                                                                    : _upsertInt.get();
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
        if (const auto* text = std::get_if<std::string>(&*value))
            sqlite3_bind_text(s, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(s, 2, std::get<std::int64_t>(*value));
    }
    // Deleting a key that is not there also ends in SQLITE_DONE, so it counts as written.
    const bool done = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_reset(s);
    return done;
}

void SqliteKeyValueStore::Suspend(const char* what) {
    // Taken before the rollback, which would replace the message.
    const std::string reason = sqlite3_errmsg(_db.get());
    if (!sqlite3_get_autocommit(_db.get()))
        sqlite3_exec(_db.get(), "ROLLBACK;", nullptr, nullptr, nullptr);
    _inTransaction = false;
    // The rolled-back writes are newer than anything held before.
    for (auto& [key, value] : _pending)
        _held.insert_or_assign(key, std::move(value));
    _pending.clear();
    // From here writes go to _held and reads look there first, until a Flush gets them into the
    // file.
    _suspended = true;
    WarnOnce(fmt::format("{} failed ({})", what, reason));
}

// Writes all held changes in one transaction, all or none. _held is emptied only after the commit,
// so a failed attempt loses nothing and the next Flush starts over.
bool SqliteKeyValueStore::WriteHeld() {
    if (sqlite3_exec(_db.get(), "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    bool written = true;
    for (const auto& [key, value] : _held)
        if (!(written = Step(key, value)))
            break;
    written = written && sqlite3_exec(_db.get(), "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    // One more attempt, and only if space was freed. ReplayPending would not do here: while
    // suspended _pending is empty and the changes are in _held.
    if (!written && MadeRoom()) {
        if (!sqlite3_get_autocommit(_db.get()))
            sqlite3_exec(_db.get(), "ROLLBACK;", nullptr, nullptr, nullptr);
        written = sqlite3_exec(_db.get(), "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (auto it = _held.begin(); written && it != _held.end(); ++it)
            written = Step(it->first, it->second);
        written = written && sqlite3_exec(_db.get(), "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (written) {
        _held.clear();
        _suspended = false;
        _warned = false;  // a later failure is worth a warning of its own
        Log::Infof("Save file {}: progress is saved again", _path.string());
        return true;
    }
    if (!sqlite3_get_autocommit(_db.get()))
        sqlite3_exec(_db.get(), "ROLLBACK;", nullptr, nullptr, nullptr);
    return false;
}

bool SqliteKeyValueStore::Flush() {
    // True only if this run changed nothing, since changes to a read-only store never reach the
    // file.
    if (_readOnly)
        return _held.empty();
    if (_suspended)
        return WriteHeld();  // the disk may have room again
    if (!_inTransaction)
        return true;
    // A commit that failed for lack of space is tried once more after room was made, with the
    // transaction replayed first because the failure may have undone it.
    if (sqlite3_exec(_db.get(), "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK &&
        !(MadeRoom() && ReplayPending() &&
          sqlite3_exec(_db.get(), "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK)) {
        Suspend("saving");
        return false;
    }
    _inTransaction = false;
    // The copies are needed only until the commit; kept longer, a later replay or Suspend would
    // bring them back over newer data.
    _pending.clear();
    return true;
}
