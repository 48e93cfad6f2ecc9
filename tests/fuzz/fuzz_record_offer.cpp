// Fuzz target: The record of offers shown, "offer", as start-up reads it, then offers checked and saved.
#include "platform/Log.h"
#include "tests/fuzz/FuzzEconomy.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSilent(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = FuzzText(data, size);
    PlayWithStoredRecord("offer", text, true, PlayOffers);
    return 0;
}
