// The name of one tween or routine in its scheduler: a slot and the generation the slot had for it.
#pragma once

#include <cstdint>

struct ScheduleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};
