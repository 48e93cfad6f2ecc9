// Shared set-up of the word-search tests: fake platform, configuration, dictionary, inventory and account.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/FakePlatform.h"
#include "platform/Log.h"
#include "profile/AccountManager.h"
#include "profile/GameConfigManager.h"
#include "profile/InventoryManager.h"
#include "profile/NewPlayerInventory.h"
#include "profile/PrizeBoxManager.h"
#include "profile/ResourceAnalytics.h"
#include "wordsearch/BaseGamePlayModel.h"
#include "wordsearch/DictionaryManager.h"
#include "wordsearch/PuzzleGeneratorManager.h"

// Every commodity change the inventory reports, with its context label.
struct RecordingResourceAnalytics final : IResourceAnalytics {
    struct Change {
        CommodityType type;
        std::int32_t amount;  // negative for a spending
        std::string context;
    };
    RecordingResourceAnalytics() { Instance = this; }
    ~RecordingResourceAnalytics() override {
        if (Instance == this)
            Instance = nullptr;
    }
    void TrackResourceSource(CommodityType type, std::int32_t amount, std::int32_t,
                             std::string_view context) override {
        changes.push_back({type, amount, std::string(context)});
    }
    void TrackResourceSink(CommodityType type, std::int32_t amount, std::int32_t,
                           std::string_view context) override {
        changes.push_back({type, -amount, std::string(context)});
    }
    std::vector<Change> changes;
};

// The managers of a word-search level, built on fakes; each test gets fresh ones.
struct WordSearchWorld {
    explicit WordSearchWorld(std::uint64_t seed = 12345) : platform(GAME_SOURCE_DIR "/content", seed) {
        ConfigDataModel c = config.ConfigDataModel();
        c.TIME_CHALLENGE_CONFIG = {.unlockLevel = 5,
                                   .minLetter = 4,
                                   .maxLetter = 7,
                                   .minBoardSize = 5,
                                   .maxBoardSize = 7,
                                   .timeSeconds = 60};
        config.ApplyConfig(c);
        account.Start();
    }

    // Sets the held amount of a commodity.
    void Hold(CommodityType type, int quantity) {
        inventory.AdjustCommodity(type, quantity - inventory.GetQuantity(type), "cheat");
        analytics.changes.clear();
    }
    int Held(CommodityType type) { return inventory.GetQuantity(type); }

    FakePlatform platform;
    GameConfigManager config;
    PrizeBoxManager prizeBoxes;
    InventoryManager inventory;
    AccountManager account;
    DictionaryManager dictionary;
    PuzzleGeneratorManager generator;
    RecordingResourceAnalytics analytics;
};

// A hand-made board: `rows[y][x]` is the letter at (x, y); every tile is a fill tile unless a word covers it.
struct HandBoard {
    std::vector<std::string> rows;
    struct Word {
        std::string text;
        BoardPositionModel start;
        WordDirection direction;
    };
    std::vector<Word> words;

    BoardModel Board() const;
    WordList Words() const;
    // An initialised model of `mode` (status PAUSE) on this board.
    std::unique_ptr<BaseGamePlayModel> Model(GameMode mode) const;
};
