// The joined steps of the save cascade.
#include "profile/SaveCascade.h"

#include <array>
#include <cstdint>

namespace {
struct Slot {
    SaveCascade::Saver save;
    SaveCascade::Starter start;
    std::uint64_t id = 0;
};
constexpr std::size_t STEP_COUNT = 4;
std::array<Slot, STEP_COUNT> slots;
std::uint64_t nextId = 0;
}  // namespace

Subscription SaveCascade::Join(SaveStep step, Saver save, Starter startForPlayer) {
    const auto index = static_cast<std::size_t>(step);
    const std::uint64_t id = ++nextId;
    slots[index] = Slot{std::move(save), std::move(startForPlayer), id};
    return Subscription([index, id] {
        if (slots[index].id == id)
            slots[index] = Slot{};
    });
}

bool SaveCascade::Joined(SaveStep step) {
    return slots[static_cast<std::size_t>(step)].id != 0;
}

void SaveCascade::StartParticipants(bool isNewPlayer) {
    for (std::size_t i = 0; i < STEP_COUNT; ++i) {
        auto start = slots[i].start;  // copy: a hook may leave or join
        if (start)
            start(isNewPlayer);
    }
}

void SaveCascade::SaveParticipants() {
    for (std::size_t i = 0; i < STEP_COUNT; ++i) {
        auto save = slots[i].save;
        if (save)
            save();
    }
}
