/*
 * Checks, over a table of key and value pairs, which stored settings count as readable. The key
 * decides: under a save record's key the value must be text that parses into that record's type,
 * while the plain settings pass as they are.
 */
#include "game/app/SaveTools.h"
#include "game/model/StorageModelSave.h"
#include "game/model/TutorialModelSave.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::SaveTools;

struct StoredCase {
    const char* name;
    std::string key;
    engine::SettingValue value;
    bool parses;
};

TEST(SaveToolsRecordCheckTest, OnlyRecordsThatReadBackAsTheirTypePass) {
    const std::string tutorial(game::TutorialModelSave::Key);
    const std::string storage(game::StorageModelSave::Key);
    // Cutting a record to 5 characters leaves broken JSON. The number 5 fails under a record key,
    // yet 1 passes under a plain one.
    const StoredCase cases[] = {
        {"written record", tutorial, game::TutorialModelSave().Serialize(), true},
        {"another written record", storage, game::StorageModelSave().Serialize(), true},
        {"cut-off record", tutorial, game::TutorialModelSave().Serialize().substr(0, 5), false},
        {"member of the wrong type", tutorial, std::string(R"({"CompletedSteps":"all"})"), false},
        {"record stored as a number", storage, int64_t{5}, false},
        {"plain integer setting", "consent_trigger", int64_t{1}, true},
        {"plain text setting", "language", std::string("not json at all"), true},
    };
    for (const StoredCase& c : cases) {
        EXPECT_EQ(SaveTools::RecordParses(c.key, c.value), c.parses) << c.name;
    }
}

}  // namespace
