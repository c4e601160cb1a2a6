/*
 * Runs the SQLite settings store through whole play sessions on real files and checks its backups:
 * settings.db.bak, then bak-1 and bak-2 for older states. A session opens the store, changes
 * values and closes it; closing commits what is pending and brings the newest backup up to date.
 * Opening compares the database with its backups, moves a damaged or outdated file aside and
 * restores from the newest backup that reads. The tests look into the files through a separate
 * SQLite connection, so they see what is on disk and not what the store remembers.
 */
#include "engine/store/SettingsExport.h"
#include "engine/store/SqliteSettingsStore.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

using namespace engine;
namespace fs = std::filesystem;

// One value read straight from a database file, as the sqlite3 shell would.
std::string ReadOne(const fs::path& file, const char* sql) {
    sqlite3* raw = nullptr;
    // Stays in place when the file does not open, the query fails or no row matches, so a failed
    // read shows up as a plain mismatch in the test.
    std::string result = "<missing>";
    if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(raw, sql, -1, &row, nullptr) == SQLITE_OK &&
            sqlite3_step(row) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(row, 0);
            // Copied into the string here, because SQLite's text pointer is no longer valid once
            // the statement is finalized.
            result = text ? reinterpret_cast<const char*>(text) : "<null>";
        }
        sqlite3_finalize(row);
    }
    // SQLite wants the handle closed even when opening failed.
    sqlite3_close(raw);
    return result;
}

std::string Level(const fs::path& file) {
    return ReadOne(file, "SELECT value FROM settings WHERE key = 'level'");
}

// The commit counter is kept in a table apart from the settings. It is what tells an older state
// from a newer one.
std::string Commits(const fs::path& file) {
    return ReadOne(file, "SELECT value FROM store_meta WHERE name = 'commits'");
}

class SettingsBackupTest : public ::testing::Test {
protected:
    fs::path File(const std::string& name) const { return _dir.Path() / name; }

    // One play session: opens, applies the changes, quits.
    void Session(const std::function<void(SqliteSettingsStore&)>& play,
                 const SettingsRecordCheck& check = {}) {
        // Leaving this scope closes the store, and that is the commit for a play function that
        // calls no CommitFrame.
        SqliteSettingsStore store;
        ASSERT_TRUE(store.Open(_dir.Path(), check));
        play(store);
    }
    // One session with one commit, so playing levels 1 to 3 leaves the counter at 3.
    void PlayLevel(int level) {
        Session([&](SqliteSettingsStore& s) { s.SetString("level", std::to_string(level)); });
    }

    store_test::TempDir _dir;
};

TEST_F(SettingsBackupTest, ThreeGenerationsOfDistinctStatesAreKept) {
    // The newest follows the last commit; the others are the states the last
    // two runs started from.
    for (int level = 1; level <= 5; ++level) PlayLevel(level);
    // Run 5 started from level 4 and run 4 from level 3, so those are the older two; levels 1 and
    // 2 have dropped off the end.
    EXPECT_EQ(Level(File("settings.db")), "5");
    EXPECT_EQ(Level(File("settings.db.bak")), "5");
    EXPECT_EQ(Level(File("settings.db.bak-1")), "4");
    EXPECT_EQ(Level(File("settings.db.bak-2")), "3");
    EXPECT_FALSE(fs::exists(File("settings.db.bak-3")));

    // Starting without playing changes nothing worth a generation.
    Session([](SqliteSettingsStore&) {});
    Session([](SqliteSettingsStore&) {});
    EXPECT_EQ(Level(File("settings.db.bak")), "5");
    EXPECT_EQ(Level(File("settings.db.bak-1")), "4");
    EXPECT_EQ(Level(File("settings.db.bak-2")), "3");
    // Backups are plain files: reading one grows no journal beside it.
    for (const char* side : {"-wal", "-shm"}) {
        EXPECT_FALSE(fs::exists(File(std::string("settings.db.bak") + side))) << side;
    }
}

TEST_F(SettingsBackupTest, TheNewestBackupFollowsPlayAndTheOlderOnesStayPut) {
    PlayLevel(1);
    PlayLevel(2);
    PlayLevel(3);  // backups: 3, 2, 1
    ASSERT_EQ(Level(File("settings.db.bak")), "3");
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path()));
    store.SetBackupRefreshCommits(3);
    for (int level = 4; level <= 10; ++level) {
        store.SetString("level", std::to_string(level));
        store.CommitFrame();
        ASSERT_TRUE(store.LastCommitSucceeded());
        // The refresh runs beside the game, so the test waits for it before the next commit or a
        // look at the file.
        store.WaitForBackup();
    }
    // Refreshed at the third and sixth commits (levels 6 and 9): the first
    // started a generation, the second replaced it.
    EXPECT_EQ(Level(File("settings.db.bak")), "9");
    // Three sessions and the six commits for levels 4 to 9 make 9. Level 10 is the seventh commit
    // of this run and waits for the next refresh.
    EXPECT_EQ(Commits(File("settings.db.bak")), "9");
    // Level 6 is not here: within a run only the first refresh pushes the generations down, and
    // later ones overwrite the newest.
    EXPECT_EQ(Level(File("settings.db.bak-1")), "3");
    EXPECT_EQ(Level(File("settings.db.bak-2")), "2");
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        EXPECT_FALSE(fs::exists(File(std::string("settings.db.bak") + side))) << side;
    }
}

TEST_F(SettingsBackupTest, AStateWithARecordThatDoesNotParseIsNotTakenIntoTheBackup) {
    PlayLevel(1);
    PlayLevel(2);
    SettingsRecordCheck check = [](const std::string& key, const SettingValue& value) {
        // The key is tested first because std::get throws when the value is not a string.
        return key != "level" || std::get<std::string>(value) != "broken";
    };
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path(), check));
    // Refreshing at each commit makes the refusal show right after the bad value.
    store.SetBackupRefreshCommits(1);
    store_test::LogCapture log;
    store.SetString("level", "broken");
    store.CommitFrame();
    ASSERT_TRUE(store.LastCommitSucceeded());
    store.WaitForBackup();
    // The commit itself succeeded, so the database holds the broken value while the backup keeps
    // the last state that passed the check.
    EXPECT_EQ(Level(File("settings.db.bak")), "2");
    EXPECT_NE(log.All().find("not refreshing the settings backup"), std::string::npos) << log.All();
    store.SetString("level", "3");
    store.CommitFrame();
    store.WaitForBackup();
    EXPECT_EQ(Level(File("settings.db.bak")), "3");
}

TEST_F(SettingsBackupTest, CounterTravelsWithBackupsButNotWithRecords) {
    PlayLevel(1);
    Session([](SqliteSettingsStore& s) {
        s.SetString("level", "2");
        s.CommitFrame();
        s.SetInt("coins", 3);
    });
    // PlayLevel made commit 1, CommitFrame commit 2, and closing wrote the coins as commit 3. The
    // older backup holds the state this session started from, at 1.
    EXPECT_EQ(Commits(File("settings.db")), "3");
    EXPECT_EQ(Commits(File("settings.db.bak")), "3");
    EXPECT_EQ(Commits(File("settings.db.bak-1")), "1");

    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path()));
    // The counter must not appear among the keys or in an export, where it would pass for a
    // setting.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"coins", "level"}));
    EXPECT_EQ(DumpAll(store), nlohmann::json({{"coins", 3}, {"level", "2"}}));

    // An import is one more commit like any other.
    std::string error;
    ASSERT_TRUE(ImportAll(store, nlohmann::json({{"level", "9"}}), nullptr, error)) << error;
    EXPECT_EQ(Commits(File("settings.db")), "4");
}

// States that must not replace a backup, though SQLite reads them fine.
struct Unparsed {
    const char* name;
    // When null, only the store's own checks of type and storage can refuse the record.
    SettingsRecordCheck check;
    const char* sql;
};

// One value is refused by the caller's check, one row has a type the store does not know, and one
// value becomes a number while its type column stays as it was.
const Unparsed kUnparsed[] = {
    {"RefusedByTheGame",
     [](const std::string& key, const SettingValue& value) {
         return key != "level" || std::get<std::string>(value) != "broken";
     },
     "UPDATE settings SET value = 'broken' WHERE key = 'level'"},
    {"UnknownType", nullptr,
     "INSERT INTO settings (key, type, value) VALUES ('odd', 'blob', x'00ff')"},
    {"WrongStorage", nullptr, "UPDATE settings SET value = 7 WHERE key = 'level'"},
};

class UnparsedRecord : public SettingsBackupTest, public ::testing::WithParamInterface<Unparsed> {};

TEST_P(UnparsedRecord, IsKeptAsideAndTheNewestBackupPlayedOnLeavingEveryBackupAlone) {
    PlayLevel(1);
    PlayLevel(2);
    PlayLevel(3);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(File("settings.db").c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, GetParam().sql, nullptr, nullptr, nullptr), SQLITE_OK);
    // Raising the counter makes the edited database newer than its backup, so it is set aside for
    // the record that does not parse and not for being out of date.
    ASSERT_EQ(
        sqlite3_exec(raw, "UPDATE store_meta SET value = value + 1", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(raw);
    // The exact bytes are kept, to show that the file is moved aside unchanged.
    const std::string damaged = store_test::ReadFile(File("settings.db"));

    store_test::LogCapture log;
    // The first start finds the damage and restores; the next two open a good database. If any of
    // them pushed the generations down, level 1 would be lost from bak-2.
    for (int start = 0; start < 3; ++start) {
        Session([](SqliteSettingsStore&) {}, GetParam().check);
    }
    EXPECT_EQ(Level(File("settings.db.bak")), "3");
    EXPECT_EQ(Level(File("settings.db.bak-1")), "2");
    EXPECT_EQ(Level(File("settings.db.bak-2")), "1");
    EXPECT_NE(log.All().find("does not parse"), std::string::npos) << log.All();
    EXPECT_NE(log.All().find("settings.db.corrupt-1"), std::string::npos) << log.All();
    EXPECT_EQ(store_test::ReadFile(File("settings.db.corrupt-1")), damaged);
    EXPECT_FALSE(fs::exists(File("settings.db.corrupt-2")));
    EXPECT_EQ(Level(File("settings.db")), "3");
}

// With no backup that reads in full, the damaged file's other records are
// still played on, from a copy; the damaged file itself stays aside.
TEST_P(UnparsedRecord, WithoutABackupThatReadsPlaysOnFromACopy) {
    PlayLevel(1);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(File("settings.db").c_str(), &raw), SQLITE_OK);
    // A good record beside the damaged one, to show that it is carried over into the copy.
    ASSERT_EQ(sqlite3_exec(raw, "INSERT INTO settings VALUES ('coins', 'int', 5)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, GetParam().sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    // A single session was played, so this was its newest backup and there is no older state to
    // fall back on.
    fs::remove(File("settings.db.bak"));

    store_test::LogCapture log;
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path(), GetParam().check));
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_TRUE(fs::exists(File("settings.db.corrupt-1")));
    EXPECT_NE(log.All().find("no backup reads in full"), std::string::npos) << log.All();
}

// The names become part of the test names, where GoogleTest takes letters, digits and underscores
// only.
INSTANTIATE_TEST_SUITE_P(Kinds, UnparsedRecord, ::testing::ValuesIn(kUnparsed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsBackupTest, ValuesTheCheckAcceptsAreBackedUp) {
    std::vector<std::string> checked;
    SettingsRecordCheck check = [&](const std::string& key, const SettingValue&) {
        checked.push_back(key);
        return true;
    };
    PlayLevel(1);
    PlayLevel(2);
    Session([](SqliteSettingsStore&) {}, check);
    // The save has one record, and the whole session puts it to the check exactly once.
    EXPECT_EQ(checked, std::vector<std::string>{"level"});
    EXPECT_EQ(Level(File("settings.db.bak")), "2");
}

// Ways an older state of the database comes back into place.
struct Rollback {
    const char* name;
    // Whether the old write-ahead journal comes back together with the old database file.
    bool withJournal;
};

class RolledBackDatabase : public SettingsBackupTest,
                           public ::testing::WithParamInterface<Rollback> {};

TEST_P(RolledBackDatabase, IsKeptAsideAndTheNewerBackupRestored) {
    PlayLevel(1);
    std::string oldDatabase, oldJournal;
    {
        SqliteSettingsStore store;
        ASSERT_TRUE(store.Open(_dir.Path()));
        store.SetString("level", "2");
        store.CommitFrame();
        ASSERT_TRUE(store.LastCommitSucceeded());
        // A copy taken while playing: the newest commit is still in the journal.
        oldDatabase = store_test::ReadFile(File("settings.db"));
        // Read while the store is open, since SQLite normally folds the journal into the database
        // and deletes it when the last connection closes.
        oldJournal = store_test::ReadFile(File("settings.db-wal"));
    }
    PlayLevel(3);
    PlayLevel(4);
    ASSERT_EQ(Level(File("settings.db.bak")), "4");

    // Files left from the newer state would not belong to the old database put back next.
    fs::remove(File("settings.db-wal"));
    fs::remove(File("settings.db-shm"));
    store_test::WriteFile(File("settings.db"), oldDatabase);
    if (GetParam().withJournal) store_test::WriteFile(File("settings.db-wal"), oldJournal);
    // Confirms the setup: the old file alone reads 1, and with its journal 2. Either is behind the
    // backup, which holds 4.
    ASSERT_EQ(Level(File("settings.db")), GetParam().withJournal ? "2" : "1");
    // Reading a database that has a journal can leave this index file behind, so it is cleared
    // before the store opens.
    fs::remove(File("settings.db-shm"));

    store_test::LogCapture log;
    {
        SqliteSettingsStore store;
        ASSERT_TRUE(store.Open(_dir.Path()));
        EXPECT_EQ(store.GetString("level"), "4");
        EXPECT_NE(log.All().find("is older than the backup"), std::string::npos) << log.All();
        EXPECT_NE(log.All().find("settings.db.older-1"), std::string::npos) << log.All();
        EXPECT_NE(log.All().find("restored settings from the backup"), std::string::npos)
            << log.All();
        // The outdated file is kept byte for byte, and its journal moves with it under a matching
        // name, as the journal may hold commits the main file lacks.
        EXPECT_EQ(store_test::ReadFile(File("settings.db.older-1")), oldDatabase);
        if (GetParam().withJournal) {
            EXPECT_EQ(store_test::ReadFile(File("settings.db.older-1-wal")), oldJournal);
        }
        // No commit is called here; closing the store at the end of the block writes it.
        store.SetString("level", "5");
    }
    // Play goes on from the restored state, and the next start takes it.
    store_test::LogCapture quiet;
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path()));
    EXPECT_EQ(store.GetString("level"), "5");
    // An empty log shows that the restored database is not taken for an outdated one again.
    EXPECT_TRUE(quiet.Lines().empty()) << quiet.All();
}

INSTANTIATE_TEST_SUITE_P(Kinds, RolledBackDatabase,
                         ::testing::Values(Rollback{"CopiedBack", false},
                                           Rollback{"CopiedBackWithStaleJournal", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsBackupTest, NewGameAfterDeletingTheSaveIsNotRolledBack) {
    for (int level = 1; level <= 4; ++level) PlayLevel(level);
    // With the database itself gone the player has started over, so the backups of the old game
    // must not come back, now or at the next start.
    for (const char* name : {"settings.db", "settings.db-wal", "settings.db-shm"}) {
        fs::remove(File(name));
    }
    Session([](SqliteSettingsStore& s) { s.SetString("level", "new game"); });

    store_test::LogCapture log;
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path()));
    EXPECT_EQ(store.GetString("level"), "new game");
    EXPECT_TRUE(log.Lines().empty()) << log.All();
}

TEST_F(SettingsBackupTest, DamagedNewestBackupFallsBackToTheOneBefore) {
    PlayLevel(1);
    PlayLevel(2);
    PlayLevel(3);
    store_test::WriteFile(File("settings.db.bak"), "garbage backup");
    store_test::WriteFile(File("settings.db"), "");

    store_test::LogCapture log;
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path()));
    // The database and the newest backup are both unreadable, so the state comes from bak-1, which
    // run 3 started from.
    EXPECT_EQ(store.GetString("level"), "2");
    EXPECT_EQ(store_test::ReadFile(File("settings.db.corrupt-1")), "");
    EXPECT_NE(log.All().find("settings.db.bak-1"), std::string::npos) << log.All();
}

// A backup found damaged is kept for a look, not written over, and a copy cut
// off by a crash is cleared away.
TEST_F(SettingsBackupTest, DamagedBackupsAreMovedAsideBeforeTheFirstRefresh) {
    PlayLevel(1);
    PlayLevel(2);
    PlayLevel(3);
    store_test::WriteFile(File("settings.db.bak-1"), "garbage backup");
    // The child ends at once and is waited for, which gives a process id that no longer belongs to
    // a running program. The name of an unfinished copy carries such an id, so this one counts as
    // abandoned.
    pid_t gone = ::fork();
    // _exit skips the exit handlers and buffers the child inherited from the test program.
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string cutOff = "settings.db.bak.tmp-" + std::to_string(gone);
    store_test::WriteFile(File(cutOff), "half a copy");

    store_test::LogCapture log;
    PlayLevel(4);
    EXPECT_EQ(store_test::ReadFile(File("settings.db.bak-1.corrupt-1")), "garbage backup");
    EXPECT_NE(log.All().find("is damaged; moved it to"), std::string::npos) << log.All();
    EXPECT_EQ(Level(File("settings.db.bak")), "4");
    // The damaged file left its place free, so level 3 moves into bak-1 and level 1 can stay in
    // bak-2 instead of dropping off.
    EXPECT_EQ(Level(File("settings.db.bak-1")), "3");
    EXPECT_EQ(Level(File("settings.db.bak-2")), "1");
    EXPECT_FALSE(fs::exists(File(cutOff)));
}

// The most permissive umask for one test, so only our own modes protect the files.
class OpenUmask {
public:
    // The umask belongs to the whole process, so the old one is kept and put back by the
    // destructor.
    OpenUmask() : _previous(::umask(0)) {}
    ~OpenUmask() { ::umask(_previous); }

private:
    mode_t _previous;
};

TEST_F(SettingsBackupTest, SaveFilesAreOwnerOnly) {
    // Must come before the first session, because a umask matters when a file is created.
    OpenUmask umask;
    PlayLevel(1);
    {
        SqliteSettingsStore store;
        ASSERT_TRUE(store.Open(_dir.Path()));
        store.SetString("level", "2");
        store.CommitFrame();
        // Checked while the store is open, since the journal and its index file normally vanish on
        // closing.
        for (const char* name :
             {"settings.db", "settings.db-wal", "settings.db-shm", "settings.db.bak"}) {
            struct stat info {};
            ASSERT_EQ(::stat(File(name).c_str(), &info), 0) << name;
            // The mask drops the file type and leaves the permission bits.
            EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
        }
    }
    // A save left world-readable by an earlier version is tightened, and so is
    // a database restored from such a backup.
    auto mode = [&](const char* name) {
        struct stat info {};
        // A file that cannot be looked up gives 0, which fails the comparison with 0600.
        return ::stat(File(name).c_str(), &info) == 0 ? info.st_mode & 0777 : 0u;
    };
    ::chmod(File("settings.db").c_str(), 0644);
    Session([](SqliteSettingsStore&) {});
    EXPECT_EQ(mode("settings.db"), 0600u);
    ::chmod(File("settings.db.bak").c_str(), 0644);
    // Ruins the database so that the next start restores it from the backup just made readable to
    // others; the restored file must not take over those permissions.
    store_test::WriteFile(File("settings.db"), "");
    Session([](SqliteSettingsStore& s) { EXPECT_EQ(s.GetString("level"), "2"); });
    EXPECT_EQ(mode("settings.db"), 0600u);
}

}  // namespace

TEST_F(SettingsBackupTest, RefreshedAtEveryCommitTheNewestBackupIsAtMostOneCommitBehind) {
    PlayLevel(1);
    PlayLevel(2);
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(_dir.Path()));
    // The shortest interval: a refresh is due after every commit.
    store.SetBackupRefreshCommits(1);
    for (int level = 3; level <= 6; ++level) {
        store.SetString("level", std::to_string(level));
        store.CommitFrame();
        ASSERT_TRUE(store.LastCommitSucceeded());
        store.WaitForBackup();
        EXPECT_EQ(Level(File("settings.db.bak")), std::to_string(level));
    }
    EXPECT_EQ(Level(File("settings.db.bak-1")), "2") << "the state this run started from";
    EXPECT_EQ(Level(File("settings.db.bak-2")), "1");
    // Closing waits for a refresh still under way, and leaves no copy half made.
    store.SetString("level", "7");
    store.CommitFrame();
    // There is no WaitForBackup before this, so Close has to finish the refresh itself for level 7
    // to be in the backup.
    store.Close();
    EXPECT_EQ(Level(File("settings.db.bak")), "7");
    // A copy in progress has .tmp- in its name, so none may be left in the folder.
    for (const auto& entry : fs::directory_iterator(_dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path();
}
