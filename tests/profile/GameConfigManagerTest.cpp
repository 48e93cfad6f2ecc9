// The configuration manager: built-in content, cached copies, bad caches, settings and the refresh timer.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/Log.h"
#include "profile/GameConfigManager.h"
#include "tests/profile/GameConfigTestSupport.h"

namespace {
// Half an hour, 1,800,000 ms. It has to equal the manager's own catalogue interval: the refresh
// test stops one millisecond short of it and expects no request, then adds that millisecond and
// expects one.
constexpr std::int64_t STORE_INTERVAL_MS = 1800 * 1000;

// Smallest catalogue the tests treat as good: an object with a filled "items" array. The
// version-folder test looks for the id "OnlyPack", so change both together.
const std::string GOOD_STORE = R"({"items":[{"id":"OnlyPack","priceId":"Dollar_1"}]})";

// Records the catalogues handed to the store.
struct CatalogueSink {
    // Grows by one for each catalogue handed over, so its size shows both a missing and a repeated
    // delivery.
    std::vector<Json> received;
    // The returned handler keeps a pointer to this sink, so the sink must stay where it is and be
    // alive whenever the manager calls the handler.
    GameConfigManager::StoreCatalogueHandler Handler() {
        return [this](const Json& j) { received.push_back(j); };
    }
};
}  // namespace

// Checks the shipped content itself rather than the code that reads it, so an edit to the content
// folder can break this test. The rules here are what other code may count on: one starting entry
// for every commodity, six different quests and a time challenge that fits on its board.
TEST(GameConfigBuiltIn, HasEveryNestedRecord) {
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    LogCapture log;
    const ConfigDataModel config = GameConfigManager::LoadBuiltInConfig();
    // The streamed message is evaluated only when the check fails, and then there is at least one
    // line, so front() is never called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    // A set drops repeats, so comparing its size with TOTAL below shows that every commodity type
    // occurs, even if the list names one twice.
    std::set<CommodityType> types;
    for (const auto& entry : config.NEW_PLAYER_INVENTORY_LIST) {
        types.insert(entry.type);
        if (entry.type == CommodityType::ENERGY) {
            EXPECT_TRUE(entry.isRechargeable);
            EXPECT_GT(entry.maxQuantity, 0);
            // A new player may start with full energy but not above the maximum.
            EXPECT_LE(entry.quantity, entry.maxQuantity);
            EXPECT_GT(entry.rechargeTimeForOneItemMilli, 0);
        }
    }
    EXPECT_EQ(types.size(), static_cast<std::size_t>(ToInt(CommodityType::TOTAL)));

    std::set<DailyQuestType> quests;
    for (const auto& quest : config.DAILY_QUEST_CONFIG.DAILY_QUEST_LIST) {
        quests.insert(quest.type);
        EXPECT_GT(quest.requireQuantity, 0);
    }
    // Distinct types are counted, so six entries that repeat a type would fail here.
    EXPECT_EQ(quests.size(), 6u);
    EXPECT_FALSE(config.DAILY_QUEST_CONFIG.prizeBoxId.empty());
    EXPECT_EQ(config.DAILY_QUEST_CONFIG.startTimestamp, "00:00:00");

    const auto& challenge = config.TIME_CHALLENGE_CONFIG;
    EXPECT_GT(challenge.timeSeconds, 0);
    EXPECT_LE(challenge.minLetter, challenge.maxLetter);
    EXPECT_GE(challenge.minLetter, GameConstants::MIN_WORD_LENGTH);
    EXPECT_LE(challenge.maxLetter, GameConstants::MAX_WORD_LENGTH);
    EXPECT_LE(challenge.minBoardSize, challenge.maxBoardSize);
    EXPECT_LE(challenge.maxBoardSize, GameConstants::MAX_BOARD_SIZE);
    // The smallest square board needs a cell for each letter of the longest word. With ten letters
    // a 3 by 3 board has only 9 cells, while 4 by 4 has 16.
    EXPECT_GE(challenge.minBoardSize * challenge.minBoardSize, challenge.maxLetter);
}

TEST(GameConfigCache, FirstRunUsesBuiltInAndWritesNothing) {
    // The manager is never given the platform as an argument, yet it reads the platform's files,
    // clock and HTTP client. The fake therefore has to exist before the manager is built and
    // outlive it, which is why it comes first in each test.
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    GameConfigManager manager;
    manager.Start();
    // Delivers whatever answers are waiting, so a download started by mistake would have had its
    // effect before the checks below.
    platform.http.Poll();
    EXPECT_EQ(manager.ConfigDataModel().ToJson(), GameConfigManager::LoadBuiltInConfig().ToJson());
    EXPECT_TRUE(platform.http.RequestedUrls().empty());
    EXPECT_TRUE(std::filesystem::is_empty(platform.files.DataFolder()));
}

// A cached document is laid over the built-in configuration member by member, also inside nested
// records. The test changes three members by hand in a built-in copy and compares the whole JSON,
// so any other member that moved would show.
TEST(GameConfigCache, AMemberTheDocumentLacksKeepsItsBuiltInValue) {
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    // NOT_A_FIELD is there to show that an unknown member is ignored and does not make the whole
    // document fail.
    WriteCache(
        GameConfigCache(platform.files),
        R"({"UNLOCK_DAILY_GIFT_LEVEL": 1, "NOT_A_FIELD": "x", "DAILY_QUEST_CONFIG": {"unlockLevel": 7},)"
        R"( "TIME_CHALLENGE_CONFIG": {"timeSeconds": 120}})");
    // Start() is not called: the caches are read while the manager is being constructed.
    GameConfigManager manager;

    ConfigDataModel expected = GameConfigManager::LoadBuiltInConfig();
    // These guards keep the test meaningful. If the content already held 1, 7 or 120, the
    // comparison would pass even when the cache was never read.
    ASSERT_NE(expected.UNLOCK_DAILY_GIFT_LEVEL, 1);
    ASSERT_NE(expected.DAILY_QUEST_CONFIG.unlockLevel, 7);
    ASSERT_NE(expected.TIME_CHALLENGE_CONFIG.timeSeconds, 120);
    expected.UNLOCK_DAILY_GIFT_LEVEL = 1;
    expected.DAILY_QUEST_CONFIG.unlockLevel = 7;  // a nested record keeps its other members too
    expected.TIME_CHALLENGE_CONFIG.timeSeconds = 120;
    EXPECT_EQ(manager.ConfigDataModel().ToJson(), expected.ToJson());
    EXPECT_FALSE(manager.ConfigDataModel().DAILY_QUEST_CONFIG.DAILY_QUEST_LIST.empty());
    EXPECT_GE(manager.ConfigDataModel().TIME_CHALLENGE_CONFIG.minBoardSize, 4);
}

TEST(GameConfigCache, AnEnumerationValueOutOfRangeIsRefusedWithAWarning) {
    // Built inside a lambda so that its fake platform is destroyed before the loop creates its
    // own, leaving only one alive at a time.
    const ConfigDataModel builtIn = [] {
        FakePlatform platform(GAME_SOURCE_DIR "/content");
        return GameConfigManager::LoadBuiltInConfig();
    }();
    struct Case {
        const char* document;
        CommodityType reward;                // expected
        std::vector<DailyQuestType> quests;  // expected; empty: the built-in list
        bool warned;
    };
    // For RewardType, 0 and 4 are the ends of the accepted range, and -1 and 5 are the first
    // values beyond them; a refused value leaves the built-in one in force. In the quest list only
    // the bad entries are dropped: from 5, 42, 6, -1, 0 the entries 5 and 0 remain, in that order.
    // The last one gives no requireQuantity and is still kept.
    const Case cases[] = {
        {R"({"BONUS_WORD_CONFIG": {"RewardType": 0}})", CommodityType::ENERGY, {}, false},
        {R"({"BONUS_WORD_CONFIG": {"RewardType": 4}})", CommodityType::COIN, {}, false},
        {R"({"BONUS_WORD_CONFIG": {"RewardType": 5}})", builtIn.BONUS_WORD_CONFIG.RewardType, {}, true},
        {R"({"BONUS_WORD_CONFIG": {"RewardType": 9}})", builtIn.BONUS_WORD_CONFIG.RewardType, {}, true},
        {R"({"BONUS_WORD_CONFIG": {"RewardType": -1}})", builtIn.BONUS_WORD_CONFIG.RewardType, {}, true},
        {R"({"DAILY_QUEST_CONFIG": {"DAILY_QUEST_LIST": [{"type": 5, "requireQuantity": 1},)"
         R"( {"type": 42, "requireQuantity": 1}, {"type": 6}, {"type": -1}, {"type": 0}]}})",
         builtIn.BONUS_WORD_CONFIG.RewardType,
         {DailyQuestType::WIN_STACK_LEVELS, DailyQuestType::WIN_ALL_LEVEL},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        FakePlatform platform(GAME_SOURCE_DIR "/content");
        WriteCache(GameConfigCache(platform.files), c.document);
        // Capturing must begin before the manager is built, because the warnings are written while
        // its constructor reads the cache.
        LogCapture log;
        GameConfigManager manager;
        const ConfigDataModel& config = manager.ConfigDataModel();
        EXPECT_EQ(config.BONUS_WORD_CONFIG.RewardType, c.reward);
        std::vector<DailyQuestType> quests;
        for (const auto& quest : config.DAILY_QUEST_CONFIG.DAILY_QUEST_LIST)
            quests.push_back(quest.type);
        // An empty expectation means the document did not touch the quests, so comparing the
        // number of entries with the built-in list is enough.
        if (c.quests.empty())
            EXPECT_EQ(quests.size(), builtIn.DAILY_QUEST_CONFIG.DAILY_QUEST_LIST.size());
        else
            EXPECT_EQ(quests, c.quests);
        // Either wording counts, one for a commodity and one for a quest type. The result is
        // compared with the expected flag, so a warning about an accepted value fails as well.
        bool warned = false;
        for (const auto& line : log.Lines())
            warned = warned || line.text.find("is not a commodity") != std::string::npos ||
                     line.text.find("is unknown") != std::string::npos;
        EXPECT_EQ(warned, c.warned);
    }
}

// Arrays are replaced as a whole, not merged: a cached [5] gives a list of one entry, with no
// built-in lengths left after it.
TEST(GameConfigCache, ChapterLengthDocument) {
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    WriteCache(GameConfigCache(platform.files), R"({"CHAPTER_REWARD_LENGTH": [5]})");
    GameConfigManager manager;
    EXPECT_EQ(manager.ConfigDataModel().CHAPTER_REWARD_LENGTH, std::vector<std::int32_t>{5});
}

// The configuration is cached in a folder named after the version, the catalogue in a path without
// one. After an update from 2.0.5 to 2.0.6 the old configuration is no longer found and the
// built-in value returns, while the old catalogue is still used.
TEST(GameConfigCache, VersionFolderNamesTheConfigButNotTheCatalogue) {
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    WriteCache(GameConfigCache(platform.files, "2.0.5"), R"({"REWARD_ADS_COIN": 77})");
    WriteCache(StoreCache(platform.files), GOOD_STORE);
    {
        GameConfigManager::Settings settings;
        settings.version = "2.0.5";
        GameConfigManager manager(settings);
        EXPECT_EQ(manager.ConfigDataModel().REWARD_ADS_COIN, 77);
    }
    GameConfigManager::Settings updated;
    updated.version = "2.0.6";
    GameConfigManager manager(updated);
    EXPECT_EQ(manager.GameConfigCachePath(), GameConfigCache(platform.files, "2.0.6"));
    // 77 lies in the 2.0.5 folder only, so reading it here would mean that a configuration had
    // leaked from one version into the next.
    EXPECT_EQ(manager.ConfigDataModel().REWARD_ADS_COIN,
              GameConfigManager::LoadBuiltInConfig().REWARD_ADS_COIN);
    CatalogueSink sink;
    manager.SetStoreCatalogueHandler(sink.Handler());  // the catalogue read at creation is handed over now
    ASSERT_EQ(sink.received.size(), 1u);
    EXPECT_EQ(sink.received[0]["items"][0]["id"], "OnlyPack");
}

// A cache that cannot be decoded leaves what is in force, and the other file is still read.
TEST(GameConfigCache, BadCachedFilesLeaveWhatIsInForce) {
    struct Case {
        const char* name;
        std::string fileText;  // written as is, not encoded
    };
    // Each text fails at a different stage. Braces and quotes are outside the Base64 alphabet; the
    // second decodes to JSON that is cut short; the third parses but has a text where a number
    // belongs; the fourth is an array, not an object; the bytes ff and fe never occur in valid
    // UTF-8.
    const std::vector<Case> cases{
        {"not Base64", "{\"REWARD_ADS_COIN\": 1}"},
        {"Base64 of broken JSON", Base64::Encode("{\"REWARD_ADS_COIN\": ")},
        {"Base64 of a wrong member type", Base64::Encode(R"({"REWARD_ADS_COIN": "many"})")},
        {"Base64 of an array", Base64::Encode("[1, 2]")},
        {"Base64 of invalid UTF-8", Base64::Encode("{\"PRIVACY_URL\": \"\xff\xfe\"}")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform platform(GAME_SOURCE_DIR "/content");
        std::filesystem::create_directories(GameConfigCache(platform.files).parent_path());
        ASSERT_TRUE(FileSystem::WriteText(GameConfigCache(platform.files), c.fileText));
        // The same text goes into both files. Even the case that is well-formed JSON with a wrong
        // member type has no "items", so it is no catalogue either.
        ASSERT_TRUE(FileSystem::WriteText(StoreCache(platform.files), c.fileText));
        LogCapture log;
        GameConfigManager manager;
        EXPECT_EQ(manager.ConfigDataModel().ToJson(), GameConfigManager::LoadBuiltInConfig().ToJson());
        EXPECT_TRUE(log.Contains(LogLevel::ERROR, "GAME CONFIG"));
        EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Store config"));
        CatalogueSink sink;
        // A catalogue read at construction would be handed over during this call, so an empty sink
        // afterwards proves that none was kept.
        manager.SetStoreCatalogueHandler(sink.Handler());
        EXPECT_TRUE(sink.received.empty());
    }
    {
        SCOPED_TRACE("bad configuration, good catalogue");
        FakePlatform platform(GAME_SOURCE_DIR "/content");
        std::filesystem::create_directories(GameConfigCache(platform.files).parent_path());
        // The percent sign is not a Base64 character, so decoding fails at once. The catalogue
        // beside it must still be read.
        ASSERT_TRUE(FileSystem::WriteText(GameConfigCache(platform.files), "%%%"));
        WriteCache(StoreCache(platform.files), GOOD_STORE);
        GameConfigManager manager;
        CatalogueSink sink;
        manager.SetStoreCatalogueHandler(sink.Handler());
        EXPECT_EQ(sink.received.size(), 1u);
    }
    {
        SCOPED_TRACE("good configuration, catalogue without items");
        FakePlatform platform(GAME_SOURCE_DIR "/content");
        WriteCache(GameConfigCache(platform.files), R"({"REWARD_ADS_COIN": 9})");
        // Valid Base64 and valid JSON, but without "items" it does not count as a catalogue and is
        // never handed over, while the configuration is applied as usual.
        WriteCache(StoreCache(platform.files), R"({"products": []})");
        GameConfigManager manager;
        EXPECT_EQ(manager.ConfigDataModel().REWARD_ADS_COIN, 9);
        CatalogueSink sink;
        manager.SetStoreCatalogueHandler(sink.Handler());
        EXPECT_TRUE(sink.received.empty());
    }
}

TEST(GameConfigSettings, EmptyBaseAddressDownloadsNothingAndSaysSoOnce) {
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    LogCapture log;
    GameConfigManager manager;
    manager.Start();
    for (int i = 0; i < 3; ++i) {
        // A whole interval passes in each round, so the catalogue refresh is due every time. The
        // lack of requests then comes from the empty address, not from the timer.
        platform.clock.AdvanceMs(STORE_INTERVAL_MS);
        manager.Update();
        manager.ForceLoadStoreConfig();
    }
    EXPECT_TRUE(platform.http.RequestedUrls().empty());
    // Start() and three rounds of Update() and a forced load all meet the empty address, yet the
    // log is to mention it only once.
    EXPECT_EQ(log.Count("no base address"), 1);
}

TEST(GameConfigSettings, OnlyHttpAndHttpsAddressesAreRequested) {
    // Covers other schemes, no scheme at all, an http or https address without a host, and blanks
    // or line breaks inside the address.
    const std::vector<std::string> refused{"file:///etc",         "ftp://example.com",      "http://",
                                           "https:///path",       "javascript:alert(1)",    "example.com",
                                           "http://ex ample.com", "http://example.com/\n/x"};
    for (const auto& base : refused) {
        SCOPED_TRACE(base);
        FakePlatform platform(GAME_SOURCE_DIR "/content");
        LogCapture log;
        GameConfigManager::Settings settings;
        settings.baseUrl = base;
        GameConfigManager manager(settings);
        manager.Start();
        EXPECT_TRUE(platform.http.RequestedUrls().empty());
        // Start() wants two documents from this base, but the address is reported once, not once
        // for each document.
        EXPECT_EQ(log.Count("must be an http or https address"), 1);
    }
    for (const std::string base : {"http://example.com", "HTTPS://example.com/cfg/"}) {
        SCOPED_TRACE(base);
        FakePlatform platform(GAME_SOURCE_DIR "/content");
        GameConfigManager::Settings settings;
        settings.baseUrl = base;
        GameConfigManager manager(settings);
        manager.Start();
        const auto trimmed = base.back() == '/' ? base.substr(0, base.size() - 1) : base;
        // The whole list is compared, so order matters: the catalogue is requested before the
        // configuration. The folder 2.0.5 is the default version, as the settings name none.
        EXPECT_EQ(
            platform.http.RequestedUrls(),
            (std::vector<std::string>{trimmed + "/2.0.5/store.txt", trimmed + "/2.0.5/gameConfig.txt"}));
    }
}

TEST(GameConfigSettings, BaseAddressComesFromTheEnvironment) {
    ::setenv("GAME_CONFIG_BASE_URL", "https://cdn.example.com/game", 1);
    // This check does not end the test when it fails, so the variable is still removed below. The
    // environment belongs to the whole process and would otherwise reach later tests.
    EXPECT_EQ(GameConfigManager::Settings::FromEnvironment().baseUrl, "https://cdn.example.com/game");
    ::unsetenv("GAME_CONFIG_BASE_URL");
    EXPECT_EQ(GameConfigManager::Settings::FromEnvironment().baseUrl, "");
}

TEST(GameConfigRefresh, CatalogueRepeatsEveryHalfHourConfigOncePerRun) {
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    GameConfigManager::Settings settings;
    settings.baseUrl = "http://config.test";
    // Applies to the catalogue only; the configuration still comes from baseUrl. Where
    // storeBaseUrl is not set, as in the address test above, both come from baseUrl.
    settings.storeBaseUrl = "https://store.test";
    GameConfigManager manager(settings);
    LogCapture log;
    manager.Start();
    manager.Start();  // a second start-up does not double the downloads
    EXPECT_EQ(platform.http.RequestedUrls(),
              (std::vector<std::string>{"https://store.test/2.0.5/store.txt",
                                        "http://config.test/2.0.5/gameConfig.txt"}));
    EXPECT_EQ(log.Count("LoadStoreConfigs download config===="), 1);
    EXPECT_EQ(log.Count("LoadGameConfigsRemote download config===="), 1);
    platform.http.Poll();  // both refused: logged, nothing changes
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Couldn't connect"));

    // Tests the exact limit: at 1,799,999 ms nothing is due, and one millisecond later the
    // catalogue is. Of the two updates that follow only the first may send a request, because it
    // starts the interval anew.
    platform.clock.AdvanceMs(STORE_INTERVAL_MS - 1);
    manager.Update();
    EXPECT_EQ(platform.http.RequestedUrls().size(), 2u);
    platform.clock.AdvanceMs(1);
    manager.Update();
    manager.Update();
    ASSERT_EQ(platform.http.RequestedUrls().size(), 3u);
    EXPECT_EQ(platform.http.RequestedUrls().back(), "https://store.test/2.0.5/store.txt");
    // Lets the running download finish first, so the next refresh is judged with no catalogue
    // request still open.
    platform.http.Poll();
    platform.clock.AdvanceMs(STORE_INTERVAL_MS);
    manager.Update();
    EXPECT_EQ(platform.http.RequestedUrls().size(), 4u);

    // A clock set back a day does not stop the refresh for a day.
    platform.http.Poll();
    platform.clock.AdvanceMs(-24 * 3600 * 1000LL);
    // This update shows the manager the earlier time. Exactly one request may come from it and the
    // update half an hour later together. Were the old due time kept, the next refresh would be
    // more than a day away and the count would stay at 4.
    manager.Update();
    platform.clock.AdvanceMs(STORE_INTERVAL_MS);
    manager.Update();
    EXPECT_EQ(platform.http.RequestedUrls().size(), 5u);
}

// The answer is ready, but Poll() delivers it only after the block has destroyed the manager. The
// late callback must not touch the dead object or write a cache file.
TEST(GameConfigRefresh, AnswerAfterTheManagerIsGoneIsIgnored) {
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    platform.http.SetResponse("http://config.test/2.0.5/gameConfig.txt", HttpResponse{200, "{}", ""});
    {
        GameConfigManager::Settings settings;
        settings.baseUrl = "http://config.test";
        GameConfigManager manager(settings);
        manager.Start();
    }
    platform.http.Poll();
    EXPECT_FALSE(std::filesystem::exists(GameConfigCache(platform.files)));
}

TEST(GameConfigRefresh, EmptyAnswerChangesNothing) {
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    // Status 200 with no body: success by status alone is not enough to replace the configuration
    // or to write a cache.
    platform.http.SetResponse("http://config.test/2.0.5/gameConfig.txt", HttpResponse{200, "", ""});
    GameConfigManager::Settings settings;
    settings.baseUrl = "http://config.test";
    GameConfigManager manager(settings);
    manager.Start();
    platform.http.Poll();
    EXPECT_EQ(manager.ConfigDataModel().ToJson(), GameConfigManager::LoadBuiltInConfig().ToJson());
    EXPECT_FALSE(std::filesystem::exists(GameConfigCache(platform.files)));
}

TEST(GameConfigRefresh, CacheThatCannotBeWrittenIsAClearError) {
    // With an ordinary file in the place of the folder, the cache path below it cannot be created,
    // so the write fails whatever rights the user has.
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    // A file where the version folder should be.
    ASSERT_TRUE(FileSystem::WriteText(platform.files.DataFolder() / "2.0.5", "in the way"));
    platform.http.SetResponse("http://config.test/2.0.5/gameConfig.txt",
                              HttpResponse{200, R"({"REWARD_ADS_COIN": 70})", ""});
    GameConfigManager::Settings settings;
    settings.baseUrl = "http://config.test";
    GameConfigManager manager(settings);
    LogCapture log;
    manager.Start();
    platform.http.Poll();
    EXPECT_EQ(manager.ConfigDataModel().REWARD_ADS_COIN, 70);  // in force for this run
    // The message has to name the full path, so that whoever reads the log can find what is in the
    // way.
    EXPECT_TRUE(log.Contains(LogLevel::ERROR,
                             "cannot cache GAME CONFIG in " + GameConfigCache(platform.files).string()));
}

// Out-of-range numbers are moved to the nearest limit and long lists are cut, each with a warning,
// instead of the whole document being refused. Accepted values must pass in silence.
TEST(GameConfigLimits, ValuesOutsideTheirRangeAreLoggedAndClamped) {
    struct Case {
        std::string document;
        // Receives the configuration after the document was applied and tells whether the affected
        // member has its expected value.
        std::function<bool(const ConfigDataModel&)> holds;
        bool logged;
    };
    // Builds a JSON array of n equal items, with a comma before each but the first: list(3, "2")
    // gives "[2,2,2]".
    auto list = [](std::size_t n, const std::string& item) {
        std::string out = "[";
        for (std::size_t i = 0; i < n; ++i)
            out += (i ? "," : "") + item;
        return out + "]";
    };
    // Several cases sit right at a limit. 0 becomes 1, while 1 and 1000 pass unlogged; 1001
    // becomes 1000. A list of 100 chapter lengths is kept, and one of 101 loses its last entry.
    const Case cases[] = {
        {R"({"LEVEL_REWARD_CONSTANT":0})", [](auto& c) { return c.LEVEL_REWARD_CONSTANT == 1; }, true},
        {R"({"LEVEL_REWARD_CONSTANT":1})", [](auto& c) { return c.LEVEL_REWARD_CONSTANT == 1; }, false},
        {R"({"LEVEL_REWARD_CONSTANT":1000})", [](auto& c) { return c.LEVEL_REWARD_CONSTANT == 1000; }, false},
        {R"({"FIRST_CHAPTER_LEVEL_LENGTH":1001})",
         [](auto& c) { return c.FIRST_CHAPTER_LEVEL_LENGTH == 1000; }, true},
        {R"({"MAX_POINT_PER_LEVEL":2147483647})", [](auto& c) { return c.MAX_POINT_PER_LEVEL == 1000; },
         true},
        {R"({"CHAPTER_REWARD_LENGTH":[]})",
         [](auto& c) {
             // An empty list is not allowed to stand; the default lengths come back.
             return c.CHAPTER_REWARD_LENGTH == std::vector<std::int32_t>{4, 6, 10};
         },
         true},
        {R"({"CHAPTER_REWARD_LENGTH":[0,-3,5]})",
         [](auto& c) {
             // Each entry is clamped by itself and the list keeps its length: 0 and -3 rise to 1,
             // and 5 stays.
             return c.CHAPTER_REWARD_LENGTH == std::vector<std::int32_t>{1, 1, 5};
         },
         true},
        {R"({"CHAPTER_REWARD_LENGTH":)" + list(100, "2") + "}",
         [](auto& c) { return c.CHAPTER_REWARD_LENGTH.size() == 100; }, false},
        {R"({"CHAPTER_REWARD_LENGTH":)" + list(101, "2") + "}",
         [](auto& c) { return c.CHAPTER_REWARD_LENGTH.size() == 100; }, true},
        {R"({"TIME_LEVEL_TIME_EACH_WORD":3601})", [](auto& c) { return c.TIME_LEVEL_TIME_EACH_WORD == 3600; },
         true},
        {R"({"NEW_PLAYER_INVENTORY_LIST":)" + list(65, R"({"type":4,"quantity":9})") + "}",
         [](auto& c) { return c.NEW_PLAYER_INVENTORY_LIST.size() == 64; }, true},
        {R"({"NEW_PLAYER_INVENTORY_LIST":[{"type":4,"quantity":-5,"maxQuantity":-7}]})",
         [](auto& c) {
             // The two members have different lower limits: quantity stops at 0, but maxQuantity
             // may go down to -1, so -7 becomes -1 and not 0.
             return c.NEW_PLAYER_INVENTORY_LIST[0].quantity == 0 &&
                    c.NEW_PLAYER_INVENTORY_LIST[0].maxQuantity == -1;
         },
         true},
        {R"({"STORE_SKUS":)" + list(101, R"("sku")") + "}",
         [](auto& c) { return c.STORE_SKUS.size() == 100; }, true},
        {R"({"DAILY_QUEST_CONFIG":{"DAILY_QUEST_LIST":[{"type":0,"requireQuantity":0}]}})",
         [](auto& c) { return c.DAILY_QUEST_CONFIG.DAILY_QUEST_LIST[0].requireQuantity == 1; }, true},
        {R"({"TIME_CHALLENGE_CONFIG":{"minLetter":2,"maxLetter":50,"minBoardSize":9,"maxBoardSize":1000000,)"
         R"("timeSeconds":90}})",
         [](auto& c) {
             const auto& t = c.TIME_CHALLENGE_CONFIG;
             // Letters 2 and 50 become 3 and 10; board size 9 is within range and stays, and
             // 1,000,000 drops to 15. The next case shows that the pair must also be in order: a
             // maximum of 5 below a minimum of 7 is raised to 7.
             return t.minLetter == 3 && t.maxLetter == 10 && t.minBoardSize == 9 && t.maxBoardSize == 15;
         },
         true},
        {R"({"TIME_CHALLENGE_CONFIG":{"minLetter":5,"maxLetter":8,"minBoardSize":7,"maxBoardSize":5,)"
         R"("timeSeconds":90}})",
         [](auto& c) { return c.TIME_CHALLENGE_CONFIG.maxBoardSize == 7; }, true},
        {R"({"BOOST_COST_GOLD":{"BOOST_HINT":-100}})",
         [](auto& c) { return c.BOOST_COST_GOLD.at(CommodityType::BOOST_HINT) == 0; }, true},
        {R"({"BONUS_WORD_CONFIG":{"WordQuantity":0,"RewardQuantity":25}})",
         [](auto& c) { return c.BONUS_WORD_CONFIG.WordQuantity == 1; }, true},
    };
    for (const auto& c : cases) {
        // Some documents hold a hundred entries or more, so the trace shows only their first 120
        // characters.
        SCOPED_TRACE(c.document.substr(0, 120));
        LogCapture log;
        // Starts from the defaults of the type itself, so neither a platform nor the content
        // folder is needed here.
        ConfigDataModel config;
        config.FromJson(JsonRead::ParseObject(c.document));
        EXPECT_TRUE(c.holds(config));
        // The three wordings belong to a number out of range, a list that is too long and a list
        // that is empty. Comparing with the flag also catches a needless warning.
        EXPECT_EQ(log.Contains(LogLevel::WARNING, "is outside") ||
                      log.Contains(LogLevel::WARNING, "entries") ||
                      log.Contains(LogLevel::WARNING, "is empty"),
                  c.logged);
    }
}

TEST(GameConfigLimits, ACachedDocumentIsClampedWhereTheGameReadsIt) {
    FakePlatform platform(GAME_SOURCE_DIR "/content");
    // The largest 32-bit value still parses as a number, so it is the clamp that has to catch it,
    // and it must do so on the way in from a cache file too.
    WriteCache(GameConfigCache(platform.files), R"({"TIME_CHALLENGE_CONFIG":{"maxBoardSize":2147483647}})");
    LogCapture log;
    GameConfigManager manager;
    EXPECT_EQ(manager.ConfigDataModel().TIME_CHALLENGE_CONFIG.maxBoardSize, GameConstants::MAX_BOARD_SIZE);
    EXPECT_TRUE(
        log.Contains(LogLevel::WARNING, "TIME_CHALLENGE_CONFIG.maxBoardSize = 2147483647 is outside"));
}
