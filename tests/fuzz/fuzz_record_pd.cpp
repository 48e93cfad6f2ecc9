// Fuzz target: The player profile "pd" as start-up reads it, with and without the upgrade marker of old
// profiles, then a level's end, the bonus words, the unlocks, the daily gift and a save.
#include "platform/Log.h"
#include "tests/fuzz/FuzzEconomy.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSilent(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = FuzzText(data, size);
    // Inputs of even length are profiles with the upgrade marker, odd ones old profiles without it: each
    // input runs one start-up path, and the corpus holds both.
    PlayWithStoredRecord("pd", text, size % 2 == 0, PlayProfile);
    return 0;
}
