// The platform service table.
#include "platform/Services.h"

Services* Services::Instance = nullptr;

// The two salts differ, so the two generators start from different states although both come from
// one seed.
Services::Services(Table table, std::uint64_t seed)
    : _t(table), _wordSearchRng(seed ^ 0x9E3779B97F4A7C15ull), _wordStackRng(seed ^ 0xC2B2AE3D27D4EB4Full) {
    Instance = this;
}

Services::~Services() {
    if (Instance == this)
        Instance = nullptr;
}
