// Safe reading of stored records: an unreadable record is logged and kept under a backup key, defaults stay.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Json.h"
#include "platform/IKeyValueStore.h"

namespace StoredRecord {

enum class ReadStatus { ABSENT, READ, BAD };

// Where the text of an unreadable record is kept: the key followed by ".bad".
std::string BackupKey(std::string_view key);

// Logs why the record under `key` cannot be read and keeps its text under the backup key; when that key
// already holds a different text, under the first free "<backup>.<n>".
void KeepBadRecord(IKeyValueStore& store, std::string_view key, const std::string& text,
                   std::string_view why);

// Parses the text under `key` and hands the document to `read`, which throws JsonTypeError on a wrong member.
// `mustBeObject` rejects documents that are not JSON objects.
ReadStatus ReadJson(IKeyValueStore& store, std::string_view key, const std::function<void(const Json&)>& read,
                    bool mustBeObject = true);

// Fills `out` from the record under `key` (a class with FromJson); on BAD or ABSENT `out` is left as it was.
template <class Record>
ReadStatus Read(IKeyValueStore& store, std::string_view key, Record& out) {
    Record candidate = out;
    const auto status = ReadJson(store, key, [&](const Json& j) { candidate.FromJson(j); });
    if (status == ReadStatus::READ)
        out = std::move(candidate);
    return status;
}

// An integer stored under `key`; a text that is not a whole number is kept under the backup key.
std::optional<std::int64_t> ReadInt(IKeyValueStore& store, std::string_view key);

}  // namespace StoredRecord
