/*
 * Damages a settings database on disk, opens a store on the same folder and checks what comes
 * back: the backup's values where a good backup exists, empty settings otherwise. In both cases
 * the damaged file must survive under a numbered ".corrupt-N" name. State passes between stores
 * only through the files in the fixture's temporary folder, so a store has to be closed before its
 * database is damaged. The parameterized tests run every kind of damage once with a backup and
 * once without; the plain tests cover numbering, a damaged backup, a leftover journal and the
 * backup rotation.
 */
#include "engine/store/SqliteSettingsStore.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

namespace {

using namespace engine;
namespace fs = std::filesystem;

class SettingsDatabaseRecoveryTest : public ::testing::Test {
protected:
    fs::path File(const std::string& name) const { return _dir.Path() / name; }

    // One play session: opens, applies the changes, quits.
    void Session(const std::function<void(SqliteSettingsStore&)>& play) {
        // The store's destructor ends the session. No commit is called here, so the tests rely on
        // that destructor to write whatever the callback left pending.
        SqliteSettingsStore store;
        // A failed assert returns from this helper only: the callback is skipped, but the calling
        // test runs on.
        ASSERT_TRUE(store.Open(_dir.Path()));
        play(store);
    }

    store_test::TempDir _dir;
};

// The ways a settings file can be found unusable.
struct Damage {
    // Becomes the last part of the test name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    // Gets the path of a database no store has open, and rewrites it in place.
    std::function<void(const fs::path&)> apply;
};

const Damage kDamages[] = {
    {"Empty", [](const fs::path& db) { store_test::WriteFile(db, ""); }},
    {"OneByte", [](const fs::path& db) { store_test::WriteFile(db, "S"); }},
    {"NoSettingsTable",
     [](const fs::path& db) {
         // Without the removal, SQLite would open the existing database and add the new table next
         // to the intact settings table.
         fs::remove(db);
         sqlite3* raw = nullptr;
         sqlite3_open(db.c_str(), &raw);
         // The result is a valid SQLite file, so opening it succeeds and only a look at its tables
         // shows the damage.
         sqlite3_exec(raw, "CREATE TABLE other (x)", nullptr, nullptr, nullptr);
         sqlite3_close(raw);
     }},
    {"GarbageBytes",
     [](const fs::path& db) { store_test::WriteFile(db, std::string(4096, '\x5a') + "garbage"); }},
    {"Truncated",
     [](const fs::path& db) {
         // Keeps the front of the file, header included, so it still looks like a database at
         // first. The cut shortens files above 200 bytes: 80000 bytes would become 40100.
         std::string bytes = store_test::ReadFile(db);
         store_test::WriteFile(db, bytes.substr(0, bytes.size() / 2 + 100));
     }},
    {"ForeignSettingsTable",
     [](const fs::path& db) {
         fs::remove(db);
         sqlite3* raw = nullptr;
         sqlite3_open(db.c_str(), &raw);
         // The table has the expected name but lacks the key and value columns, so a check for the
         // name alone would accept it.
         sqlite3_exec(raw, "CREATE TABLE settings (name TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(raw);
     }},
};

class DamagedDatabase : public SettingsDatabaseRecoveryTest,
                        public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedDatabase, IsMovedAsideAndBackupRestored) {
    Session([](SqliteSettingsStore& s) {
        s.SetString("GameplayCore.ProgressionModelSave", "level 1");
    });
    // Each commit refreshes the backup, so damage costs nothing once play stops.
    Session([](SqliteSettingsStore& s) {
        // About 60000 bytes of values spread the database over many pages, so the truncated
        // variant really loses content.
        for (int i = 0; i < 200; ++i)
            s.SetString("filler" + std::to_string(i), std::string(300, 'f'));
        // Written in the second session, so a backup taken only when that session started would
        // still say "level 1" and fail the check below.
        s.SetString("GameplayCore.ProgressionModelSave", "level 2");
    });
    ASSERT_TRUE(fs::exists(File("settings.db.bak")));
    GetParam().apply(File("settings.db"));
    // Read after the damage and before the store opens, to compare the moved file byte for byte.
    std::string damaged = store_test::ReadFile(File("settings.db"));

    // Must exist before Open, which is where the recovery messages are logged.
    store_test::LogCapture log;
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path()));
    EXPECT_EQ(store.GetString("GameplayCore.ProgressionModelSave"), "level 2");
    EXPECT_EQ(store_test::ReadFile(File("settings.db.corrupt-1")), damaged);
    EXPECT_NE(log.All().find("settings.db.corrupt-1"), std::string::npos) << log.All();
    EXPECT_NE(log.All().find("restored settings from the backup"), std::string::npos) << log.All();

    // Recovery must also leave a database that accepts new commits, not just readable values.
    store.SetString("GameplayCore.ProgressionModelSave", "level 3");
    store.CommitFrame();
    EXPECT_TRUE(store.LastCommitSucceeded());
}

TEST_P(DamagedDatabase, WithoutBackupStartsFresh) {
    Session([](SqliteSettingsStore& s) {
        // Zero keeps the session from refreshing a backup; the assert below confirms that none was
        // left to restore from.
        s.SetBackupRefreshCommits(0);
        for (int i = 0; i < 200; ++i)
            s.SetString("filler" + std::to_string(i), std::string(300, 'f'));
    });
    ASSERT_FALSE(fs::exists(File("settings.db.bak")));
    GetParam().apply(File("settings.db"));

    store_test::LogCapture log;
    {
        // The inner scope closes this store before the next one opens, so the value read at the
        // end must come from the new file on disk.
        SqliteSettingsStore store;
        ASSERT_TRUE(store.Open(_dir.Path()));
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_TRUE(fs::exists(File("settings.db.corrupt-1")));
        EXPECT_NE(log.All().find("starting with empty settings"), std::string::npos) << log.All();
        store.SetInt("consent_trigger", 1);
    }
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path()));
    EXPECT_EQ(store.GetInt("consent_trigger"), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedDatabase, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsDatabaseRecoveryTest, EachDamagedFileKeepsItsOwnCopy) {
    store_test::WriteFile(File("settings.db"), "first garbage");
    // Opening is enough to move the damaged file aside; no change has to be made.
    Session([](SqliteSettingsStore&) {});
    store_test::WriteFile(File("settings.db"), "second garbage");
    Session([](SqliteSettingsStore&) {});
    EXPECT_EQ(store_test::ReadFile(File("settings.db.corrupt-1")), "first garbage");
    EXPECT_EQ(store_test::ReadFile(File("settings.db.corrupt-2")), "second garbage");
}

// Both files are unusable, so both are set aside under consecutive numbers: the database as 1, the
// backup as 2.
TEST_F(SettingsDatabaseRecoveryTest, DamagedBackupGivesFreshStartAndIsKept) {
    store_test::WriteFile(File("settings.db"), "garbage database");
    store_test::WriteFile(File("settings.db.bak"), "garbage backup");
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path()));
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(store_test::ReadFile(File("settings.db.corrupt-1")), "garbage database");
    EXPECT_EQ(store_test::ReadFile(File("settings.db.corrupt-2")), "garbage backup");
}

TEST_F(SettingsDatabaseRecoveryTest, JournalMovesWithDamagedDatabase) {
    store_test::WriteFile(File("settings.db"), "garbage database");
    // SQLite looks for a write-ahead log under the database's name plus "-wal", so one left behind
    // would end up beside the replacement database.
    store_test::WriteFile(File("settings.db-wal"), "stale journal");
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path()));
    EXPECT_EQ(store_test::ReadFile(File("settings.db.corrupt-1-wal")), "stale journal");
    store.SetInt("a", 1);
    store.CommitFrame();
    EXPECT_TRUE(store.LastCommitSucceeded());
}

// The newest backup follows the last commit; the one before holds the state
// at the start of the last run.
TEST_F(SettingsDatabaseRecoveryTest, BackupsHoldTheLastCommitAndTheStateAtTheLastStart) {
    Session([](SqliteSettingsStore& s) { s.SetInt("level", 1); });
    Session([](SqliteSettingsStore& s) { s.SetInt("level", 2); });
    auto level = [&](const char* name) {
        sqlite3* raw = nullptr;
        // Stays -1 if the file, the table or the row is missing, which matches neither expected
        // level.
        int64_t value = -1;
        // Opened read-only and without the create flag, so a missing backup fails here instead of
        // appearing as a new empty file.
        if (sqlite3_open_v2(File(name).c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* row = nullptr;
            if (sqlite3_prepare_v2(raw, "SELECT value FROM settings WHERE key = 'level'", -1, &row,
                                   nullptr) == SQLITE_OK &&
                sqlite3_step(row) == SQLITE_ROW)
                value = sqlite3_column_int64(row, 0);
            // Has to come before the close, which refuses while a statement is open; finalizing a
            // null statement does nothing.
            sqlite3_finalize(row);
        }
        sqlite3_close(raw);
        return value;
    };
    EXPECT_EQ(level("settings.db.bak"), 2);
    EXPECT_EQ(level("settings.db.bak-1"), 1);
    // Backups must not leave temporary files behind once the sessions are over.
    for (const auto& entry : fs::directory_iterator(_dir.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

}  // namespace
