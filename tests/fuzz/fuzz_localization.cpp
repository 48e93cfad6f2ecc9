// Fuzz target: the localisation table as start-up loads it, then every text looked up and used as a format
// with the kinds of arguments the game passes (a number, a text, a fraction).
#include "foundation/Json.h"
#include "platform/Log.h"
#include "shell/LocalizationManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSilent(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = FuzzText(data, size);
    LocalizationManager localization;
    localization.LoadFromText(text, "Localization/EN");
    const Json doc = Json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("items") || !doc["items"].is_array())
        return 0;
    for (const auto& item : doc["items"]) {
        if (!item.is_object() || !item.contains("Key") || !item["Key"].is_string())
            continue;
        const std::string& value = localization.GetLocalizedValue(item["Key"].get<std::string>());
        LocalizationManager::Format(value, 12);
        LocalizationManager::Format(value, "five", 2.5);
    }
    return 0;
}
