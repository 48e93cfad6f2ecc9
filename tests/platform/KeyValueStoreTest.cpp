// The SQLite store keeps every flushed record across closing, reopening and a killed process.
#include <gtest/gtest.h>

#include <grp.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <fstream>
#include <functional>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/SqliteKeyValueStore.h"
#include "tests/platform/StoreFile.h"

namespace {
// Uses EXPECT_ because ASSERT_ cannot be used in a function that returns a value: a failed open is
// recorded and the null store still goes back to the caller.
std::unique_ptr<SqliteKeyValueStore> OpenOrFail(const std::filesystem::path& path) {
    std::string error;
    auto store = SqliteKeyValueStore::Open(path, error);
    EXPECT_TRUE(store) << error;
    return store;
}

// Runs `body` in a child process and returns what it reports ("" when every check held). With
// `unprivileged` the child drops root first, so that file permissions bind it as they bind a player.
std::string InChild(const std::function<std::string()>& body, bool unprivileged = false) {
    // Made before the fork so that both processes share the pipe: fds[0] is the end to read,
    // fds[1] the end to write.
    int fds[2];
    if (pipe(fds) != 0)
        return "no pipe";
    const pid_t child = fork();
    // The child must leave through _exit on every path. Returning from here would let it run the
    // rest of the tests as a second copy of the test program.
    if (child == 0) {
        close(fds[0]);
        std::string report;
        // The groups go before the user id: once setuid has given root up, the process may no
        // longer change its groups. A child that is not root to begin with skips all three calls.
        if (unprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            report = "cannot drop root";
        if (report.empty())
            report = body();
        if (write(fds[1], report.data(), report.size()) < 0)
            _exit(2);
        _exit(0);
    }
    // read reports the end of the pipe only when no process holds its write end, so with this copy
    // left open the loop below would wait forever.
    close(fds[1]);
    std::string report;
    char buffer[512];
    // Reads to the end before waiting for the child; the other way round, a report larger than the
    // pipe's buffer would block the child in write and the parent in waitpid. A long report is put
    // together from pieces of at most 512 bytes.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed may have written nothing, and an empty report means success. The added
    // text keeps such a run from passing.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        report += " (the child did not finish)";
    return report;
}

// Collects the checks of a child process into its report.
struct Checks {
    std::string report;
    // A gtest failure in the child would be recorded only in the child's copy of memory, so
    // failures are gathered as text instead. Two failed checks "a" and "b" give "a; b; ".
    void Expect(bool ok, const std::string& what) {
        if (!ok)
            report += what + "; ";
    }
};

// Needs a store without "pd", as the first checks expect it missing. Leaves "adsc0" at 4 and "pd"
// deleted.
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

TEST(KeyValueStore, OneStoreAtATimeHoldsTheFileAndClosingItFreesTheFile) {
    TempFileSystem files;
    const auto path = files.DataFolder() / "save.db";
    {
        auto first = OpenOrFail(path);
        // Not flushed on purpose: the last check of the test finds this value, so closing has to
        // save it as well as free the file.
        first->SetString("pd", "first");
        std::string error;
        // Each flag starts as the opposite of what is expected, so the check passes only if Open
        // really set it.
        bool inUse = false;
        EXPECT_FALSE(SqliteKeyValueStore::Open(path, error, &inUse));
        EXPECT_TRUE(inUse);
        // The store that holds the file belongs to this same process, so the message must name our
        // own process id. The lock therefore has to work within one process too.
        EXPECT_NE(
            error.find("is in use by another run of the game (process " + std::to_string(getpid()) + ")"),
            std::string::npos)
            << error;
        // Another file of the same folder is another store.
        bool otherInUse = true;
        // The store opened here is a temporary and closes at the end of the statement.
        EXPECT_TRUE(SqliteKeyValueStore::Open(files.DataFolder() / "other.db", error, &otherInUse));
        EXPECT_FALSE(otherInUse);
    }
    bool inUse = true;
    std::string error;
    auto again = SqliteKeyValueStore::Open(path, error, &inUse);
    ASSERT_TRUE(again) << error;
    EXPECT_FALSE(inUse);
    EXPECT_EQ(again->GetString("pd"), "first");
}

TEST(KeyValueStore, RecordSurvivesCloseAndReopen) {
    TempFileSystem files;
    const auto path = files.DataFolder() / "save.db";
    {
        // Each block closes its store before the next one opens, since a file takes one store at a
        // time.
        auto store = OpenOrFail(path);
        store->SetString("in", R"({"items":[]})");
        // Larger than 32 bits can hold, so a store that narrowed its integers would fail here.
        store->SetInt("adsd1", 1766448000000);
        EXPECT_TRUE(store->Flush());
    }
    {
        auto store = OpenOrFail(path);
        EXPECT_EQ(store->GetString("in"), R"({"items":[]})");
        EXPECT_EQ(store->GetInt("adsd1"), 1766448000000);
        // The last changes before quitting, never flushed: closing writes them.
        store->SetString("in", R"({"items":[1]})");
        store->SetInt("adsc0", 3);
        store->DeleteKey("adsd1");
    }
    auto store = OpenOrFail(path);
    EXPECT_EQ(store->GetString("in"), R"({"items":[1]})");
    EXPECT_EQ(store->GetInt("adsc0"), 3);
    EXPECT_FALSE(store->HasKey("adsd1"));
}

TEST(KeyValueStore, KilledProcessKeepsEveryFlushedRecord) {
    TempFileSystem files;
    const auto path = files.DataFolder() / "save.db";
    // Forked before any store is open: the child alone holds the file, and no SQLite connection is
    // carried across the fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto store = SqliteKeyValueStore::Open(path, error);
        if (!store)
            _exit(2);
        // The value follows from the index, so the parent can work it out again: r0 is 200 times
        // 'a', r25 200 times 'z', r26 'a' again.
        for (int i = 0; i < 50; ++i)
            store->SetString("r" + std::to_string(i), std::string(200, char('a' + i % 26)));
        store->Flush();
        for (int i = 50; i < 100; ++i)
            store->SetString("r" + std::to_string(i), "unflushed");
        // r0 now has a flushed and a newer unflushed value; the parent must find the flushed one.
        store->SetString("r0", "overwritten but not flushed");
        raise(SIGKILL);  // no destructor, no commit
        _exit(3);
    }
    int status = 0;
    // The file can be opened below only once the child that held it is gone. An exit code of 2 (no
    // store) or 3 (the kill did not work) fails the next check, as neither is an end by signal.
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
    // A plain file in the place of a folder stops root too, which permission bits would not.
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
    // SQLite looks at a file's header when it first reads it, not when it opens it, so this
    // failure comes at a later point than the one above.
    ASSERT_TRUE(FileSystem::WriteText(garbage, std::string(4096, 'z')));
    error.clear();
    EXPECT_FALSE(SqliteKeyValueStore::Open(garbage, error));
    EXPECT_NE(error.find(garbage.string()), std::string::npos) << error;
}

TEST(KeyValueStore, AReadOnlyDataFolderIsReadAndTheRunPlaysOnUnsaved) {
    TempFileSystem files;
    const auto folder = files.DataFolder() / "ro";
    const auto path = folder / "save.db";
    {
        auto store = OpenOrFail(path);
        store->SetString("pd", R"({"level":37})");
        store->SetInt("upws", 1);
        ASSERT_TRUE(store->Flush());
    }
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    // The folder is closed to writing as well, because SQLite creates its journal files beside the
    // database.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    const std::string report = InChild(
        [&] {
            Checks c;
            LogCapture log;
            std::string error;
            auto store = SqliteKeyValueStore::Open(path, error);
            c.Expect(store != nullptr, "opens: " + error);
            if (!store)
                return c.report;
            c.Expect(store->IsReadOnly(), "read-only");
            c.Expect(store->GetString("pd") == R"({"level":37})", "the saved progress is read");
            c.Expect(store->GetInt("upws") == 1, "integers are read");
            store->SetString("pd", R"({"level":38})");
            store->DeleteKey("upws");
            c.Expect(store->GetString("pd") == R"({"level":38})", "the run sees its own writes");
            c.Expect(!store->HasKey("upws"), "and its deletions");
            // Flushed twice so that the next check can show that the warning is not repeated.
            c.Expect(!store->Flush() && !store->Flush(), "flush says nothing was saved");
            c.Expect(log.Count("this run cannot be saved") == 1, "one warning");
            c.Expect(log.Contains(LogLevel::WARNING, "this run cannot be saved"), "at warning level");
            c.Expect(!log.Contains(LogLevel::ERROR, ""), "no errors");
            return c.report;
        },
        true);
    EXPECT_EQ(report, "");
    // Writing is allowed again so that the store can be opened normally and the temporary files
    // removed.
    chmod(folder.c_str(), 0755);
    chmod(path.c_str(), 0644);
    auto after = OpenOrFail(path);
    // Still level 37: the 38 written by the child stayed in its memory.
    EXPECT_EQ(after->GetString("pd"), R"({"level":37})");
    EXPECT_EQ(after->GetInt("upws"), 1);
}

TEST(KeyValueStore, AFullDiskKeepsTheRunGoingAndLosesNothingSaved) {
    TempFileSystem files;
    const auto path = files.DataFolder() / "save.db";
    const std::string big(1 << 20, 'x');
    // Runs in a child because the file size limit and the ignored signal hold for a whole process
    // and would affect the other tests.
    const std::string report = InChild([&] {
        Checks c;
        LogCapture log;
        std::string error;
        auto store = SqliteKeyValueStore::Open(path, error);
        if (!store)
            return "opens: " + error;
        store->SetString("pd", "saved");
        c.Expect(store->Flush(), "a first save");

        // The disk fills up: files may not grow past what they hold now.
        std::error_code ec;
        const auto walSize = std::filesystem::file_size(path.string() + "-wal", ec);
        // The limit applies to each file by itself, so the larger one counts, and a missing "-wal"
        // file counts as 0. With 4 KB in the database and 32 KB in the log it is 32 + 64 = 96 KB,
        // far below the 1 MB record.
        const auto limit =
            std::max<std::uintmax_t>(std::filesystem::file_size(path), ec ? 0 : walSize) + 64 * 1024;
        // Growing a file past the limit raises this signal, which ends the process by default.
        // Ignored, it lets the write fail with an error that the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered; the hard one stays unlimited so that the soft one can be
        // raised again below.
        rlimit full{static_cast<rlim_t>(limit), RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &full);
        store->SetString("big", big);
        c.Expect(!store->Flush(), "the save fails");
        c.Expect(store->IsSavingSuspended(), "saving is suspended");
        // This record would fit by itself, but the flush must go on failing while the big one is
        // unsaved.
        store->SetString("in", "later");
        c.Expect(!store->Flush(), "still failing");
        c.Expect(store->GetString("big") == big && store->GetString("in") == "later",
                 "the run keeps its writes");
        c.Expect(store->GetString("pd") == "saved", "the saved record is still there");
        // Looks in the file, because the store's own answers include writes that were not saved.
        c.Expect(ReadFromFile(path, "pd") == "saved" && !ReadFromFile(path, "big"),
                 "the file holds what was saved before, and no half save");
        c.Expect(log.Count("progress cannot be saved for now") == 1, "one warning");

        // Room again: the next flush writes what the run kept.
        rlimit room{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &room);
        // Nothing new is written before this flush, so it has to save "big" and "in" from what the
        // store kept.
        c.Expect(store->Flush(), "the save succeeds once there is room");
        c.Expect(!store->IsSavingSuspended(), "saving goes on");
        c.Expect(log.Contains(LogLevel::INFO, "progress is saved again"), "and says so");
        return c.report;
    });
    EXPECT_EQ(report, "");
    auto after = OpenOrFail(path);
    EXPECT_EQ(after->GetString("pd"), "saved");
    EXPECT_EQ(after->GetString("big"), big);
    EXPECT_EQ(after->GetString("in"), "later");
}

// A data folder on a small disk of its own (a 1 MB tmpfs in a mount namespace of a child process); skipped
// where mounting is not allowed.
TEST(KeyValueStore, ADiskFoundFullMakesRoomBeforeTheSaveIsGivenUp) {
    TempFileSystem files;
    const auto folder = files.DataFolder() / "small";
    std::filesystem::create_directories(folder);
    const std::string report = InChild([&]() -> std::string {
        // The order matters: the child gets its own mount namespace, then makes its mounts private
        // so that nothing spreads to the rest of the system, and only then mounts the small disk.
        // The mount goes away with the child.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0)
            return "skip";
        Checks c;
        // What the cache holds: all but a little of the disk.
        const auto ballast = folder / "cached.raster";
        {
            // The block closes the stream, so the whole file is on the disk before the store
            // opens. It takes 900 of 1024 KB, and the 300 KB record below cannot fit in the rest.
            std::ofstream out(ballast, std::ios::binary);
            out << std::string(900 * 1024, 'r');
        }
        LogCapture log;
        std::string error;
        auto store = SqliteKeyValueStore::Open(folder / "store.db", error);
        if (!store)
            return "opens: " + error;
        int calls = 0;
        // Returns the number of bytes freed, 0 when there was nothing to remove. The size is read
        // first, as it cannot be asked for after the removal.
        store->SetMakeRoom([&]() -> std::uintmax_t {
            ++calls;
            std::error_code ec;
            const auto size = std::filesystem::file_size(ballast, ec);
            return std::filesystem::remove(ballast, ec) ? size : 0;
        });
        store->SetString("pd", std::string(300 * 1024, 'p'));
        c.Expect(store->Flush(), "the save went through once room was made");
        c.Expect(calls == 1, "room was made once");
        c.Expect(!store->IsSavingSuspended(), "saving goes on");
        c.Expect(log.Contains(LogLevel::WARNING, "the disk is full"), "it says so");
        c.Expect(!log.Contains("progress cannot be saved"), "no save was given up");
        store.reset();
        c.Expect(ReadFromFile(folder / "store.db", "pd") == std::string(300 * 1024, 'p'),
                 "the record is saved");
        // Nothing left to drop: the save is given up as before, the run keeps it.
        auto again = SqliteKeyValueStore::Open(folder / "store.db", error);
        again->SetMakeRoom([] { return std::uintmax_t{0}; });
        // With the 300 KB record already saved, 900 KB more cannot fit in 1024 KB, even with the
        // ballast gone.
        again->SetString("in", std::string(900 * 1024, 'i'));
        // The flush stands first because saving is suspended only as a result of its failure.
        c.Expect(!again->Flush() && again->IsSavingSuspended(), "a disk with nothing to drop stays full");
        c.Expect(again->GetString("in").size() == 900 * 1024, "the run keeps the write");
        return c.report;
    });
    // Skipping has to happen in the parent, as gtest would not see it in the child. It also leaves
    // the test before the check for an empty report.
    if (report == "skip")
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(report, "");
}
