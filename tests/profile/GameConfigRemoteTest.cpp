// The remote refresh over real HTTP on 127.0.0.1: download and cache, rejected documents, failures.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/Log.h"
#include "profile/GameConfigManager.h"
#include "tests/profile/GameConfigTestSupport.h"
#include "tests/support/LocalHttpServer.h"

namespace {
// Serves the two documents of version 2.0.5 with settable status and body.
class ConfigServer : public LocalHttpServer {
public:
    // The defaults let a test write {200, text} for a prompt answer and add a third value only
    // when it needs a delay.
    struct Answer {
        int status = 200;
        std::string body;
        int delayMs = 0;
    };
    ConfigServer() {
        // One answer per connection, so stopping never waits for an idle keep-alive connection.
        server().set_keep_alive_max_count(1);
        // Both routes are registered before Start(), so no request can arrive before there is a
        // handler for it. The handlers pass on a reference to the member, and Serve() reads it
        // only under the lock.
        server().Get("/2.0.5/gameConfig.txt",
                     [this](const httplib::Request&, httplib::Response& res) { Serve(game, res); });
        server().Get("/2.0.5/store.txt",
                     [this](const httplib::Request&, httplib::Response& res) { Serve(store, res); });
        Start();
    }
    // Stopping here, and not in the base class, ends the handlers while the mutex and both answers
    // still exist; those members are destroyed right after this body.
    ~ConfigServer() { Stop(); }

    // Swaps both answers under one lock, so tests can change them between downloads while the
    // server thread is running.
    void Set(Answer gameAnswer, Answer storeAnswer) {
        std::lock_guard lock(_mutex);
        game = std::move(gameAnswer);
        store = std::move(storeAnswer);
    }
    std::atomic<int> requests{0};

private:
    void Serve(const Answer& which, httplib::Response& res) {
        ++requests;
        Answer answer;
        {
            std::lock_guard lock(_mutex);
            // Copied so that the lock is released before the delay. Sleeping with the lock held
            // would make the other document and Set() wait as well.
            answer = which;
        }
        if (answer.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
        res.status = answer.status;
        res.set_content(answer.body, "text/plain");
    }
    std::mutex _mutex;
    Answer game;
    Answer store;
};

// The value 4 must differ from the built-in level, which the first test checks before it
// downloads, or a successful download could not be told from none.
const std::string GAME_DOC = R"({"UNLOCK_DAILY_GIFT_LEVEL": 4, "CHAPTER_REWARD_LENGTH": [5]})";
const std::string STORE_DOC = R"({"items": [{"id": "Remote_1", "priceId": "Dollar_1"}]})";

// One run of the game as far as the configuration is concerned: a manager for the given address
// and a record of the catalogues it handed over. The handler points back to this object, so it
// must not be moved.
struct AppRun {
    explicit AppRun(const std::string& base) {
        GameConfigManager::Settings settings;
        settings.baseUrl = base;
        manager = std::make_unique<GameConfigManager>(settings);
        manager->SetStoreCatalogueHandler([this](const Json& j) {
            // The check comes first, so a catalogue that makes it throw is never recorded. The
            // manager has to take the exception as a refusal and leave its cache alone.
            StoreItemCollectionCheck(j);
            catalogues.push_back(j);
        });
    }
    // Stands in for the store's strict reading: ids must be texts.
    static void StoreItemCollectionCheck(const Json& j) {
        for (const auto& item : j.at("items")) {
            if (item.contains("id") && !item["id"].is_string())
                throw JsonTypeError("member 'id' should be a text");
        }
    }
    void StartAndWait(IHttpClient& http) {
        manager->Start();
        // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(PollUntilIdle(http));
    }
    std::vector<Json> catalogues;
    // Declared after the catalogues and therefore destroyed before them, so the list outlives the
    // manager that fills it.
    std::unique_ptr<GameConfigManager> manager;
};

// Returns a value, so it cannot use ASSERT. A missing or unreadable file is reported as a failure
// and gives an empty text, and the caller's comparison still runs.
std::string Decoded(const std::filesystem::path& path) {
    const auto text = FileSystem::ReadText(path);
    EXPECT_TRUE(text.has_value()) << path;
    const auto decoded = Base64::Decode(text.value_or(""));
    EXPECT_TRUE(decoded.has_value());
    return decoded.value_or("");
}
}  // namespace

TEST(GameConfigRemote, DownloadCachesBase64AndReplacesAtOnce) {
    RealHttpPlatform platform;
    ConfigServer server;
    server.Set({200, GAME_DOC}, {200, STORE_DOC});
    LogCapture log;
    AppRun run(server.Url());
    EXPECT_NE(run.manager->ConfigDataModel().UNLOCK_DAILY_GIFT_LEVEL, 4);
    run.StartAndWait(platform.curl);

    EXPECT_EQ(run.manager->ConfigDataModel().UNLOCK_DAILY_GIFT_LEVEL, 4);
    EXPECT_EQ(run.manager->ConfigDataModel().CHAPTER_REWARD_LENGTH, std::vector<std::int32_t>{5});
    // A member the document lacks keeps its built-in value.
    EXPECT_EQ(run.manager->ConfigDataModel().NEW_PLAYER_INVENTORY_LIST.size(),
              GameConfigManager::LoadBuiltInConfig().NEW_PLAYER_INVENTORY_LIST.size());
    EXPECT_FALSE(run.manager->ConfigDataModel().NEW_PLAYER_INVENTORY_LIST.empty());
    ASSERT_EQ(run.catalogues.size(), 1u);
    EXPECT_EQ(run.catalogues[0]["items"][0]["id"], "Remote_1");

    const auto gamePath = GameConfigCache(platform.fake.files);
    const auto storePath = StoreCache(platform.fake.files);
    EXPECT_NE(FileSystem::ReadText(gamePath).value_or(""), GAME_DOC);  // Base64, not JSON
    // The decoded text equals the served document to the byte, so what is cached is the text as
    // received, not JSON written out again.
    EXPECT_EQ(Decoded(gamePath), GAME_DOC);
    EXPECT_EQ(Decoded(storePath), STORE_DOC);
    // The log names each document by size and digest, never by its whole text.
    EXPECT_TRUE(
        log.Contains(LogLevel::INFO, "GameConfigManager successfully downloaded GAME CONFIG and saved to " +
                                         gamePath.string() + " (" + std::to_string(GAME_DOC.size()) +
                                         " bytes, digest " + Log::Digest(GAME_DOC) + ")"));
    EXPECT_TRUE(
        log.Contains(LogLevel::INFO, "GameConfigManager successfully downloaded Store config and saved to " +
                                         storePath.string() + " (" + std::to_string(STORE_DOC.size()) +
                                         " bytes, digest " + Log::Digest(STORE_DOC) + ")"));
    EXPECT_FALSE(log.Contains(GAME_DOC));
    EXPECT_FALSE(log.Contains(STORE_DOC));

    // The next run starts from the cache, before any download.
    run.manager.reset();
    GameConfigManager next;
    EXPECT_EQ(next.ConfigDataModel().UNLOCK_DAILY_GIFT_LEVEL, 4);
    std::vector<Json> handed;
    next.SetStoreCatalogueHandler([&](const Json& j) { handed.push_back(j); });
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], Json::parse(STORE_DOC));
}

// Starts with a good download, so there is something to lose. Each bad pair must then leave the
// values in force, the handed-over catalogue and both cache files as they were.
TEST(GameConfigRemote, BadDocumentsAreNotCached) {
    RealHttpPlatform platform;
    ConfigServer server;
    server.Set({200, GAME_DOC}, {200, STORE_DOC});
    AppRun run(server.Url());
    run.StartAndWait(platform.curl);
    const auto gameCache = FileSystem::ReadText(GameConfigCache(platform.fake.files));
    const auto storeCache = FileSystem::ReadText(StoreCache(platform.fake.files));

    struct Case {
        const char* name;
        std::string game;
        std::string store;
    };
    // The pairs go from text that does not parse, through wrong member types at the top and deeper
    // down, to valid JSON of the wrong shape. The id 12 is refused by the handler's own check.
    const std::vector<Case> cases{
        {"not JSON", "<html>sorry</html>", "{\"items\": ["},
        {"wrong member types", R"({"UNLOCK_DAILY_GIFT_LEVEL": "ten"})", R"({"items": [{"id": 12}]})"},
        {"wrong nested types", R"({"DAILY_QUEST_CONFIG": {"DAILY_QUEST_LIST": [{"type": "FIND_WORD"}]}})",
         R"({"items": {"id": "x"}})"},
        {"not an object", "[]", "\"items\""},
        {"no catalogue items", R"({"BOOST_COST_GOLD": {"GOLD_BAR": 1}})", "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Set({200, c.game}, {200, c.store});
        LogCapture log;
        // Forced loads fetch again at once, though the configuration is otherwise fetched once per
        // run and the catalogue timer is not due.
        run.manager->ForceLoadGameConfig();
        run.manager->ForceLoadStoreConfig();
        ASSERT_TRUE(PollUntilIdle(platform.curl));
        EXPECT_EQ(run.manager->ConfigDataModel().UNLOCK_DAILY_GIFT_LEVEL, 4);
        // Still only the catalogue from the first download.
        EXPECT_EQ(run.catalogues.size(), 1u);
        EXPECT_EQ(FileSystem::ReadText(GameConfigCache(platform.fake.files)), gameCache);
        EXPECT_EQ(FileSystem::ReadText(StoreCache(platform.fake.files)), storeCache);
        EXPECT_TRUE(log.Contains(LogLevel::ERROR, "GAME CONFIG cannot be read"));
        EXPECT_TRUE(log.Contains(LogLevel::ERROR, "Store config cannot be read"));
        EXPECT_FALSE(log.Contains("successfully downloaded"));
    }
}

TEST(GameConfigRemote, FailuresChangeNothing) {
    RealHttpPlatform platform;
    ConfigServer server;
    server.Set({200, GAME_DOC}, {200, STORE_DOC});
    AppRun run(server.Url());
    run.StartAndWait(platform.curl);
    const auto gameCache = FileSystem::ReadText(GameConfigCache(platform.fake.files));
    const auto storeCache = FileSystem::ReadText(StoreCache(platform.fake.files));
    // Both replacement documents are well formed, so accepting a body despite its error status
    // would show up as the level 99 or a second catalogue.
    const std::string other = R"({"UNLOCK_DAILY_GIFT_LEVEL": 99})";
    const std::string otherStore = R"({"items": []})";

    auto expectUnchanged = [&](LogCapture& log, const char* logged) {
        EXPECT_EQ(run.manager->ConfigDataModel().UNLOCK_DAILY_GIFT_LEVEL, 4);
        EXPECT_EQ(run.catalogues.size(), 1u);
        EXPECT_EQ(FileSystem::ReadText(GameConfigCache(platform.fake.files)), gameCache);
        EXPECT_EQ(FileSystem::ReadText(StoreCache(platform.fake.files)), storeCache);
        // Two, because each of the two documents has to report its own failure.
        EXPECT_EQ(log.Count(logged), 2) << logged;
    };
    for (int status : {404, 500}) {
        SCOPED_TRACE(status);
        server.Set({status, other}, {status, otherStore});
        LogCapture log;
        run.manager->ForceLoadGameConfig();
        run.manager->ForceLoadStoreConfig();
        ASSERT_TRUE(PollUntilIdle(platform.curl));
        expectUnchanged(log, ("HTTP status " + std::to_string(status)).c_str());
    }
    {
        SCOPED_TRACE("time-out");
        // The delay of 1.8 seconds must stay longer than the time-out of the client in use, or the
        // answers would arrive and be accepted.
        server.Set({200, other, 1800}, {200, otherStore, 1800});
        LogCapture log;
        run.manager->ForceLoadGameConfig();
        run.manager->ForceLoadStoreConfig();
        ASSERT_TRUE(PollUntilIdle(platform.curl));
        expectUnchanged(log, "download http://127.0.0.1");
    }
    {
        SCOPED_TRACE("refused");
        // With the server gone, the connections themselves fail. The destructor calls Stop() again
        // later, so a second call must do no harm.
        server.Stop();
        LogCapture log;
        run.manager->ForceLoadGameConfig();
        run.manager->ForceLoadStoreConfig();
        ASSERT_TRUE(PollUntilIdle(platform.curl));
        expectUnchanged(log, "download http://127.0.0.1");
    }
}

TEST(GameConfigRemote, VeryLargeAnswerChangesNothing) {
    FakePlatform fake(GAME_SOURCE_DIR "/content");
    CurlHttpOptions options;
    options.maxBodyBytes = 1024;
    CurlHttpClient curl(options);
    // Wired by hand so that the manager gets the real client with its small limit, while files,
    // clock and the rest stay fake.
    Services services({fake.store, fake.clock, fake.random, curl, fake.files, fake.breadcrumbs}, 3);
    ConfigServer server;
    // 4,115 bytes in all, about four times the limit of 1,024, yet valid JSON, so only its size
    // can be the reason to refuse it.
    std::string big = R"({"SUPPORT_URL": ")" + std::string(4096, 'x') + "\"}";
    server.Set({200, big}, {200, STORE_DOC});
    LogCapture log;
    AppRun run(server.Url());
    run.StartAndWait(curl);
    EXPECT_NE(run.manager->ConfigDataModel().SUPPORT_URL.size(), 4096u);
    EXPECT_FALSE(std::filesystem::exists(GameConfigCache(fake.files)));
    // The limit applies to each answer by itself: the short catalogue from the same server is
    // still downloaded and cached.
    EXPECT_TRUE(std::filesystem::exists(StoreCache(fake.files)));
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "/2.0.5/gameConfig.txt failed"));
}
