#include "engine/store/SqliteSettingsStore.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

using namespace engine;
namespace fs = std::filesystem;

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A save that can be read but not written, or not opened at all, is played on
// from what reads, keeps every change in memory and writes it once it can.
class SettingsUnwritableTest : public ::testing::Test {
protected:
    fs::path Database() const { return _dir.Path() / "settings.db"; }

    // Two sessions, so the second start backs up the first one's save.
    void SaveWithBackup() {
        {
            SqliteSettingsStore store;
            ASSERT_TRUE(store.Open(_dir.Path()));
            store.SetInt("money", 250);
            store.SetString("name", "saved");
        }
        SqliteSettingsStore store;
        ASSERT_TRUE(store.Open(_dir.Path()));
        ASSERT_TRUE(fs::exists(_dir.Path() / "settings.db.bak"));
    }
    // The database replaced by a directory of its name: it cannot be opened at all.
    void DatabaseBecomesDirectory() {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(Database().string() + suffix);
        fs::create_directory(Database());
    }
    void DirectoryBecomesDatabaseAgain() { fs::remove_all(Database()); }

    static int64_t Stored(const fs::path& directory, const char* key) {
        SqliteSettingsStore store;
        EXPECT_TRUE(store.Open(directory));
        return store.GetInt(key, -1);
    }
    // Files beside the database other than its backups: nothing may be moved aside.
    std::vector<std::string> MovedAside() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(_dir.Path())) {
            std::string name = entry.path().filename().string();
            if (name.find(".corrupt") != std::string::npos ||
                name.find(".older") != std::string::npos)
                found.push_back(name);
        }
        return found;
    }

    store_test::TempDir _dir;
};

TEST_F(SettingsUnwritableTest, ADatabaseThatCannotBeOpenedPlaysOnFromTheBackup) {
    SaveWithBackup();
    DatabaseBecomesDirectory();
    store_test::LogCapture log;

    SqliteSettingsStore store;
    EXPECT_FALSE(store.Open(_dir.Path()));
    EXPECT_TRUE(store.Loaded());
    EXPECT_FALSE(store.LastCommitSucceeded());
    EXPECT_FALSE(store.LastCommitError().empty()) << "known before the first commit";
    EXPECT_EQ(store.GetInt("money"), 250) << "not a new game";
    EXPECT_EQ(store.GetString("name"), "saved");
    EXPECT_TRUE(fs::is_directory(Database())) << "never moved aside";
    EXPECT_TRUE(MovedAside().empty());

    store.SetInt("money", 300);
    for (int frame = 0; frame < 200; ++frame) store.CommitFrame();
    EXPECT_FALSE(store.LastCommitSucceeded());
    EXPECT_FALSE(store.LastCommitError().empty());
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(Count(log.All(), "could not save"), 1) << log.All();

    // The directory goes; the next retry makes the database and writes all of memory.
    DirectoryBecomesDatabaseAgain();
    for (int frame = 0; frame < 60 && !store.LastCommitSucceeded(); ++frame) store.CommitFrame();
    EXPECT_TRUE(store.LastCommitSucceeded()) << store.LastCommitError();
    EXPECT_TRUE(store.LastCommitError().empty());
    store.Close();
    EXPECT_EQ(Stored(_dir.Path(), "money"), 300);
    SqliteSettingsStore reopened;
    ASSERT_TRUE(reopened.Open(_dir.Path()));
    EXPECT_EQ(reopened.GetString("name"), "saved") << "values from the backup were written too";
}

TEST_F(SettingsUnwritableTest, FlushRetriesAtOnce) {
    SaveWithBackup();
    DatabaseBecomesDirectory();
    SqliteSettingsStore store;
    EXPECT_FALSE(store.Open(_dir.Path()));
    store.SetInt("money", 260);
    store.CommitFrame();
    store.CommitFrame();
    EXPECT_FALSE(store.Flush());
    DirectoryBecomesDatabaseAgain();
    EXPECT_TRUE(store.Flush()) << store.LastCommitError();
    store.Close();
    EXPECT_EQ(Stored(_dir.Path(), "money"), 260);
}

// Taken away while it could not be written, the database is lost, not new.
TEST_F(SettingsUnwritableTest, AMissingDatabaseIsRestoredFromItsBackup) {
    SaveWithBackup();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(Database().string() + suffix);
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path()));
    EXPECT_EQ(store.GetInt("money"), 250);
}

// With nothing readable the run starts empty; a save that turns up later is
// not replaced by it.
TEST_F(SettingsUnwritableTest, ARunFromNothingNeverReplacesASaveItDidNotSee) {
    SaveWithBackup();
    fs::rename(Database(), _dir.Path() / "kept.db");
    for (const auto& entry : fs::directory_iterator(_dir.Path())) {
        if (entry.path().filename().string().rfind("settings.db", 0) == 0) fs::remove(entry);
    }
    fs::create_directory(Database());

    SqliteSettingsStore store;
    EXPECT_FALSE(store.Open(_dir.Path()));
    EXPECT_FALSE(store.Loaded());
    store.SetInt("money", 5);
    EXPECT_FALSE(store.Flush());

    fs::remove_all(Database());
    fs::rename(_dir.Path() / "kept.db", Database());
    EXPECT_FALSE(store.Flush());
    store.Close();
    EXPECT_EQ(Stored(_dir.Path(), "money"), 250);
}

// A commit that fails on a database that opened (a full disk, a folder that
// turned read-only, a writer holding the lock): the values stay, the retry
// writes them. Another connection's write lock fails the commits for root too.
TEST_F(SettingsUnwritableTest, ACommitThatFailsIsRetriedUntilItLands) {
    SaveWithBackup();
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path()));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Database().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.SetInt("money", 400);
    for (int frame = 0; frame < 10; ++frame) store.CommitFrame();
    EXPECT_FALSE(store.LastCommitSucceeded());
    EXPECT_FALSE(store.LastCommitError().empty());
    EXPECT_EQ(store.GetInt("money"), 400);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.CommitFrame();
    EXPECT_TRUE(store.LastCommitSucceeded()) << store.LastCommitError();
    store.Close();
    EXPECT_EQ(Stored(_dir.Path(), "money"), 400);
}

// A folder without write permission: only an ordinary user is stopped by it.
TEST_F(SettingsUnwritableTest, AReadOnlyFolderIsPlayedOnAndNotMovedAside) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    SaveWithBackup();
    {
        // Newer than the backup: the read-only load must find this, not the backup.
        SqliteSettingsStore store;
        ASSERT_TRUE(store.Open(_dir.Path()));
        store.SetInt("money", 260);
    }
    ASSERT_EQ(::chmod(_dir.Path().c_str(), 0500), 0);
    {
        SqliteSettingsStore store;
        store.Open(_dir.Path());
        EXPECT_TRUE(store.Loaded());
        EXPECT_EQ(store.GetInt("money"), 260);
        store.SetInt("money", 270);
        store.CommitFrame();
        EXPECT_TRUE(MovedAside().empty());
        ::chmod(_dir.Path().c_str(), 0700);
        EXPECT_TRUE(store.Flush()) << store.LastCommitError();
    }
    ::chmod(_dir.Path().c_str(), 0700);
    EXPECT_EQ(Stored(_dir.Path(), "money"), 270);
}

}  // namespace
