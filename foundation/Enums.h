// Every enumeration of the game with its stored integer value; values are persisted and must never change.
//
// Enumerations that belong to one class elsewhere (a daily-quest type, a word-stack placement rule...) are
// defined here under a prefixed top-level name; the owning class re-exports them under their short name, for
// example `DailyQuestModel::DailyQuestType` is `DailyQuestType`.
//
// Sections: game and play, word stack, economy and commerce, shell and tutorial.
#pragma once

#include "foundation/EnumMacros.h"

// ---- Game and play ----

#define GAME_TYPE_LIST(X) X(WORD_SEARCH, 0) X(WORD_STACK, 1)
// GAME_ENUM expands its list twice, into the members and into the cases of EnumName, so name and
// value cannot drift apart: WORD_STACK is 1 and is named "WORD_STACK", while a value outside the
// list, such as 7, is named "UNKNOWN". Two members with one value do not compile, as their cases
// would clash. Reading an enum through JsonRead checks only that the integer fits, so a stored
// value may match no member. Where a list has TOTAL, it equals the number of members before it.
// LAYOUT_AXIS_LIST calls its parameter M because X is one of its members.
GAME_ENUM(GameType, GAME_TYPE_LIST)

#define GAME_MODE_LIST(X) \
    X(NORMAL, 0)          \
    X(BUTTERFLY, 1)       \
    X(TIME_PER_WORD, 2) X(TIME_PER_LEVEL, 3) X(HIDDEN_LETTER, 4) X(TIME_CHALLENGE, 5) X(TOTAL, 6)
GAME_ENUM(GameMode, GAME_MODE_LIST)

#define GAME_STATUS_LIST(X) X(PLAYING, 0) X(WIN, 1) X(LOSE, 2) X(PAUSE, 3)
GAME_ENUM(GameStatus, GAME_STATUS_LIST)

// The eight directions of a word-search word, clockwise from up.
#define WORD_DIRECTION_LIST(X) \
    X(TOP, 0)                  \
    X(TOP_RIGHT, 1) X(RIGHT, 2) X(BOTTOM_RIGHT, 3) X(BOTTOM, 4) X(BOTTOM_LEFT, 5) X(LEFT, 6) X(TOP_LEFT, 7)
GAME_ENUM(WordDirection, WORD_DIRECTION_LIST)

#define WORD_TYPE_LIST(X) X(NORMAL, 0) X(BUTTERFLY, 1) X(HIDDEN_FIRST_LETTER, 2)
GAME_ENUM(WordType, WORD_TYPE_LIST)

#define TILE_DISPLAY_TYPE_LIST(X) X(NORMAL, 0) X(HINTED, 1) X(HIDDEN, 2) X(CLEARED, 3)
GAME_ENUM(TileDisplayType, TILE_DISPLAY_TYPE_LIST)

#define CONNECT_ACTION_STATUS_LIST(X) \
    X(CORRECT_WORD, 0)                \
    X(ALREADY_FOUND_WORD, 1)          \
    X(WRONG_WORD, 2) X(CORRECT_BONUS_WORD, 3) X(ALREADY_FOUND_BONUS_WORD, 4) X(NOTHING, 5)
GAME_ENUM(ConnectActionStatus, CONNECT_ACTION_STATUS_LIST)

#define USE_BOOST_ERROR_CODE_LIST(X) \
    X(SUCCESS, 0) X(NOT_ENOUGH, 1) X(ALREADY_USED, 2) X(LOCKED, 3) X(CANT_FIND_WORD, 4) X(CANT_SHUFFLE, 5)
GAME_ENUM(UseBoostErrorCode, USE_BOOST_ERROR_CODE_LIST)

#define LETTER_SIZE_LIST(X) X(SMALL, 0) X(LARGE, 1)
GAME_ENUM(LetterSize, LETTER_SIZE_LIST)

// ---- Word stack ----

// WSCurrentSelectingWordModel::WordDirection: step between two chained tiles.
#define WS_SELECTION_DIRECTION_LIST(X) X(TOP, 0) X(RIGHT, 1) X(BOTTOM, 2) X(LEFT, 3)
GAME_ENUM(WSSelectionDirection, WS_SELECTION_DIRECTION_LIST)

// WSLetterBoardManager::WordDirection: orientation of a word laid into the board.
#define WS_LAY_DIRECTION_LIST(X) X(HORIZONTAL, 0) X(VERTICAL, 1) X(TOTAL, 2)
GAME_ENUM(WSLayDirection, WS_LAY_DIRECTION_LIST)

// WSLetterBoardManager::WordOrder
#define WS_WORD_ORDER_LIST(X) X(NORMAL, 0) X(REVERSE, 1) X(TOTAL, 2)
GAME_ENUM(WSWordOrder, WS_WORD_ORDER_LIST)

// WSLetterBoardManager::PlacementRule
#define WS_PLACEMENT_RULE_LIST(X) X(INSERT, 0) X(PUSH_UP, 1) X(TOTAL, 2)
GAME_ENUM(WSPlacementRule, WS_PLACEMENT_RULE_LIST)

// WSLetterBoardManager::PuzzleActionType
#define WS_PUZZLE_ACTION_TYPE_LIST(X) \
    X(DESTROY_LETTER, 0)              \
    X(LETTER_DROP_DOWN, 1) X(WIN, 2) X(LOSE, 3) X(SHUFFLE, 4) X(HINT, 5) X(HINT_FULL_WORD, 6)
GAME_ENUM(WSPuzzleActionType, WS_PUZZLE_ACTION_TYPE_LIST)

// WSLetterBoardViewModel::PuzzleBoardState
#define WS_PUZZLE_BOARD_STATE_LIST(X) \
    X(NONE, 0)                        \
    X(SWAPPABLE, 1) X(DESTROY_GEMS, 2) X(GEM_DROP_DOWN, 3) X(WIN, 4) X(LOSE, 5) X(SHUFFLE, 6) X(HINT, 7)
GAME_ENUM(WSPuzzleBoardState, WS_PUZZLE_BOARD_STATE_LIST)

// WordStackGameManager::GameState
#define WS_GAME_STATE_LIST(X) X(IN_PROGRESS, 0) X(WIN, 1) X(LOSE, 2)
GAME_ENUM(WSGameState, WS_GAME_STATE_LIST)

// WSMainWordItemViewModel::State
#define WS_MAIN_WORD_ITEM_STATE_LIST(X) X(HIDDEN, 0) X(HIGHLIGHT, 1) X(REVEALED, 2)
GAME_ENUM(WSMainWordItemState, WS_MAIN_WORD_ITEM_STATE_LIST)

// FlexibleGrid::LayOutAxis and WordStackFlexibleGrid::LayOutAxis
#define LAYOUT_AXIS_LIST(M) M(X, 0) M(Y, 1) M(Z, 2)
GAME_ENUM(LayOutAxis, LAYOUT_AXIS_LIST)

// FlexibleGrid::GridAnchor and WordStackFlexibleGrid::GridAnchor
#define GRID_ANCHOR_LIST(X) \
    X(CENTER, 0)            \
    X(TOP, 1)               \
    X(BOTTOM, 2) X(LEFT, 3) X(RIGHT, 4) X(TOP_LEFT, 5) X(TOP_RIGHT, 6) X(BOTTOM_LEFT, 7) X(BOTTOM_RIGHT, 8)
GAME_ENUM(GridAnchor, GRID_ANCHOR_LIST)

// ---- Economy, rewards and commerce ----

#define COMMODITY_TYPE_LIST(X) \
    X(ENERGY, 0) X(BOOST_HINT, 1) X(BOOST_CLEAR, 2) X(BOOST_SHUFFLE, 3) X(COIN, 4) X(TOTAL, 5)
GAME_ENUM(CommodityType, COMMODITY_TYPE_LIST)

// DailyQuestModel::DailyQuestType
#define DAILY_QUEST_TYPE_LIST(X) \
    X(WIN_ALL_LEVEL, 0)          \
    X(WIN_TIME_LEVEL, 1)         \
    X(WIN_HIDDEN_LEVEL, 2) X(FIND_WORD, 3) X(WIN_CHALLENGE_MODE, 4) X(WIN_STACK_LEVELS, 5)
GAME_ENUM(DailyQuestType, DAILY_QUEST_TYPE_LIST)

// DailyQuestProgressModel::DailyQuestStatus
#define DAILY_QUEST_STATUS_LIST(X) X(IN_PROGRESS, 0) X(COMPLETED, 1) X(CLAIMED, 2)
GAME_ENUM(DailyQuestStatus, DAILY_QUEST_STATUS_LIST)

#define STORE_CATEGORY_LIST(X) \
    X(CATEGORY_ENERGY, 0) X(CATEGORY_BOOST, 1) X(CATEGORY_BUNDLE, 2) X(CATEGORY_COIN, 3) X(TOTAL, 4)
GAME_ENUM(StoreCategory, STORE_CATEGORY_LIST)

#define STORE_ITEM_UI_TYPE_LIST(X) \
    X(BLUE, 0)                     \
    X(RED, 1) X(RED_HIGHLIGHT, 2) X(YELLOW, 3) X(YELLOW_HIGHLIGHT, 4) X(GREEN, 5) X(GREEN_HIGHLIGHT, 6)
GAME_ENUM(StoreItemUIType, STORE_ITEM_UI_TYPE_LIST)

#define IAP_PACKAGE_TYPE_LIST(X) X(STORE, 0) X(OFFER, 1)
GAME_ENUM(IapPackageType, IAP_PACKAGE_TYPE_LIST)

#define PURCHASE_LIMIT_TYPE_LIST(X) X(UNLIMIT, 0) X(ONE_TIME, 1)
GAME_ENUM(PurchaseLimitType, PURCHASE_LIMIT_TYPE_LIST)

#define PURCHASE_ERROR_CODE_LIST(X) \
    X(NONE, 0) X(NOT_INIT, 1) X(NOT_AVAILABLE_TO_PURCHASE, 2) X(UNRECOGNIZED_PRODUCT, 3) X(NATIVE_ERROR, 4)
GAME_ENUM(PurchaseErrorCode, PURCHASE_ERROR_CODE_LIST)

#define APPEAR_CONDITION_TYPE_LIST(X) X(NONE, 0) X(NOT_ENOUGH_ENERGY, 1) X(LEVEL_LOSE_STREAK, 2)
GAME_ENUM(AppearConditionType, APPEAR_CONDITION_TYPE_LIST)

#define OFFER_REPEAT_TYPE_LIST(X) X(NO_REPEAT, 0) X(HOURLY, 1) X(DAILY, 2) X(CONDITION_MATCHED, 3)
GAME_ENUM(OfferRepeatType, OFFER_REPEAT_TYPE_LIST)

#define RATE_US_STATUS_LIST(X) X(NOT_SHOW, 0) X(SHOWED, 1) X(CLICK_RATE, 2) X(CLICK_LATER, 3) X(CLICK_NO, 4)
GAME_ENUM(RateUsStatus, RATE_US_STATUS_LIST)

#define ADS_PROVIDER_LIST(X) X(ADMOB, 0)
GAME_ENUM(AdsProvider, ADS_PROVIDER_LIST)

#define ADS_PLACEMENT_LIST(X)     \
    X(REWARD_DOUBLE_LEVEL_END, 0) \
    X(REWARD_ENERGY, 1) X(REWARD_DOUBLE_DAILY_GIFT, 2) X(REWARD_DOUBLE_DAILY_QUEST, 3) X(REWARD_COIN, 4)
GAME_ENUM(AdsPlacement, ADS_PLACEMENT_LIST)

#define LEVEL_END_REWARD_ADS_STATE_LIST(X) \
    X(NO_ADS, 0) X(SHOWING_ADS, 1) X(CLOSED_ADS, 2) X(REWARD_CALLBACK_SUCCESS, 3) X(REWARD_ADDED, 4)
GAME_ENUM(LevelEndRewardAdsState, LEVEL_END_REWARD_ADS_STATE_LIST)

// ---- Shell, presentation and tutorial ----

#define SCREEN_TYPE_LIST(X) X(SCREEN_HOME, 0) X(SCREEN_GAME, 1)
GAME_ENUM(ScreenType, SCREEN_TYPE_LIST)

#define POPUP_TYPE_LIST(X)                                                                             \
    X(POPUP_SETTING, 0)                                                                                \
    X(POPUP_QUIT_GAME, 1)                                                                              \
    X(POPUP_STORE, 2) X(POPUP_OFFER, 3) X(POPUP_CONFIRM, 4) X(POPUP_REWARD_ADS, 5) X(POPUP_RATE_US, 6) \
        X(POPUP_DAILY_GIFT, 7) X(POPUP_DAILY_QUEST, 8) X(POPUP_BONUS_WORD, 9)
GAME_ENUM(PopupType, POPUP_TYPE_LIST)

#define NOTIFICATION_TOAST_TYPE_LIST(X)                                                           \
    X(HINT_NOTIF, 0)                                                                              \
    X(CLEAR_NOTIF, 1)                                                                             \
    X(PURCHASE_ERROR, 2) X(SHOW_ADS_ERROR, 3) X(NOT_ENOUGH_ENERGY, 4) X(CHALLENGE_MODE_LOCKED, 5) \
        X(COMING_SOON, 6)
GAME_ENUM(NotificationToastType, NOTIFICATION_TOAST_TYPE_LIST)

#define ASSET_BUNDLE_LOAD_TYPE_LIST(X) X(LOCAL_ASSET, 0) X(STREAMING_ASSETS, 1)
GAME_ENUM(AssetBundleLoadType, ASSET_BUNDLE_LOAD_TYPE_LIST)

// AudioDataReference::AudioType
#define AUDIO_TYPE_LIST(X) X(SOUND, 0) X(MUSIC, 1) X(STING, 2)
GAME_ENUM(AudioType, AUDIO_TYPE_LIST)

// AudioDataReference::AudioID; TILE_CONNECT_1 to TILE_CONNECT_12 are one value per connect step.
#define AUDIO_ID_LIST(X)                                                                                 \
    X(NONE, 0)                                                                                           \
    X(BUTTON_CLICK, 1)                                                                                   \
    X(LEVEL_LOSE, 2) X(LEVEL_WIN, 3) X(BACKGROUND_MUSIC, 4) X(TILE_CONNECT_1, 5) X(TILE_CONNECT_2, 6)    \
        X(TILE_CONNECT_3, 7) X(TILE_CONNECT_4, 8) X(TILE_CONNECT_5, 9) X(TILE_CONNECT_6, 10)             \
            X(TILE_CONNECT_7, 11) X(TILE_CONNECT_8, 12) X(TILE_CONNECT_9, 13) X(TILE_CONNECT_10, 14)     \
                X(TILE_CONNECT_11, 15) X(TILE_CONNECT_12, 16) X(TILE_FADEOUT, 17) X(REWARD_BOX_OPEN, 18) \
                    X(SOLVED_WORD, 19) X(WORD_STACK_TILE_CONNECT, 20) X(WRONG_WORD, 21)
GAME_ENUM(AudioID, AUDIO_ID_LIST)

// AudioManager::GameAudioType
#define GAME_AUDIO_TYPE_LIST(X) X(BGM, 0) X(SFX, 1)
GAME_ENUM(GameAudioType, GAME_AUDIO_TYPE_LIST)

#define TUTORIAL_ACTION_TYPE_LIST(X) X(SHOW_TOAST, 0) X(FORCE_CLICK, 1)
GAME_ENUM(TutorialActionType, TUTORIAL_ACTION_TYPE_LIST)

#define TUTORIAL_TRIGGER_TYPE_LIST(X)                                                             \
    X(ENTER_NORMAL_GAME, 0)                                                                       \
    X(ENTER_BUTTERFLY_GAME, 1)                                                                    \
    X(ENTER_TIME_PER_WORD_GAME, 2) X(ENTER_TIME_PER_LEVEL_GAME, 3) X(ENTER_HIDDEN_LETTER_GAME, 4) \
        X(GAME_END_WIN, 5) X(GAME_END_LOSE, 6) X(ENTER_HOME, 7) X(NEW_DAILY_QUEST_START, 8)       \
            X(ENTER_TIME_CHALLENGE_GAME, 9) X(ENTER_GAME_SCREEN, 10) X(ENTER_WORD_STACK_GAME, 11)
GAME_ENUM(TutorialTriggerType, TUTORIAL_TRIGGER_TYPE_LIST)

#define TUTORIAL_TRIGGER_CONDITION_LIST(X) X(EQUAL, 0) X(LOWER, 1) X(GREATER, 2)
GAME_ENUM(TutorialTriggerCondition, TUTORIAL_TRIGGER_CONDITION_LIST)

#define TUTORIAL_DIM_DISPLAY_LIST(X) X(NONE, 0) X(ACTIVE_CLICKABLE, 1) X(ACTIVE_NON_CLICKABLE, 2)
GAME_ENUM(TutorialDimDisplay, TUTORIAL_DIM_DISPLAY_LIST)

#define TUTORIAL_MESSAGE_TYPE_LIST(X) X(TUTORIAL_STEP_START, 0) X(TUTORIAL_STEP_COMPLETE, 1)
GAME_ENUM(TutorialMessageType, TUTORIAL_MESSAGE_TYPE_LIST)
