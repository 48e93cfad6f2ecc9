// Fuzz target: The player profile "pd" as start-up reads it, with and without the upgrade marker of old
// profiles.
#include "platform/Log.h"
#include "tests/fuzz/FuzzEconomy.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSilent(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = FuzzText(data, size);
    PlayWithStoredRecord("pd", text, true);
    PlayWithStoredRecord("pd", text, false);
    return 0;
}
