// Loading and lookup of the localisation table.
#include "shell/LocalizationManager.h"

#include <cassert>

#include "foundation/Json.h"
#include "platform/Log.h"
#include "platform/Services.h"

// Keeps the table of localised texts, looks texts up by key and formats them with arguments.
// Loading reads a JSON file and passes its content to the parser, which replaces the whole table.
// Formatting first screens the stored format string and then hands it to fmt, and any failure
// there is logged and yields the raw format. The instance pointer is set by the constructor and
// cleared by the destructor, so a manager must exist before code reaches it through that pointer.
LocalizationManager* LocalizationManager::Instance = nullptr;

LocalizationManager::LocalizationManager() {
    assert(Instance == nullptr && "one localisation manager at a time");
    Instance = this;
}

LocalizationManager::~LocalizationManager() {
    if (Instance == this)
        Instance = nullptr;
}

// The ready flag is set after a failed read too: it means that a load has ended, not that there
// are texts.
void LocalizationManager::LoadLocalizedText(const std::string& name) {
    std::optional<std::string> text;
    text = Services::Get().Files().ReadContent(name + ".json");
    if (!text) {
        localizedText.clear();
        Log::Error("Cannot find file!");
        isReady = true;
        return;
    }
    LoadFromText(*text, name);
}

void LocalizationManager::LoadFromText(const std::string& text, const std::string& name) {
    // Cleared before parsing, so a malformed document leaves an empty table rather than the
    // previous language's texts.
    localizedText.clear();
    // With exceptions turned off, a syntax error gives a discarded value, which is not an object
    // and so ends in the error branch below.
    const Json doc = Json::parse(text, nullptr, false);
    const Json* items = nullptr;
    if (doc.is_object())
        if (auto it = doc.find("items"); it != doc.end() && it->is_array())
            items = &*it;
    if (!items) {
        Log::Errorf("Localization {}: not a table of items", name);
    } else {
        for (const auto& item : *items) {
            if (!item.is_object() || !item.contains("Key") || !item["Key"].is_string()) {
                Log::Errorf("Localization {}: an entry without a text key is skipped", name);
                continue;
            }
            const std::string key = item["Key"].get<std::string>();
            // A missing or non-string value is stored as an empty text, so looking it up gives an
            // empty string and not the missing-text string.
            const std::string value = item.contains("Value") && item["Value"].is_string()
                                          ? item["Value"].get<std::string>()
                                          : std::string();
            // A repeated key is a fault of the file: keep the first text and say so.
            if (!localizedText.emplace(key, value).second)
                Log::Errorf("Localization {}: duplicate key {} ignored", name, key);
        }
    }
    Log::Infof("Data loaded, dictionary contains: {} entries", localizedText.size());
    isReady = true;
}

// Returns the reason to refuse a format, or nothing when it may go on to fmt. In "{:{}}" the field
// runs up to the first closing brace and is ":{", whose inner brace gets it refused.
std::optional<std::string> LocalizationManager::FormatProblem(std::string_view format) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '{')
            continue;
        if (i + 1 < format.size() && format[i + 1] == '{') {
            ++i;  // an escaped brace
            continue;
        }
        const std::size_t end = format.find('}', i + 1);
        if (end == std::string_view::npos)
            return std::nullopt;  // fmt refuses it itself
        const std::string_view field = format.substr(i + 1, end - i - 1);
        if (field.find('{') != std::string_view::npos)
            return std::string("a width or precision taken from an argument");
        const std::size_t colon = field.find(':');
        if (colon != std::string_view::npos) {
            // Every number after the colon is a width or a precision (or a fill digit, which is small).
            const std::string_view options = field.substr(colon + 1);
            for (std::size_t k = 0; k < options.size();) {
                if (options[k] < '0' || options[k] > '9') {
                    ++k;
                    continue;
                }
                // Capping at one above the limit keeps a long run of digits from overflowing and
                // still leaves it over the limit.
                long long value = 0;
                for (; k < options.size() && options[k] >= '0' && options[k] <= '9'; ++k)
                    value = std::min<long long>(value * 10 + (options[k] - '0'), MAX_FORMAT_WIDTH + 1LL);
                if (value > MAX_FORMAT_WIDTH)
                    return fmt::format("a width or precision above {}", MAX_FORMAT_WIDTH);
            }
        }
        i = end;
    }
    return std::nullopt;
}

// The reference points into the table, so a later load invalidates it; callers that keep the text
// must copy it.
const std::string& LocalizationManager::GetLocalizedValue(std::string_view key) const {
    static const std::string missing = missingTextString;
    auto it = localizedText.find(key);
    return it == localizedText.end() ? missing : it->second;
}

// Does not throw for a format that fails to match its arguments: the caller gets the format back
// with its placeholders visible.
std::string LocalizationManager::FormatStored(
    const std::string& format, const fmt::dynamic_format_arg_store<fmt::format_context>& args) {
    if (auto problem = FormatProblem(format)) {
        Log::Errorf("Localized format \"{}\" is not formatted: {}", format, *problem);
        return format;
    }
    try {
        return fmt::vformat(format, args);
    } catch (const fmt::format_error& e) {
        Log::Errorf("Localized format \"{}\" does not fit its arguments: {}", format, e.what());
        return format;
    }
}
