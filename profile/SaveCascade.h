// The managers outside the profile that the account starts and saves, in the documented order.
//
// The daily quests, offers, rate-us and the game screen live in later layers; each joins its step while it
// exists (the subscription leaves it), so the account can save "whatever exists" without depending on them.
#pragma once

#include <functional>

#include "foundation/Event.h"

enum class SaveStep { GAME_SCREEN = 0, DAILY_QUEST = 1, OFFER = 2, RATE_US = 3 };

class SaveCascade final {
public:
    using Saver = std::function<void()>;
    using Starter = std::function<void(bool isNewPlayer)>;

    // Takes the step until the subscription ends; a later join replaces an earlier one.
    [[nodiscard]] static Subscription Join(SaveStep step, Saver save, Starter startForPlayer = {});
    static bool Joined(SaveStep step);

    // Runs the start-up hooks (the daily quests' Init) of the joined steps, in step order.
    static void StartParticipants(bool isNewPlayer);
    // Runs the savers of the joined steps, in step order.
    static void SaveParticipants();
};
