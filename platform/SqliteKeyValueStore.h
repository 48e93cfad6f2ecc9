// The key-value store on SQLite in WAL mode: writes gather in one open transaction that Flush commits,
// so a killed process loses at most the writes since the last flush and never corrupts a record.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/IKeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteKeyValueStore final : public IKeyValueStore {
public:
    // nullptr, with `error` naming the path and the reason, when the file cannot be opened or prepared.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& path, std::string& error);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool HasKey(std::string_view key) const override;
    std::optional<std::string> FindString(std::string_view key) const override;
    std::optional<std::int64_t> FindInt(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int64_t value) override;
    void DeleteKey(std::string_view key) override;
    bool Flush() override;

    const std::filesystem::path& Path() const { return _path; }

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    SqliteKeyValueStore(sqlite3* db, std::filesystem::path path);
    bool Exec(const char* sql);
    bool Prepare(const char* sql, Statement& out);
    void BeginIfNeeded();
    void LogFailure(const char* what) const;

    struct DbDeleter {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, DbDeleter> _db;
    std::filesystem::path _path;
    bool _inTransaction = false;
    Statement _select, _upsertText, _upsertInt, _delete;
};
