/*
 * Drives the models and checks which sounds the cues play in answer, reading them back from the
 * null audio output, which records names, pitches and loops. The fixture binds the cues as a
 * singleton and fetches them before each test acts, so that they are there to hear the first
 * change. The tests then change money, upgrades, levels, positions or the loaded map, step the
 * world where time matters, and compare the record. The last test needs no cues and checks only
 * how stored player settings are read.
 */
#include "game/audio/SoundCues.h"

#include "game/audio/GameSounds.h"
#include "game/model/MapsModel.h"
#include "game/model/PlayerSettings.h"
#include "game/model/ProgressionModel.h"
#include "game/model/StorageModel.h"
#include "game/model/UnitsModel.h"
#include "support/GameTestWorld.h"
#include "support/TestUnit.h"

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/inject/Context.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace game;
using namespace game::testing;

namespace {

constexpr eFacility kArea = eFacility::Homeless_Production_BeggarArea;

GameTestOptions WithCues(std::shared_ptr<engine::MemorySettingsStore> store = nullptr) {
    GameTestOptions options;
    options.store = std::move(store);
    options.bind = [](engine::Context& c) { c.Bind<SoundCues>().ToSingleton().CrossContext(); };
    return options;
}

// The cues over the models, with the World's recorder read back.
class SoundCuesTest : public ::testing::Test {
protected:
    void SetUp() override { cues = run.Get<SoundCues>(); }
    // The cast is to a reference, so any other kind of output throws here instead of giving a
    // null.
    engine::NullAudioOutput& Recorder() {
        return dynamic_cast<engine::NullAudioOutput&>(*engine::Audio::output());
    }
    // The names played, a run of the same name counted once.
    std::vector<std::string> Sequence() {
        // Only neighbouring repeats are dropped: tick, tick, pickup, tick becomes tick, pickup,
        // tick.
        std::vector<std::string> names = Recorder().playedNames();
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return names;
    }
    std::vector<float> PitchesOf(const std::string& name) {
        std::vector<float> pitches;
        for (const auto& p : Recorder().played())
            if (p.Name == name) pitches.push_back(p.Pitch);
        return pitches;
    }
    std::shared_ptr<MapsModel> Maps() { return run.Get<MapsModel>(); }
    // Counts the steps in which a processing cycle ends, not the steps themselves. There is no
    // limit, so the facility must be one that does finish cycles or the loop never ends.
    void FinishCycles(int cycles) {
        for (int done = 0; done < cycles;) {
            run.Step();
            if (Maps()->TickFacilityProcessing(kArea)) ++done;
        }
    }
    TestUnit* MakePlayer() {
        engine::Object* object = run.world.CreateObject("Player");
        auto* unit = object->AddComponent<TestUnit>();
        unit->Type = eUnit::Player;
        run.Get<UnitsModel>()->Register(unit);
        return unit;
    }

    // Declared before the cues so that it is destroyed after them.
    GameTestWorld run{WithCues()};
    std::shared_ptr<SoundCues> cues;
};

}  // namespace

TEST_F(SoundCuesTest, CollectionPaymentAndLevelUpsSoundInOrderAndARunOfPickUpsClimbs) {
    FinishCycles(3);
    // Whatever sounded while the cycles ran must not count in the sequence below.
    Recorder().ClearPlayed();
    // Three bundles picked up in three frames: one run.
    for (auto [total, take] : {std::pair{3, 1}, {2, 1}, {1, 1}}) {
        // The total is what still lies there before each take, so it falls 3, 2, 1 as one bundle
        // goes each time.
        Maps()->CollectFromFacility(kArea, total, take);
        run.Step();
    }
    // Paying the upgrade a little every frame, then the level it buys.
    const double required = Maps()->GetFacilityData(kArea)->UpgradeRequired;
    for (int frame = 0; frame < 30; ++frame) {
        // Thirty equal parts add up to the full price, so the level comes at the end of the
        // payments.
        Maps()->TickFacilityUpgrade(kArea, required / 30.0);
        run.Step();
    }
    auto progression = run.Get<ProgressionModel>();
    // One point more than the level asks for makes sure the threshold is passed.
    progression->AddXp(progression->GetXpForLevel(progression->CurrentLevel()) + 1);
    const std::vector<std::string> sequence = Sequence();
    ASSERT_GE(sequence.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(sequence.begin(), sequence.begin() + 3),
              (std::vector<std::string>{GameSounds::MoneyPickup, GameSounds::PaymentTick,
                                        GameSounds::FacilityLevelUp}));
    // Other sounds may lie between the facility's level-up and this one; only the first three and
    // the last are fixed.
    EXPECT_EQ(sequence.back(), GameSounds::PlayerLevelUp);
    const std::vector<float> pickups = PitchesOf(GameSounds::MoneyPickup);
    ASSERT_EQ(pickups.size(), 3u);
    EXPECT_LT(pickups[0], pickups[1]);
    EXPECT_LT(pickups[1], pickups[2]);
    // Payments come every frame; the ticks are spaced.
    const size_t ticks = PitchesOf(GameSounds::PaymentTick).size();
    // Four to six ticks in 30 frames means about one in every five to seven frames.
    EXPECT_GE(ticks, 4u);
    EXPECT_LE(ticks, 6u);
}

TEST_F(SoundCuesTest, APickUpAfterAPauseStartsAFreshRunAndSpendingIsNoPickUp) {
    auto storage = run.Get<StorageModel>();
    storage->Add(eStorageItem::Dollars, 10);
    run.Step();
    storage->Add(eStorageItem::Dollars, 10);
    // Twice the gap is long enough to end the run, so the third pick-up must fall back to the
    // first one's pitch. The first two are a single frame apart and so climb.
    run.StepSeconds(SoundCues::RunGap * 2);
    storage->Add(eStorageItem::Dollars, 10);
    storage->Take(eStorageItem::Dollars, 5);
    const std::vector<float> pickups = PitchesOf(GameSounds::MoneyPickup);
    // Four changes were made, but the one that takes dollars away adds no sound.
    ASSERT_EQ(pickups.size(), 3u);
    EXPECT_GT(pickups[1], pickups[0]);
    EXPECT_FLOAT_EQ(pickups[2], pickups[0]);
}

TEST_F(SoundCuesTest, LevelThatOpensTheNextMapSoundsTheUnlock) {
    auto progression = run.Get<ProgressionModel>();
    const int32_t needed = Maps()->GetRequiredLevelForNextMap();
    // Each round gains a level; the guard stops the loop after 100 rounds if levels cease to rise,
    // and the check after it then fails.
    for (int guard = 0; progression->CurrentLevel() < needed && guard < 100; ++guard)
        progression->AddXp(progression->GetXpForLevel(progression->CurrentLevel()) + 1);
    ASSERT_GE(progression->CurrentLevel(), needed);
    EXPECT_EQ(Recorder().playedNames().back(), GameSounds::MapUnlocked);
}

TEST_F(SoundCuesTest, WalkingStepsAtEveryStrideAndTheLoadedMapHasItsAmbience) {
    TestUnit* player = MakePlayer();
    // A step before the walk lets the cues see the player at the starting point.
    run.Step();
    for (int frame = 0; frame < 60; ++frame) {
        player->transform().SetPosition(glm::vec3(0.1f * static_cast<float>(frame + 1), 0, 0));
        run.Step();
    }
    // 6 units walked: five whole strides.
    EXPECT_EQ(PitchesOf(GameSounds::Footstep).size(), 5u);
    // A jump across the map is no walk.
    player->transform().SetPosition(glm::vec3(40, 0, 40));
    // The jump covers about 52 units in one frame. Counted as walking it would add dozens of
    // footsteps, so the total must stay at five.
    run.Step(2);
    EXPECT_EQ(PitchesOf(GameSounds::Footstep).size(), 5u);
    // No map has been loaded yet, so no ambience may be looping.
    EXPECT_TRUE(Recorder().loops().empty());
    Maps()->SetLoadedMap(eMap::Beggar);
    run.Step();
    EXPECT_EQ(Recorder().loops().at("ambience"), GameSounds::AmbienceFor(eMap::Beggar));
}

TEST_F(SoundCuesTest, MuteIsHonouredKeptInTheStoreAndReadBackOnTheNextRun) {
    auto settings = run.Get<PlayerSettings>();
    settings->SetSoundOn(false);
    settings->SetVolume(0.25f);
    Maps()->SetLoadedMap(eMap::Beggar);
    run.Get<StorageModel>()->Add(eStorageItem::Dollars, 10);
    run.Step();
    EXPECT_TRUE(engine::Audio::muted());
    EXPECT_TRUE(Recorder().played().empty());
    EXPECT_TRUE(Recorder().loops().empty());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(run.store->GetInt(PlayerSettings::SoundKey, -1), 0);
    run.Restart();
    // The restart builds the models anew, so the cues must be fetched again to follow the new
    // ones.
    cues = run.Get<SoundCues>();
    EXPECT_FALSE(run.Get<PlayerSettings>()->SoundOn());
    EXPECT_FLOAT_EQ(run.Get<PlayerSettings>()->Volume(), 0.25f);
    EXPECT_TRUE(engine::Audio::muted());
    run.Get<PlayerSettings>()->SetSoundOn(true);
    run.Get<StorageModel>()->Add(eStorageItem::Dollars, 10);
    // Nothing was recorded while muted, so the whole record is this one pick-up.
    EXPECT_EQ(Recorder().playedNames(), std::vector<std::string>{GameSounds::MoneyPickup});
}

TEST(PlayerSettingsTest, StoredValuesOutOfRangeReadAsDefaults) {
    // Each row stores at most one key, and the settings it leaves out must read as sound on,
    // volume 0.8 and 60 frames. A volume of 9.0 is limited to 1.0, while text in its place gives
    // the default 0.8; a frame rate of 30 is kept, but 144 falls back to 60.
    struct Case {
        const char* name;
        engine::SettingsMap stored;
        bool soundOn;
        float volume;
        int32_t fps;
    } cases[] = {
        {"Nothing", {}, true, 0.8f, 60},
        {"Battery", {{PlayerSettings::FrameRateKey, int64_t{30}}}, true, 0.8f, 30},
        {"OddFps", {{PlayerSettings::FrameRateKey, int64_t{144}}}, true, 0.8f, 60},
        {"LoudVolume", {{PlayerSettings::VolumeKey, 9.0}}, true, 1.0f, 60},
        {"VolumeAsText", {{PlayerSettings::VolumeKey, std::string("loud")}}, true, 0.8f, 60},
        {"Off", {{PlayerSettings::SoundKey, int64_t{0}}}, false, 0.8f, 60},
    };
    for (const auto& c : cases) {
        GameTestOptions options;
        // The values are in place before the world is built, so the settings meet them on their
        // first read.
        options.committed = c.stored;
        GameTestWorld run(options);
        auto settings = run.Get<PlayerSettings>();
        EXPECT_EQ(settings->SoundOn(), c.soundOn) << c.name;
        EXPECT_FLOAT_EQ(settings->Volume(), c.volume) << c.name;
        EXPECT_EQ(settings->FrameRate(), c.fps) << c.name;
    }
}
