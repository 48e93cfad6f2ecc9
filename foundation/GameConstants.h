// Build-wide constants of the game.
#pragma once

#include <string_view>

#include "foundation/Enums.h"

struct GameConstants final {
    // Version text shown to the player; also names the folder of the cached remote configuration.
    static constexpr std::string_view Version = "2.0.5";
    static constexpr AssetBundleLoadType BundleLoadType = AssetBundleLoadType::STREAMING_ASSETS;

    static constexpr int MIN_WORD_LENGTH = 3;
    static constexpr int MAX_WORD_LENGTH = 10;
    static constexpr int MAX_BOARD_SIZE = 15;
    static constexpr char16_t HIDDEN_CHARACTER_DISPLAY = u'?';

    static constexpr std::string_view NOTIFICATION_CHANNEL_ID = "game_channel";
    static constexpr int NotificationDailyGiftReminderHour = 7;
    static constexpr int NotificationDailyGiftPresetDay = 7;
    static constexpr int NotificationDailyPuzzleReminderHour = 18;
    static constexpr int NotificationDailyPuzzlePresetDay = 7;
    static constexpr int NotificationDailyQuestStartReminderHour = 8;
    static constexpr int NotificationDailyQuestStartPresetDay = 7;
    static constexpr int NotificationDailyQuestEndReminderHour = 21;
};
