#include "GameProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <vector>

using namespace e2e;
namespace fs = std::filesystem;

// Damage done to a real save between two runs of the game. The save is made by
// autoplay in a few runs, so it holds all three backup generations; every case
// damages a copy, starts the game on it and checks what it did and what is left.
namespace {

const char* const kRecords[] = {"GameplayCore.MapsModelSave", "GameplayCore.ProgressionModelSave",
                                "GameplayCore.StorageModelSave",
                                "GameplayCore.PlayerParametersModelSave",
                                "GameplayCore.TutorialModelSave"};

std::string Autoplay(const fs::path& data, const std::string& seconds) {
    return "--headless --autoplay --seed 1 --seconds " + seconds + " --data-dir \"" +
           data.string() + "\"";
}

nlohmann::json Record(const nlohmann::json& save, const char* key) {
    if (!save.is_object() || !save.contains(key) || !save[key].is_string()) return nullptr;
    return nlohmann::json::parse(save[key].get<std::string>(), nullptr, false);
}

// What a player would miss if it went back, read from a dump.
struct Progress {
    double dollars = -1;
    double playSeconds = -1;
    int playerLevel = 0;
    std::map<int, int> facilityLevels;
};

Progress Read(const nlohmann::json& save) {
    Progress p;
    auto storage = Record(save, "GameplayCore.StorageModelSave");
    auto progression = Record(save, "GameplayCore.ProgressionModelSave");
    auto maps = Record(save, "GameplayCore.MapsModelSave");
    if (storage.is_object()) p.dollars = storage["StorageItems"].value("Dollars", -1.0);
    if (progression.is_object()) p.playerLevel = progression.value("CurrentPlayerLevel", 0);
    if (maps.is_object()) {
        for (auto& f : maps["Facilities"])
            p.facilityLevels[f.value("Type", 0)] = f.value("FacilityLevel", 0);
    }
    if (save.is_object() && save.contains("ingame_time_s") && save["ingame_time_s"].is_number())
        p.playSeconds = save["ingame_time_s"].get<double>();
    return p;
}

// Dumps a save file without touching the folder it lies in: opening a save
// writes its backups, which would change what a case starts from.
nlohmann::json DumpFile(const fs::path& file, const fs::path& scratch) {
    fs::path copy = scratch / "dump-copy";
    fs::remove_all(copy);
    fs::create_directories(copy);
    fs::copy_file(file, copy / "settings.db");
    nlohmann::json save = DumpSave(copy, scratch);
    fs::remove_all(copy);
    return save;
}

void Flip(const fs::path& file, size_t offset) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(static_cast<std::streamoff>(offset));
    char c = 0;
    f.get(c);
    f.seekp(static_cast<std::streamoff>(offset));
    f.put(static_cast<char>(c ^ 0xff));
}

void WriteBytes(const fs::path& file, size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The game time of each run after the killed one, and of the last. Every commit
// refreshes the newest backup, and each run's first one starts a generation.
constexpr int kRunSeconds = 4;
constexpr int kLastRunSeconds = 200;

// Where the case's game should go on from: the database itself, a backup
// generation, or a new game.
enum class Source { Database, Backup0, Backup1, Backup2, Fresh };

struct Damage {
    const char* name;
    std::function<void(const fs::path& data, const fs::path& scratch)> apply;
    std::vector<std::string> logSays;  // each of these appears in the run's log
    const char* keptAs;                // where the damaged database must be found after
    Source source;
    const char* fault = nullptr;  // set while the game mishandles the case
};

// Names the case, not its bytes, in test output.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class SaveDamageTest : public testing::TestWithParam<Damage> {
public:
    static void SetUpTestSuite() {
        _root = new testing_support::TempDir();
        fs::path data = Master();
        // A killed run leaves its write-ahead log; a copy of it goes stale once
        // later runs have played on.
        RunAndKill(data, 1);  // its write-ahead log is left as it was
        if (fs::exists(data / "settings.db-wal"))
            fs::copy_file(data / "settings.db-wal", _root->path() / "stale.wal");
        // Each run that plays starts a backup generation, so three more runs
        // fill the three: the newest ends as the last commit, the two before as
        // the states the last two runs started from.
        for (int run = 0; run < 3; ++run) {
            const int seconds = run == 2 ? kLastRunSeconds : kRunSeconds;
            RunGame(Autoplay(data, std::to_string(seconds)), _root->path());
        }
        _before = new nlohmann::json(DumpFile(data / "settings.db", _root->path()));
    }
    static void TearDownTestSuite() {
        delete _before;
        delete _root;
    }

protected:
    static fs::path Master() { return _root->path() / "master"; }
    static fs::path StaleWal() { return _root->path() / "stale.wal"; }

    static testing_support::TempDir* _root;
    static nlohmann::json* _before;
};

testing_support::TempDir* SaveDamageTest::_root = nullptr;
nlohmann::json* SaveDamageTest::_before = nullptr;

fs::path Db(const fs::path& data, const char* suffix = "") {
    return data / (std::string("settings.db") + suffix);
}

void Truncate(const fs::path& data, uintmax_t size) {
    fs::resize_file(Db(data), size);
}

// The first byte of the page that holds the money record: its page type.
size_t RecordPage(const fs::path& data) {
    std::string bytes = ReadFile(Db(data));
    size_t at = bytes.find("GameplayCore.StorageModelSave");
    return at == std::string::npos ? 4096 : at / 4096 * 4096;
}

const char* const kRestored = "restored settings from the backup";
const char* const kDamaged = "is damaged (";

std::vector<Damage> Cases() {
    return {
        {"EmptyFile",
         [](auto& d, auto&) { Truncate(d, 0); },
         {kDamaged, "no settings table", kRestored},
         "settings.db.corrupt-1",
         Source::Backup0},
        {"OneByte",
         [](auto& d, auto&) { Truncate(d, 1); },
         {kDamaged, kRestored},
         "settings.db.corrupt-1",
         Source::Backup0},
        {"OnePage",
         [](auto& d, auto&) { Truncate(d, 4096); },
         {kDamaged, kRestored},
         "settings.db.corrupt-1",
         Source::Backup0},
        {"CutMidFile",
         [](auto& d, auto&) { Truncate(d, fs::file_size(Db(d)) / 2 + 100); },
         {kDamaged, kRestored},
         "settings.db.corrupt-1",
         Source::Backup0},
        {"FlippedHeaderByte",
         [](auto& d, auto&) { Flip(Db(d), 3); },
         {kDamaged, kRestored},
         "settings.db.corrupt-1",
         Source::Backup0},
        {"FlippedPageType",
         [](auto& d, auto&) { Flip(Db(d), RecordPage(d)); },
         {kDamaged, kRestored},
         "settings.db.corrupt-1",
         Source::Backup0},
        {"FlippedRecordText",
         [](auto& d, auto&) {
             std::string bytes = ReadFile(Db(d));
             Flip(Db(d), bytes.find("{\"StorageItems\""));
         },
         {"does not parse", kRestored},
         "settings.db.corrupt-1",
         Source::Backup0},
        {"GarbageWriteAheadLog",
         [](auto& d, auto&) { WriteBytes(Db(d, "-wal"), 8192); },
         // A log without a valid header holds no frame, so the database is the
         // whole save; SQLite drops such a log, with nothing to keep or say.
         {},
         "settings.db",
         Source::Database},
        {"StaleWriteAheadLog",
         [](auto& d, auto& root) { fs::copy_file(root / "stale.wal", Db(d, "-wal")); },
         {"is older than the backup", kRestored},
         "settings.db.older-1",
         Source::Backup0},
        {"DatabaseIsADirectory",
         [](auto& d, auto&) {
             fs::remove(Db(d));
             fs::create_directory(Db(d));
         },
         {"loaded settings read-only from", "settings.db.bak"},
         "settings.db",
         Source::Backup0},
        {"SymlinkToAMissingFile",
         [](auto& d, auto&) {
             fs::remove(Db(d));
             fs::create_symlink(d / "gone.db", Db(d));
         },
         {"loaded settings read-only from", "settings.db.bak"},
         "settings.db",
         Source::Backup0},
        {"SymlinkOutsideTheFolder",
         [](auto& d, auto& root) {
             fs::copy_file(Db(d), root / "elsewhere.db", fs::copy_options::overwrite_existing);
             fs::remove(Db(d));
             fs::create_symlink(root / "elsewhere.db", Db(d));
         },
         {},
         "settings.db",
         Source::Database},
        {"BackupDamagedToo",
         [](auto& d, auto&) {
             Truncate(d, 0);
             WriteBytes(Db(d, ".bak"), 4096);
         },
         {kDamaged, "settings.db.bak-1"},
         "settings.db.corrupt-1",
         Source::Backup1},
        {"TwoBackupsDamaged",
         [](auto& d, auto&) {
             Flip(Db(d), 3);
             fs::resize_file(Db(d, ".bak"), 4096);
             Flip(Db(d, ".bak-1"), RecordPage(d));
         },
         {kDamaged, "settings.db.bak-2"},
         "settings.db.corrupt-1",
         Source::Backup2},
        {"EveryBackupDamaged",
         [](auto& d, auto&) {
             Truncate(d, 1);
             for (const char* bak : {".bak", ".bak-1", ".bak-2"}) fs::resize_file(Db(d, bak), 1);
         },
         {kDamaged, "no usable settings backup"},
         "settings.db.corrupt-1",
         Source::Fresh},
    };
}

TEST_P(SaveDamageTest, TheGameStartsSaysWhatItDidKeepsTheFileAndLosesNoMore) {
    const Damage& c = GetParam();
    if (c.fault) GTEST_SKIP() << c.fault;
    testing_support::TempDir dir;
    fs::path data = dir.path() / "data";
    fs::copy(Master(), data, fs::copy_options::recursive);
    nlohmann::json expected = nullptr;
    if (c.source == Source::Database) expected = *_before;
    if (c.source == Source::Backup0) expected = DumpFile(Db(data, ".bak"), dir.path());
    if (c.source == Source::Backup1) expected = DumpFile(Db(data, ".bak-1"), dir.path());
    if (c.source == Source::Backup2) expected = DumpFile(Db(data, ".bak-2"), dir.path());

    c.apply(data, _root->path());
    std::string damaged = fs::is_regular_file(Db(data)) ? ReadFile(Db(data)) : "";
    std::map<std::string, std::string> backups;
    for (const char* bak : {".bak", ".bak-1", ".bak-2"})
        if (fs::exists(Db(data, bak))) backups[bak] = ReadFile(Db(data, bak));

    // No touches: nothing is bought or collected, so money and levels stay put.
    RunResult r =
        RunGame("--headless --seconds 2 --data-dir \"" + data.string() + "\"", dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scene loaded: Main_Game"), std::string::npos) << r.output;
    for (const std::string& words : c.logSays)
        EXPECT_NE(r.output.find(words), std::string::npos) << words << "\n" << r.output;

    fs::path kept = data / c.keptAs;
    EXPECT_TRUE(fs::exists(fs::symlink_status(kept))) << kept;
    if (!damaged.empty() && std::string(c.keptAs) != "settings.db") {
        EXPECT_TRUE(ReadFile(kept) == damaged) << "the damaged file was changed: " << kept;
    }

    // A damaged backup is kept byte for byte for a look too; sound ones may
    // move down a generation as the run's commits start a new one.
    std::set<std::string> backupFiles;
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().filename().string().rfind("settings.db.bak", 0) == 0 &&
            entry.is_regular_file())
            backupFiles.insert(ReadFile(entry.path()));
    }
    for (auto& [bak, bytes] : backups) {
        if (bytes == ReadFile(Db(Master(), bak.c_str()))) continue;
        EXPECT_TRUE(backupFiles.count(bytes)) << "the damaged " << bak << " is gone";
    }

    nlohmann::json after = DumpSave(data, dir.path());
    ASSERT_TRUE(after.is_object()) << r.output;
    for (const char* key : kRecords) EXPECT_TRUE(Record(after, key).is_object()) << key;
    if (c.source == Source::Fresh) return;

    // Nothing behind the state it went on from: the same money, no facility or
    // player level lower, no less play time.
    ASSERT_TRUE(expected.is_object());
    Progress from = Read(expected), now = Read(after), before = Read(*_before);
    EXPECT_EQ(now.dollars, from.dollars);
    EXPECT_GE(now.playerLevel, from.playerLevel);
    for (auto& [type, level] : from.facilityLevels)
        EXPECT_GE(now.facilityLevels[type], level) << "facility " << type;
    EXPECT_GE(now.playSeconds, from.playSeconds);
    // The newest backup follows every commit, so it loses at most the last
    // second; each older generation is the state at a start before it (the
    // database itself loses nothing).
    double lost = 0;
    if (c.source == Source::Backup0) EXPECT_GE(from.playSeconds, before.playSeconds - 1);
    if (c.source == Source::Backup1) lost = kLastRunSeconds;
    if (c.source == Source::Backup2) lost = kLastRunSeconds + kRunSeconds;
    // A long run's play time overshoots its --seconds by a second or two.
    constexpr double kOvershoot = 5;
    if (lost > 0) lost += kOvershoot;
    EXPECT_GE(from.playSeconds, before.playSeconds - lost);
}

INSTANTIATE_TEST_SUITE_P(Damage, SaveDamageTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Damage>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
