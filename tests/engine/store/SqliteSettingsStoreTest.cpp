/*
 * Exercises a key-value settings store kept in one SQLite file, settings.db, by writing through
 * the store and then looking at the result from outside. A setter changes what later reads return
 * at once, and CommitFrame or the store's destruction carries the change to the file. Several
 * tests therefore write in an inner scope, let that store go, and open a second one on the same
 * directory. Where the content of the file itself matters, a separate raw connection counts rows,
 * adds one or holds a lock. The fixture gives each test its own temporary directory, so no
 * settings pass between tests.
 */
#include "engine/store/SqliteSettingsStore.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>

namespace {

using namespace engine;

// A second connection to the same file, as another process would hold it.
class RawConnection {
public:
    // Opens without SQLITE_OPEN_CREATE, so a store must have created the file before this
    // connection is made.
    explicit RawConnection(const std::filesystem::path& file) {
        sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~RawConnection() { sqlite3_close_v2(_db); }
    int Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }
    // Returns the first column of the first row, or -1 if the query gives no row or fails, so a
    // failure can't pass for an empty table's 0.
    int64_t Count(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
        int64_t n = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        // Stepping stops at the first row, which leaves the read transaction open. Finalizing ends
        // it. Otherwise a later Count on this connection would still see the old snapshot and miss
        // the store's newest commit.
        sqlite3_finalize(statement);
        return n;
    }

private:
    sqlite3* _db = nullptr;
};

class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    std::filesystem::path Database() const { return _dir.Path() / "settings.db"; }

    // Outlives the stores and connections that test bodies hold as locals, so these close their
    // files before the directory is removed.
    store_test::TempDir _dir;
};

TEST_F(SqliteSettingsStoreTest, ValuesSurviveReopen) {
    // The smallest positive double, which becomes zero if it is rounded or written with too few
    // digits on its way through the file.
    const double tiny = std::numeric_limits<double>::denorm_min();
    {
        SqliteSettingsStore store;
        ASSERT_TRUE(store.Open(_dir.Path()));
        store.SetString("GameplayCore.StorageModelSave", R"({"StorageItems":{"Dollars":5.0}})");
        // An empty string is a value, not a missing key: after reopening, HasKey is true and the
        // default "x" isn't used.
        store.SetString("empty", "");
        store.SetInt("max", std::numeric_limits<int64_t>::max());
        store.SetInt("min", std::numeric_limits<int64_t>::min());
        store.SetFloat("tenth", 0.1);
        store.SetFloat("tiny", tiny);
        store.SetFloat("negative zero", -0.0);
        store.SetFloat("infinity", std::numeric_limits<double>::infinity());
        store.SetFloat("nan", std::nan(""));
        store.SetInt("deleted", 3);
        // This first commit puts the row in the file, so the delete after it has to remove a
        // stored row and not just drop a pending change.
        store.CommitFrame();
        store.DeleteKey("deleted");
        store.CommitFrame();
    }
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path()));
    EXPECT_EQ(store.GetString("GameplayCore.StorageModelSave"),
              R"({"StorageItems":{"Dollars":5.0}})");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "x"), "");
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(store.GetFloat("tenth"), 0.1);
    EXPECT_EQ(store.GetFloat("tiny"), tiny);
    // -0.0 == 0.0 is true, so only the sign bit shows that the sign was kept.
    EXPECT_TRUE(std::signbit(store.GetFloat("negative zero")));
    EXPECT_EQ(store.GetFloat("infinity"), std::numeric_limits<double>::infinity());
    // NaN compares unequal to itself, so EXPECT_EQ can't be used. SQLite also turns a NaN bound as
    // a double into NULL, which makes this value a special case for storage.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_FALSE(store.HasKey("deleted"));
}

TEST_F(SqliteSettingsStoreTest, TypeChangeSurvivesReopen) {
    {
        SqliteSettingsStore store;
        ASSERT_TRUE(store.Open(_dir.Path()));
        store.SetInt("k", 4);
        store.CommitFrame();
        store.SetFloat("k", 4.5);
        store.CommitFrame();
    }
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path()));
    EXPECT_EQ(store.GetFloat("k"), 4.5);
    // The key now holds a float, so an int read gives the caller's default: neither the old 4 nor
    // 4.5 cut down to 4.
    EXPECT_EQ(store.GetInt("k", -1), -1);
}

TEST_F(SqliteSettingsStoreTest, FrameChangesAreOneTransaction) {
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path()));
    RawConnection other(Database());
    // Sets 100 different keys, then key0 a second time with another type. The 101 calls must end
    // as 100 rows, with the string in key0.
    for (int i = 0; i < 100; ++i) store.SetInt("key" + std::to_string(i), i);
    store.SetString("key0", "last value wins");

    // The other connection sees nothing until the frame is committed, then all 100 rows at once.
    EXPECT_EQ(other.Count("SELECT count(*) FROM settings"), 0);
    store.CommitFrame();
    EXPECT_EQ(store.CommitCount(), 1);
    EXPECT_EQ(other.Count("SELECT count(*) FROM settings"), 100);
    // Nothing has changed since the last commit, so this call must not add to the commit count.
    store.CommitFrame();
    EXPECT_EQ(store.CommitCount(), 1);

    store.Close();
    SqliteSettingsStore reopened;
    ASSERT_TRUE(reopened.Open(_dir.Path()));
    EXPECT_EQ(reopened.Keys().size(), 100u);
    EXPECT_EQ(reopened.GetString("key0"), "last value wins");
    EXPECT_EQ(reopened.GetInt("key99"), 99);
}

TEST_F(SqliteSettingsStoreTest, KeysAndValuesAreStoredVerbatim) {
    // Quotes, SQL statements, parameter markers, multi-byte characters, an embedded NUL and format
    // specifiers serve as both keys and values. The NUL text is built with its length, 3 + 1 + 6 =
    // 10, because construction from a plain C string would stop at "nul".
    const std::vector<std::string> texts = {
        "it's",
        "\"double\" 'single' `back`",
        "x'); DROP TABLE settings; --",
        "'; DELETE FROM settings WHERE '1'='1",
        "?1 ?2 :name @p $v",
        "ключ 鍵 🔑",
        std::string("nul\0inside", 10),
        "%s %n \\ \n\t",
    };
    {
        SqliteSettingsStore store;
        ASSERT_TRUE(store.Open(_dir.Path()));
        for (const std::string& text : texts) store.SetString(text, text + "|value");
        store.CommitFrame();
        ASSERT_TRUE(store.LastCommitSucceeded());
        // This key reads as a DELETE whose condition holds for every row. Only its own row may go,
        // which leaves 7 of the 8.
        store.DeleteKey(texts[3]);
        store.CommitFrame();
    }
    EXPECT_EQ(RawConnection(Database()).Count("SELECT count(*) FROM settings"),
              static_cast<int64_t>(texts.size() - 1));
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path()));
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store.HasKey(texts[i]), i != 3);
        if (i != 3) {
            EXPECT_EQ(store.GetString(texts[i]), texts[i] + "|value");
        }
    }
}

TEST_F(SqliteSettingsStoreTest, LockedDatabaseKeepsChangesAndRetries) {
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path()));
    // The lock is released further down by this same thread, so waiting inside Flush could never
    // succeed.
    store.SetFlushWaitMilliseconds(0);
    RawConnection other(Database());
    // Holds the write lock from a second connection until the ROLLBACK, so the store's commits
    // fail in between.
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);

    store_test::LogCapture log;
    store.SetString("record", "progress");
    for (int frame = 0; frame < 5; ++frame) store.CommitFrame();
    EXPECT_FALSE(store.LastCommitSucceeded());
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_NE(store.LastCommitError().find("locked"), std::string::npos) << store.LastCommitError();
    EXPECT_EQ(store.GetString("record"), "progress");
    // Five frames fail for the same reason but give one log line, so a lasting lock doesn't fill
    // the log.
    EXPECT_EQ(log.Lines().size(), 1u) << log.All();
    EXPECT_FALSE(store.Flush());

    // Added while the lock is still held. The next commit must write this together with the kept
    // "record", hence 2 rows.
    store.SetInt("later", 2);
    ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
    store.CommitFrame();
    EXPECT_TRUE(store.LastCommitSucceeded());
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_TRUE(store.LastCommitError().empty());
    EXPECT_EQ(other.Count("SELECT count(*) FROM settings"), 2);
}

TEST_F(SqliteSettingsStoreTest, UnusableDirectoryRunsFromMemory) {
    // A plain file in the middle of the path stops the directories from being created whatever
    // rights the user has, which a permission bit would not do for root.
    store_test::WriteFile(_dir.Path() / "file", "not a directory");
    store_test::LogCapture log;
    SqliteSettingsStore store;
    EXPECT_FALSE(store.Open(_dir.Path() / "file" / "data"));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_NE(log.All().find("not a directory"), std::string::npos) << log.All();

    store.SetInt("consent_trigger", 1);
    store.CommitFrame();
    EXPECT_EQ(store.GetInt("consent_trigger"), 1);
    EXPECT_FALSE(store.LastCommitSucceeded());
    // With no database the changes stay pending: reads work from memory, but CommitFrame and Flush
    // keep reporting failure.
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_FALSE(store.Flush());
}

TEST_F(SqliteSettingsStoreTest, MissingDirectoriesAreCreatedOwnerOnly) {
    std::filesystem::path data = _dir.Path() / "share" / "uptown";
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(data));
    // Both levels are missing beforehand, so the parent made along the way is checked as well as
    // the last directory. The mask 0777 drops the file type bits from st_mode.
    for (const auto& dir : {data.parent_path(), data}) {
        struct stat info {};
        ASSERT_EQ(::stat(dir.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << dir;
    }
    EXPECT_TRUE(std::filesystem::exists(data / "settings.db"));
}

TEST_F(SqliteSettingsStoreTest, DatabaseUsesWriteAheadLog) {
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path()));
    store.SetInt("a", 1);
    store.CommitFrame();
    // Checked while the store is open, since SQLite normally deletes the -wal file when the last
    // connection closes.
    EXPECT_TRUE(std::filesystem::exists(_dir.Path() / "settings.db-wal"));
}

TEST_F(SqliteSettingsStoreTest, ClosingFlushesPendingChanges) {
    {
        SqliteSettingsStore store;
        ASSERT_TRUE(store.Open(_dir.Path()));
        // There is no CommitFrame here, so only the store's destructor can write this value.
        store.SetInt("unsaved at quit", 9);
    }
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path()));
    EXPECT_EQ(store.GetInt("unsaved at quit"), 9);
}

TEST_F(SqliteSettingsStoreTest, RowsOfUnknownTypeAreSkippedAndKept) {
    {
        SqliteSettingsStore store;
        ASSERT_TRUE(store.Open(_dir.Path()));
        // No backup, so the file with the odd row is the one played on.
        store.SetBackupRefreshCommits(0);
        store.SetInt("good", 1);
    }
    // Adds a row of key, type name and value behind the store's back, after the first store has
    // closed.
    RawConnection(Database()).Exec("INSERT INTO settings VALUES ('odd', 'blob', x'00ff')");
    store_test::LogCapture log;
    {
        SqliteSettingsStore store;
        ASSERT_TRUE(store.Open(_dir.Path()));
        // The odd row is left out of the keys and named in a warning, while the rest of the file
        // still loads.
        EXPECT_EQ(store.Keys(), std::vector<std::string>{"good"});
        EXPECT_NE(log.All().find("odd"), std::string::npos);
    }
    // Opening and closing the store must leave the row it couldn't read in the file.
    EXPECT_EQ(RawConnection(Database()).Count("SELECT count(*) FROM settings WHERE key = 'odd'"),
              1);
}

}  // namespace
