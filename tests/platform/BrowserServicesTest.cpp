// The services the browser build uses in place of the desktop's, tried on the desktop: the store whose
// flushes are copied on, the client of a build without a network, and reminders that are not available.
#include <gtest/gtest.h>

#include "platform/BrowserLocalNotificationService.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/OfflineHttpClient.h"
#include "platform/PersistingKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"

namespace {
std::unique_ptr<PersistingKeyValueStore> Open(const std::filesystem::path& path, int& copies) {
    std::string error;
    auto sqlite = SqliteKeyValueStore::Open(path, error);
    EXPECT_TRUE(sqlite) << error;
    return std::make_unique<PersistingKeyValueStore>(std::move(sqlite), [&copies] { ++copies; });
}
}  // namespace

// Every flush the file took is copied on, after the file has it; what was copied reads back from a new
// store on the file.
TEST(BrowserServices, EachFlushIsCopiedOnAfterTheFileTookIt) {
    TempFileSystem files;
    const auto path = files.DataFolder() / "store.db";
    int copies = 0;
    std::optional<std::string> seenAtCopy;
    {
        std::string error;
        auto sqlite = SqliteKeyValueStore::Open(path, error);
        ASSERT_TRUE(sqlite) << error;
        PersistingKeyValueStore store(std::move(sqlite), [&] {
            ++copies;
            // The file itself already holds the flushed record when the copy starts.
            std::string e;
            seenAtCopy = SqliteKeyValueStore::Open(path, e)->FindString("pd");
        });
        store.SetString("pd", R"({"level":4})");
        EXPECT_EQ(copies, 0);  // a write alone is not yet a save
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(copies, 1);
        EXPECT_EQ(seenAtCopy, R"({"level":4})");
        store.SetInt("adsc1", 2);
    }
    // Closing flushes what was left, and copies it on too.
    EXPECT_EQ(copies, 2);
    int later = 0;
    auto reopened = Open(path, later);
    EXPECT_EQ(reopened->GetString("pd"), R"({"level":4})");
    EXPECT_EQ(reopened->GetInt("adsc1"), 2);
}

// A flush the file refused is not copied: the last copy still holds the last save that landed.
TEST(BrowserServices, AFailedFlushIsNotCopied) {
    // A store whose file stops taking writes (a full disk).
    class RefusingStore final : public IKeyValueStore {
    public:
        bool HasKey(std::string_view key) const override { return _memory.HasKey(key); }
        std::optional<std::string> FindString(std::string_view key) const override {
            return _memory.FindString(key);
        }
        std::optional<std::int64_t> FindInt(std::string_view key) const override {
            return _memory.FindInt(key);
        }
        void SetString(std::string_view key, std::string_view value) override {
            _memory.SetString(key, value);
        }
        void SetInt(std::string_view key, std::int64_t value) override { _memory.SetInt(key, value); }
        void DeleteKey(std::string_view key) override { _memory.DeleteKey(key); }
        bool Flush() override { return takes; }
        bool takes = true;

    private:
        MemoryKeyValueStore _memory;
    };
    auto refusing = std::make_unique<RefusingStore>();
    RefusingStore& file = *refusing;
    int copies = 0;
    PersistingKeyValueStore store(std::move(refusing), [&copies] { ++copies; });
    store.SetString("pd", "saved");
    EXPECT_TRUE(store.Flush());
    file.takes = false;
    store.SetString("pd", "not saved");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(copies, 1);
    file.takes = true;
}

TEST(BrowserServices, RequestsOfABuildWithoutNetworkFailAtTheNextPollWithTheReason) {
    OfflineHttpClient http("the browser build has no network");
    std::vector<HttpResponse> answers;
    http.Get("https://config.example/2.0.5/gameConfig.txt",
             [&](const HttpResponse& r) { answers.push_back(r); });
    EXPECT_TRUE(answers.empty());  // never inside the caller
    EXPECT_EQ(http.PendingCount(), 1u);
    http.Poll();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].IsSuccess());
    EXPECT_EQ(answers[0].Describe(), "the browser build has no network");
    EXPECT_EQ(http.PendingCount(), 0u);
}

TEST(BrowserServices, RemindersSayTheyAreNotAvailable) {
    LogCapture log;
    BrowserLocalNotificationService reminders;
    EXPECT_FALSE(reminders.CreateNotification());  // no channel yet
    reminders.Initialize({"game_channel", "Game", "Reminders"});
    EXPECT_TRUE(log.Contains("reminders are not available in the browser"));
    auto reminder = reminders.CreateNotification();
    ASSERT_TRUE(reminder);
    reminder->title = "Your energy is full";
    reminders.ScheduleNotification(*reminder);
    EXPECT_TRUE(
        log.Contains("\"Your energy is full\" not scheduled: reminders are not available in the browser"));
}
