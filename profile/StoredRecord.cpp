// Safe reading of stored records.
#include "profile/StoredRecord.h"

#include <charconv>
#include <string>

#include "platform/Log.h"

namespace StoredRecord {

namespace {
// The text of a record that could not be kept anywhere goes to the log, cut to a size a log can take.
constexpr std::size_t MAX_LOGGED_TEXT = 64 * 1024;

// Gives the closing part of a log line when KeepBackup found no room; the log is then where the
// text survives.
std::string NotKept(const std::string& text) {
    if (text.size() <= MAX_LOGGED_TEXT)
        return fmt::format("all {} backup keys are taken, so this text is not kept: {}", MAX_BACKUPS, text);
    // The full size is logged beside the cut text to show how much is missing: of 70,000 bytes,
    // the first 65,536 appear.
    return fmt::format("all {} backup keys are taken, so this text ({} bytes) is not kept; it begins: {}",
                       MAX_BACKUPS, text.size(), text.substr(0, MAX_LOGGED_TEXT));
}
}  // namespace

// For the key "pd", slot 0 gives "pd.bad", slot 1 "pd.bad.1" and slot 99, the last one used,
// "pd.bad.99".
std::string BackupKey(std::string_view key, int slot) {
    std::string backup = std::string(key) + ".bad";
    if (slot > 0)
        backup += "." + std::to_string(slot);
    return backup;
}

// Walks the slots in order: one holding another text is passed over, one holding this text is
// returned without a write, and a free one is filled. A bad record read again at every start
// therefore takes one key instead of using up all of them.
std::optional<std::string> KeepBackup(IKeyValueStore& store, std::string_view key, const std::string& text) {
    // An earlier unreadable text may be the only copy of an old profile: never write over a different one.
    for (int slot = 0; slot < MAX_BACKUPS; ++slot) {
        std::string backup = BackupKey(key, slot);
        const auto existing = store.FindString(backup);
        if (existing && *existing != text)
            continue;
        if (!existing)
            store.SetString(backup, text);
        return backup;
    }
    return std::nullopt;
}

// Leaves the record under its own key untouched, so until something saves over it the next read
// fails again and finds the same backup.
void KeepBadRecord(IKeyValueStore& store, std::string_view key, const std::string& text,
                   std::string_view why) {
    if (const auto backup = KeepBackup(store, key, text))
        Log::Errorf("Stored record \"{}\" cannot be read ({}); kept under \"{}\", defaults used", key, why,
                    *backup);
    else
        Log::Errorf("Stored record \"{}\" cannot be read ({}); defaults used; {}", key, why, NotKept(text));
}

// The log level follows what happened to the text: a warning when a backup holds it, an error when
// it is left to the log.
void KeepPartlyReadRecord(IKeyValueStore& store, std::string_view key, const std::string& text,
                          const JsonRead::Problems& problems) {
    for (const auto& line : problems.Lines())
        Log::Warningf("Stored record \"{}\": {}; its default is used", key, line);
    if (const auto backup = KeepBackup(store, key, text))
        Log::Warningf("Stored record \"{}\" read with {} default(s); the stored text is kept under \"{}\"",
                      key, problems.Lines().size(), *backup);
    else
        Log::Errorf("Stored record \"{}\" read with {} default(s); {}", key, problems.Lines().size(),
                    NotKept(text));
}

void KeepCorrectedRecord(IKeyValueStore& store, std::string_view key, const std::string& text,
                         const std::vector<std::string>& corrections) {
    // Callers may pass an empty list after a read that corrected nothing; without this return, a
    // good record would get a backup too.
    if (corrections.empty())
        return;
    for (const auto& line : corrections)
        Log::Warningf("Stored record \"{}\": {}", key, line);
    if (const auto backup = KeepBackup(store, key, text))
        Log::Warningf("Stored record \"{}\" read with {} correction(s); the stored text is kept under \"{}\"",
                      key, corrections.size(), *backup);
    else
        Log::Errorf("Stored record \"{}\" read with {} correction(s); {}", key, corrections.size(),
                    NotKept(text));
}

// ABSENT leaves no log line or backup, whereas BAD has already been logged and backed up here, so
// callers need not report it again.
ReadStatus ReadJson(IKeyValueStore& store, std::string_view key, const std::function<void(const Json&)>& read,
                    bool mustBeObject) {
    const auto text = store.FindString(key);
    if (!text)
        return ReadStatus::ABSENT;
    try {
        // With exceptions switched off, the parser returns a discarded value for broken text. It
        // is turned into JsonTypeError below so that all rejections share one path.
        Json j = Json::parse(*text, nullptr, false);
        if (j.is_discarded())
            throw JsonTypeError("not valid JSON");
        if (mustBeObject && !j.is_object())
            throw JsonTypeError("expected a JSON object");
        // The callback may have taken some members before it throws, which is why Read fills a
        // copy and assigns it only on READ.
        read(j);
        return ReadStatus::READ;
    } catch (const JsonTypeError& e) {
        KeepBadRecord(store, key, *text, e.what());
    } catch (const nlohmann::json::exception& e) {
        // Covers errors the JSON library raises itself while the callback uses the document;
        // exceptions of other kinds pass on to the caller.
        KeepBadRecord(store, key, *text, e.what());
    }
    return ReadStatus::BAD;
}

// An integer entry wins, and text is parsed only when there is none. No value comes back both for
// an absent record and for a bad one; only the bad one is logged.
std::optional<std::int64_t> ReadInt(IKeyValueStore& store, std::string_view key) {
    if (auto value = store.FindInt(key))
        return value;
    const auto text = store.FindString(key);
    if (!text)
        return std::nullopt;
    std::int64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, value);
    // The whole text must be used up: "12" gives 12, but "12a" stops at the letter and is refused.
    // A number beyond 64 bits fails through ec.
    if (ec == std::errc{} && ptr == end && !text->empty())
        return value;
    KeepBadRecord(store, key, *text, "not a whole number");
    return std::nullopt;
}

}  // namespace StoredRecord
