// Safe reading of stored records.
#include "profile/StoredRecord.h"

#include <charconv>
#include <string>

#include "platform/Log.h"

namespace StoredRecord {

std::string BackupKey(std::string_view key) {
    return std::string(key) + ".bad";
}

void KeepBadRecord(IKeyValueStore& store, std::string_view key, const std::string& text,
                   std::string_view why) {
    // An earlier unreadable text may still be the only copy of an old profile: never write over a
    // different one, take the next free numbered key instead ("pd.bad", "pd.bad.1", ...).
    constexpr int MAX_BACKUPS = 100;
    std::string backup = BackupKey(key);
    for (int n = 1; n < MAX_BACKUPS; ++n) {
        const auto existing = store.FindString(backup);
        if (!existing || *existing == text)
            break;
        backup = BackupKey(key) + "." + std::to_string(n);
    }
    Log::Errorf("Stored record \"{}\" cannot be read ({}); kept under \"{}\", defaults used", key, why,
                backup);
    store.SetString(backup, text);
}

ReadStatus ReadJson(IKeyValueStore& store, std::string_view key, const std::function<void(const Json&)>& read,
                    bool mustBeObject) {
    const auto text = store.FindString(key);
    if (!text)
        return ReadStatus::ABSENT;
    try {
        Json j = Json::parse(*text, nullptr, false);
        if (j.is_discarded())
            throw JsonTypeError("not valid JSON");
        if (mustBeObject && !j.is_object())
            throw JsonTypeError("expected a JSON object");
        read(j);
        return ReadStatus::READ;
    } catch (const JsonTypeError& e) {
        KeepBadRecord(store, key, *text, e.what());
    } catch (const nlohmann::json::exception& e) {
        KeepBadRecord(store, key, *text, e.what());
    }
    return ReadStatus::BAD;
}

std::optional<std::int64_t> ReadInt(IKeyValueStore& store, std::string_view key) {
    if (auto value = store.FindInt(key))
        return value;
    const auto text = store.FindString(key);
    if (!text)
        return std::nullopt;
    std::int64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, value);
    if (ec == std::errc{} && ptr == end && !text->empty())
        return value;
    KeepBadRecord(store, key, *text, "not a whole number");
    return std::nullopt;
}

}  // namespace StoredRecord
