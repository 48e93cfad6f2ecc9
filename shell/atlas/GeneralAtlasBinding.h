// The general atlas: icons looked up by name (the settings popup's switches among them).
#pragma once

#include "shell/atlas/BaseAtlasBinding.h"

class GeneralAtlasBinding final : public AtlasBindingInstance<GeneralAtlasBinding> {
public:
    static constexpr const char* ASSET_NAME = "GeneralAtlasBindingPrefab";
};
