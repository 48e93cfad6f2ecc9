// The key-value store on SQLite in WAL mode: writes gather in one open transaction that Flush commits,
// so a killed process loses at most the writes since the last flush and never corrupts a record.
//
// When the file cannot be written (a read-only data folder, a full disk) the game plays on: the store is
// read as it was saved, writes since then are kept in memory for this run, and one warning says that
// progress cannot be saved. Nothing already saved is lost; a full disk is tried again at every flush.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/IKeyValueStore.h"
#include "platform/StoreLock.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteKeyValueStore final : public IKeyValueStore {
public:
    // nullptr, with `error` naming the path and the reason, when the file can be neither opened for writing
    // nor read, or when another process has it open (then `inUse` is set: one writer at a time, see
    // StoreLock). A file that can only be read opens read-only (IsReadOnly).
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& path, std::string& error,
                                                     bool* inUse = nullptr);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool HasKey(std::string_view key) const override;
    std::optional<std::string> FindString(std::string_view key) const override;
    std::optional<std::int64_t> FindInt(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int64_t value) override;
    void DeleteKey(std::string_view key) override;
    // False while writes cannot reach the file (they are then kept in memory for this run).
    bool Flush() override;

    // Called when a write finds the disk full, before the save is given up: frees what can go (cached
    // files) and gives the bytes freed; the write is tried again when it freed any.
    void SetMakeRoom(std::function<std::uintmax_t()> makeRoom) { _makeRoom = std::move(makeRoom); }

    const std::filesystem::path& Path() const { return _path; }
    // Opened for reading only: nothing of this run is saved.
    bool IsReadOnly() const { return _readOnly; }
    // Writes of this run are held in memory because the file did not take them.
    bool IsSavingSuspended() const { return _suspended; }

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    struct DbDeleter {
        void operator()(sqlite3* db) const;
    };
    using Db = std::unique_ptr<sqlite3, DbDeleter>;
    // A written value; nothing for a deleted key.
    using Value = std::optional<std::variant<std::string, std::int64_t>>;
    using Changes = std::map<std::string, Value, std::less<>>;

    SqliteKeyValueStore(Db db, std::filesystem::path path, bool readOnly);
    static std::unique_ptr<SqliteKeyValueStore> OpenUnlocked(const std::filesystem::path& path,
                                                             std::string& error);
    static std::unique_ptr<SqliteKeyValueStore> OpenReadOnly(const std::filesystem::path& path,
                                                             std::string& error);
    bool Exec(const char* sql);
    bool Prepare(const char* sql, Statement& out);
    void BeginIfNeeded();
    void LogFailure(const char* what) const;
    // The change of `key` kept in memory, if any.
    const Value* Held(std::string_view key) const;
    void Write(std::string_view key, Value value);
    bool Step(std::string_view key, const Value& value);
    // The file stopped taking writes: the open transaction is rolled back and its writes move to memory.
    void Suspend(const char* what);
    void WarnOnce(const std::string& why);
    // Writes everything held in memory in one transaction; true when the file took it.
    bool WriteHeld();
    // After a failure: true when it was the disk being full and room was made.
    bool MadeRoom();
    // The open transaction's writes again, in a new transaction (the failed one is rolled back).
    bool ReplayPending();

    std::unique_ptr<StoreLock> _lock;  // held as long as the file is open; released after it closes
    Db _db;
    std::filesystem::path _path;
    bool _readOnly = false;
    bool _suspended = false;
    bool _warned = false;
    bool _inTransaction = false;
    Changes _pending;  // writes of the open transaction, to move to memory when it fails
    Changes _held;     // writes the file did not take, read before the file
    Statement _select, _upsertText, _upsertInt, _delete;
    std::function<std::uintmax_t()> _makeRoom;
};
