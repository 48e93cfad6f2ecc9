// The joined steps of the save cascade.
#include "profile/SaveCascade.h"

#include <stdexcept>
#include <string>

// Holds one slot of callbacks per save step and runs them in the order of the enum's values. A
// manager joins through Require and Join, and the account then calls StartParticipants or
// SaveParticipants; empty slots are passed over.
SaveCascade* SaveCascade::Instance = nullptr;

SaveCascade::SaveCascade() {
    Instance = this;
}

SaveCascade::~SaveCascade() {
    if (Instance == this)
        Instance = nullptr;
}

SaveCascade& SaveCascade::Require(const char* who) {
    if (!Instance)
        throw std::logic_error(std::string(who) +
                               " joins the save cascade: construct the AccountManager first");
    return *Instance;
}

Subscription SaveCascade::Join(SaveStep step, Saver save, Starter startForPlayer) {
    const auto index = static_cast<std::size_t>(step);
    // Ids start at 1, so 0 marks a free slot, which is what Joined tests.
    const std::uint64_t id = ++_state->nextId;
    _state->slots[index] = Slot{std::move(save), std::move(startForPlayer), id};
    // A weak reference lets a subscription end after the cascade is gone. If join 2 has replaced
    // join 1, ending subscription 1 finds id 2 and leaves the slot alone.
    std::weak_ptr<State> weak = _state;
    return Subscription([weak, index, id] {
        if (auto state = weak.lock(); state && state->slots[index].id == id)
            state->slots[index] = Slot{};
    });
}

bool SaveCascade::Joined(SaveStep step) const {
    return _state->slots[static_cast<std::size_t>(step)].id != 0;
}

void SaveCascade::StartParticipants(bool isNewPlayer) {
    for (std::size_t i = 0; i < STEP_COUNT; ++i) {
        auto start = _state->slots[i].start;  // copy: a hook may leave or join
        if (start)
            start(isNewPlayer);
    }
}

void SaveCascade::SaveParticipants() {
    for (std::size_t i = 0; i < STEP_COUNT; ++i) {
        auto save = _state->slots[i].save;
        if (save)
            save();
    }
}
