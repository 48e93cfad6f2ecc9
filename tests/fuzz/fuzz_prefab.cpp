// Fuzz target: a prefab layout built into a node tree with the engine's component types (no bundle: sprites
// and fonts are missing, as a broken bundle would have them), then laid out and destroyed.
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "platform/Log.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetSilent(true);
    // The engine owns the registry in the game; the fuzzer has no engine, so it keeps one for the process.
    static ComponentRegistry registry;
    ComponentRegistry::RegisterEngineTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Json layout = Json::parse(FuzzText(data, size), nullptr, false);
    if (layout.is_discarded())
        return 0;
    auto tree = Prefabs::Build(layout, "FuzzPrefab");
    return 0;
}
