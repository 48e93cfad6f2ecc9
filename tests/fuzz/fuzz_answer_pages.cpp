// Fuzz target: an answer web page through both site parsers of the level downloader, their sheet rows and
// the HTML text helpers.
#include "platform/Log.h"
#include "tests/fuzz/FuzzSupport.h"
#include "wordstack/HtmlText.h"
#include "wordstack/WSLevelParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSilent(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string page = FuzzText(data, size);
    WordStackLevelParser first(12, page, false);
    first.FixDuplicateWords();
    first.ParseLevelToJsonString();
    for (int level : {7, 8}) {
        SecondSiteLevelParser second(level, page, false);
        second.FixDuplicateWords();
        second.ParseLevelToJsonString();
    }
    HtmlText::Trim(HtmlText::Decode(page));
    return 0;
}
