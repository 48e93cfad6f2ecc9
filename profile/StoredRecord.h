// Safe reading of stored records: what cannot be read is logged and its text kept under a backup key that is
// never written over; a member of the wrong type takes its default while the rest of the record is kept.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Json.h"
#include "platform/IKeyValueStore.h"

namespace StoredRecord {

enum class ReadStatus { ABSENT, READ, BAD };

// Backup keys of one record: "<key>.bad", then "<key>.bad.1" up to "<key>.bad.<MAX_BACKUPS - 1>".
inline constexpr int MAX_BACKUPS = 100;
std::string BackupKey(std::string_view key, int slot = 0);

// Keeps `text` under the first free backup key of `key`, or finds the one that holds it already. Nothing
// when every backup key holds another text: then nothing is written over and the caller must log the text.
std::optional<std::string> KeepBackup(IKeyValueStore& store, std::string_view key, const std::string& text);

// Logs why the record under `key` cannot be read (defaults are used) and keeps its text as a backup; when the
// backups of the key are full the log line carries the text instead.
void KeepBadRecord(IKeyValueStore& store, std::string_view key, const std::string& text,
                   std::string_view why);

// Logs every member a tolerant read left at its default and keeps the original text as a backup; the record
// itself was read and is used.
void KeepPartlyReadRecord(IKeyValueStore& store, std::string_view key, const std::string& text,
                          const JsonRead::Problems& problems);

// Logs every value a read took but had to correct (a negative count, an oversized text; each line says
// what was stored and what is used) and keeps the original text as a backup.
void KeepCorrectedRecord(IKeyValueStore& store, std::string_view key, const std::string& text,
                         const std::vector<std::string>& corrections);

// Parses the text under `key` and hands the document to `read`, which throws JsonTypeError when it cannot
// take it (the record is then BAD). `mustBeObject` rejects documents that are not JSON objects.
ReadStatus ReadJson(IKeyValueStore& store, std::string_view key, const std::function<void(const Json&)>& read,
                    bool mustBeObject = true);

// Fills `out` from the record under `key`, member by member (a class with FromJson(j, problems)): members of
// the wrong type keep the value `out` had, are logged, and the text is kept as a backup. A text that is not a
// JSON object is BAD and leaves `out` as it was, as does ABSENT.
template <class Record>
ReadStatus Read(IKeyValueStore& store, std::string_view key, Record& out) {
    Record candidate = out;
    JsonRead::Problems problems;
    const auto status = ReadJson(store, key, [&](const Json& j) { candidate.FromJson(j, &problems); });
    if (status != ReadStatus::READ)
        return status;
    out = std::move(candidate);
    if (!problems.Empty())
        KeepPartlyReadRecord(store, key, store.GetString(key), problems);
    return status;
}

// An integer stored under `key`; a text that is not a whole number is kept as a backup.
std::optional<std::int64_t> ReadInt(IKeyValueStore& store, std::string_view key);

}  // namespace StoredRecord
