// The slices atlas: the nine-slice frames (buttons, cards, panels) looked up by name.
#pragma once

#include "shell/atlas/BaseAtlasBinding.h"

class SlicesAtlasBinding final : public AtlasBindingInstance<SlicesAtlasBinding> {
public:
    static constexpr const char* ASSET_NAME = "SlicesAtlasBindingPrefab";
};
