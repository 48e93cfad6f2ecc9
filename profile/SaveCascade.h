// The managers outside the profile that the account starts and saves, in the documented order.
//
// The daily quests, offers, rate-us and the game screen live in later layers; each joins its step while it
// exists (the subscription leaves it), so the account can save "whatever exists" without depending on them.
// The account owns the one cascade; a manager that joins before the account exists is a construction error.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "foundation/Event.h"
#include "platform/Required.h"

enum class SaveStep { GAME_SCREEN = 0, DAILY_QUEST = 1, OFFER = 2, RATE_US = 3, STATISTICS = 4, DAILY_PUZZLE = 5 };

class SaveCascade final {
public:
    using Saver = std::function<void()>;
    using Starter = std::function<void(bool isNewPlayer)>;

    SaveCascade();
    ~SaveCascade();
    SaveCascade(const SaveCascade&) = delete;
    SaveCascade& operator=(const SaveCascade&) = delete;

    static SaveCascade* Instance;

    static SaveCascade& Get() { return RequireInstance(Instance, "SaveCascade"); }
    // The account's cascade; throws std::logic_error when no account was constructed yet.
    static SaveCascade& Require(const char* who);

    // Takes the step until the subscription ends; a later join replaces an earlier one.
    [[nodiscard]] Subscription Join(SaveStep step, Saver save, Starter startForPlayer = {});
    bool Joined(SaveStep step) const;

    // Runs the start-up hooks (the daily quests' Init) of the joined steps, in step order.
    void StartParticipants(bool isNewPlayer);
    // Runs the savers of the joined steps, in step order.
    void SaveParticipants();

private:
    struct Slot {
        Saver save;
        Starter start;
        std::uint64_t id = 0;
    };
    // One slot per SaveStep; the last step sets the count, so a new step cannot write past the slots.
    static constexpr std::size_t STEP_COUNT = static_cast<std::size_t>(SaveStep::DAILY_PUZZLE) + 1;
    // Shared with the subscriptions, which may outlive the cascade.
    struct State {
        std::array<Slot, STEP_COUNT> slots;
        std::uint64_t nextId = 0;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};
