// The SQLite store keeps every flushed record across closing, reopening and a killed process.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"

namespace {
std::unique_ptr<SqliteKeyValueStore> OpenOrFail(const std::filesystem::path& path) {
    std::string error;
    auto store = SqliteKeyValueStore::Open(path, error);
    EXPECT_TRUE(store) << error;
    return store;
}

void ExerciseStore(IKeyValueStore& store) {
    EXPECT_FALSE(store.HasKey("pd"));
    EXPECT_EQ(store.GetString("pd", "none"), "none");
    store.SetString("pd", R"({"level":3})");
    store.SetInt("adsc0", 4);
    EXPECT_TRUE(store.HasKey("pd"));
    EXPECT_EQ(store.GetString("pd"), R"({"level":3})");
    EXPECT_EQ(store.GetInt("adsc0"), 4);
    EXPECT_EQ(store.FindInt("pd"), std::nullopt);  // a text is not an integer
    store.SetString("pd", "second");
    EXPECT_EQ(store.GetString("pd"), "second");
    store.DeleteKey("pd");
    EXPECT_FALSE(store.HasKey("pd"));
    EXPECT_TRUE(store.Flush());
}
}  // namespace

TEST(KeyValueStore, MemoryAndSqliteBehaveAlike) {
    MemoryKeyValueStore memory;
    ExerciseStore(memory);
    TempFileSystem files;
    auto sqlite = OpenOrFail(files.DataFolder() / "save.db");
    ASSERT_TRUE(sqlite);
    ExerciseStore(*sqlite);
}

TEST(KeyValueStore, RecordSurvivesCloseAndReopen) {
    TempFileSystem files;
    const auto path = files.DataFolder() / "save.db";
    {
        auto store = OpenOrFail(path);
        store->SetString("in", R"({"items":[]})");
        store->SetInt("adsd1", 1766448000000);
        EXPECT_TRUE(store->Flush());
    }
    auto store = OpenOrFail(path);
    EXPECT_EQ(store->GetString("in"), R"({"items":[]})");
    EXPECT_EQ(store->GetInt("adsd1"), 1766448000000);
}

TEST(KeyValueStore, KilledProcessKeepsEveryFlushedRecord) {
    TempFileSystem files;
    const auto path = files.DataFolder() / "save.db";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto store = SqliteKeyValueStore::Open(path, error);
        if (!store)
            _exit(2);
        for (int i = 0; i < 50; ++i)
            store->SetString("r" + std::to_string(i), std::string(200, char('a' + i % 26)));
        store->Flush();
        for (int i = 50; i < 100; ++i)
            store->SetString("r" + std::to_string(i), "unflushed");
        store->SetString("r0", "overwritten but not flushed");
        raise(SIGKILL);  // no destructor, no commit
        _exit(3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = OpenOrFail(path);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(store->GetString("r" + std::to_string(i)), std::string(200, char('a' + i % 26)));
    for (int i = 50; i < 100; ++i)
        EXPECT_FALSE(store->HasKey("r" + std::to_string(i)));
}

TEST(KeyValueStore, UnopenableFileIsAClearErrorNamingThePath) {
    TempFileSystem files;
    const auto blocker = files.DataFolder() / "not-a-folder";
    ASSERT_TRUE(FileSystem::WriteText(blocker, "x"));
    const auto path = blocker / "save.db";
    LogCapture log;
    std::string error;
    auto store = SqliteKeyValueStore::Open(path, error);
    EXPECT_FALSE(store);
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;

    // A file that is not a database.
    const auto garbage = files.DataFolder() / "garbage.db";
    ASSERT_TRUE(FileSystem::WriteText(garbage, std::string(4096, 'z')));
    error.clear();
    EXPECT_FALSE(SqliteKeyValueStore::Open(garbage, error));
    EXPECT_NE(error.find(garbage.string()), std::string::npos) << error;
}
