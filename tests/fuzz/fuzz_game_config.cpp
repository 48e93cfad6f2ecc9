// Fuzz target: the configuration document as a download (plain JSON) and as its cached file (Base64), then a
// short session of the economy under it.
#include "platform/Base64.h"
#include "platform/Log.h"
#include "profile/NewPlayerInventory.h"
#include "tests/fuzz/FuzzEconomy.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
void PlayUnder(const std::string& document) {
    ConfigDataModel fresh;  // as the manager reads a downloaded or cached document
    try {
        fresh.FromJson(JsonRead::ParseObject(document));
    } catch (const JsonTypeError&) {
        return;
    }
    NEW_PLAYER_INVENTORY(fresh);
    // A new player (the inventory from the configuration's entries), and an old profile of a later level.
    PlayWithStoredRecord("", "", true, PlayALittle, &fresh);
    PlayWithStoredRecord("pd", R"({"level":40,"stackLevel":40})", false, PlayALittle, &fresh);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSilent(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = FuzzText(data, size);
    PlayUnder(text);
    if (const auto decoded = Base64::Decode(text))
        PlayUnder(*decoded);
    return 0;
}
