/*
 * Turns a settings store into JSON and back, and checks that types and values survive and that a
 * refused import leaves the store as it was. The fixture commits three values, one of each type,
 * and most tests compare the committed map before and after. Refusals are table-driven: each bad
 * save goes through both the check and the import, which must agree on the error text.
 */
#include "engine/store/SettingsExport.h"

#include "engine/store/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using nlohmann::json;

class SettingsExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        _store.SetString("GameplayCore.TutorialModelSave",
                         R"({"CompletedSteps":[0,1],"FreshSave":false})");
        _store.SetInt("consent_trigger", 1);
        _store.SetFloat("ingame_time_s", 120.0);
        // Committed here because the tests compare against Committed(), not against pending
        // values.
        _store.CommitFrame();
    }

    MemorySettingsStore _store;
};

TEST_F(SettingsExportTest, DumpKeepsStoredTypes) {
    json dump = DumpAll(_store);
    // A stored string that holds JSON stays an escaped string and is not nested as an object. The
    // fraction in 120.0 is what keeps the float apart from an integer when the text is parsed
    // again.
    EXPECT_EQ(
        dump.dump(),
        R"({"GameplayCore.TutorialModelSave":"{\"CompletedSteps\":[0,1],\"FreshSave\":false}",)"
        R"("consent_trigger":1,"ingame_time_s":120.0})");
}

TEST_F(SettingsExportTest, ImportOfDumpRestoresEveryValue) {
    json dump = DumpAll(_store);
    MemorySettingsStore target;
    std::string error;
    // Goes through text rather than passing the object on, so the types must survive serialization
    // as well.
    ASSERT_TRUE(ImportAll(target, json::parse(dump.dump()), nullptr, error)) << error;
    EXPECT_EQ(target.Committed(), _store.Committed());
    EXPECT_FALSE(target.HasPendingChanges());
}

TEST_F(SettingsExportTest, CheckAcceptsADump) {
    std::string error;
    EXPECT_TRUE(CheckAll(json::parse(DumpAll(_store).dump()), nullptr, error)) << error;
}

TEST_F(SettingsExportTest, ReplaceDropsOtherKeysMergeKeepsThem) {
    json save = {{"consent_trigger", 0}};
    std::string error;
    // Works on a copy, leaving the fixture's store with its three keys for the replacing import
    // below.
    MemorySettingsStore merged(_store.Committed());
    ASSERT_TRUE(ImportAll(merged, save, nullptr, error, SettingsImportMode::Merge)) << error;
    EXPECT_EQ(merged.Keys().size(), 3u);
    EXPECT_EQ(merged.GetInt("consent_trigger", -1), 0);

    // Without a mode argument the import replaces: three keys go in and only the imported one
    // remains.
    ASSERT_TRUE(ImportAll(_store, save, nullptr, error)) << error;
    EXPECT_EQ(_store.Committed(), (SettingsMap{{"consent_trigger", int64_t{0}}}));
}

struct BadSave {
    const char* name;
    json save;
    const char* errorPart;
};

class SettingsImportRefusal : public SettingsExportTest,
                              public ::testing::WithParamInterface<BadSave> {};

TEST_P(SettingsImportRefusal, ChangesNothingAndNamesTheKey) {
    SettingsMap before = _store.Committed();
    auto validator = [](const std::string& key, const json& value) -> std::optional<std::string> {
        // The value is compared as a JSON string, so the text "[]" is refused although its type is
        // acceptable.
        if (key == "GameplayCore.MapsModelSave" && value != "{}") return "not a maps record";
        return std::nullopt;
    };
    std::string checked;
    EXPECT_FALSE(CheckAll(GetParam().save, validator, checked));
    std::string error;
    EXPECT_FALSE(ImportAll(_store, GetParam().save, validator, error));
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
    // A check made beforehand must report exactly what the import would.
    EXPECT_EQ(checked, error);
    EXPECT_EQ(_store.Committed(), before);
    EXPECT_EQ(DumpAll(_store), DumpAll(MemorySettingsStore(before)));
    EXPECT_FALSE(_store.HasPendingChanges());
}

// Several saves pair a good key with a bad one, so a partial import would show. TooBig is 2^64 -
// 1, above the signed 64-bit maximum of 9223372036854775807. FirstBadKeyIsNamed lists "b" first
// but expects "a", because JSON objects here iterate in key order.
INSTANTIATE_TEST_SUITE_P(
    Saves, SettingsImportRefusal,
    ::testing::Values(
        BadSave{"NotAnObject", json::array({1, 2}), "one JSON object"},
        BadSave{"Bool", {{"a", 1}, {"flag", true}}, "\"flag\": must be a string or a number"},
        BadSave{"Null", {{"a", 1}, {"gone", nullptr}}, "\"gone\""},
        BadSave{"Array", {{"list", json::array()}, {"z", 1}}, "\"list\""},
        BadSave{"Object", {{"record", json::object()}}, "\"record\""},
        BadSave{"TooBig", {{"big", 18446744073709551615ull}}, "\"big\": integer"},
        BadSave{"Validator",
                {{"GameplayCore.MapsModelSave", "[]"}, {"consent_trigger", 1}},
                "\"GameplayCore.MapsModelSave\": not a maps record"},
        BadSave{"FirstBadKeyIsNamed", {{"b", true}, {"a", false}}, "\"a\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsExportTest, FailedWriteIsReported) {
    _store.SimulateCommitFailure("disk full");
    std::string error;
    EXPECT_FALSE(ImportAll(_store, json{{"consent_trigger", 0}}, nullptr, error));
    EXPECT_NE(error.find("disk full"), std::string::npos) << error;
    // The save itself was valid, so only the write failed; the committed value must still be the 1
    // from SetUp.
    EXPECT_EQ(_store.Committed().at("consent_trigger"), SettingValue(int64_t{1}));
}

}  // namespace
