/*
 * Drives the small animated UI pieces of the game world frame by frame: a facility's progress bar,
 * a need emoji, particles drawn to a target, and an income popup. Each test builds its piece from
 * a repository template or inline JSON, triggers it through its own call or a model event, then
 * steps a chosen number of frames and reads fill, scale, position or alpha. Many checks depend on
 * the moment they are made, in the middle of an animation or just past its end, so step counts and
 * durations belong together.
 */
#include "game/model/Facility.h"
#include "game/model/MapsModel.h"
#include "game/ui/world/UIIncomeVfx.h"
#include "game/ui/world/UIParamEmoji.h"
#include "game/ui/world/UIParticleEmitter.h"
#include "game/ui/world/UIParticlesToTarget.h"
#include "game/ui/world/UIProcessingBar.h"

#include "engine/data/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include "HudTestSupport.h"

namespace game::testing {
namespace {

using nlohmann::json;
// The facility the bar is bound to; events for other facilities must leave the bar alone.
constexpr eFacility AREA = eFacility::Homeless_Production_BeggarArea;

class UIProcessingBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseRepositoryAssets();
        maps = hud.Get<MapsModel>();
        root = engine::Templates::Instantiate("UI/UIProcessingBar");
        ASSERT_NE(root, nullptr);
        bar = root->GetComponent<UIProcessingBar>();
        hud.Step();
        bar->SetupProcessingBar(AREA);
        canvas = &hud.Find(root, "Canvas")->transform();
        fill = hud.FindComponent<engine::UIImage>(root, "Canvas/Fill");
        sleep = hud.FindComponent<UIParticleEmitter>(root, "SleepVfx");
    }

    HudTestWorld hud;
    std::shared_ptr<MapsModel> maps;
    engine::Object* root = nullptr;
    UIProcessingBar* bar = nullptr;
    engine::Transform* canvas = nullptr;
    engine::UIImage* fill = nullptr;
    UIParticleEmitter* sleep = nullptr;
};

TEST_F(UIProcessingBarTest, FillFollowsTheCycle) {
    // Ticking changes only the model; the step after it lets the bar copy the progress. Ninety
    // ticks give about half, so a full cycle is close to 180 ticks.
    for (int i = 0; i < 90; ++i) maps->TickFacilityProcessing(AREA);
    hud.Step();
    EXPECT_NEAR(fill->fillAmount, bar->BoundFacility()->ProcessingProgress(), 1e-6f);
    EXPECT_NEAR(fill->fillAmount, 0.5f, 0.01f);
}

TEST_F(UIProcessingBarTest, BouncesOnlyForItsOwnFacility) {
    maps->OnFacilityProcessingFinished.Raise({eFacility::Homeless_LivingPlace});
    hud.Step(6);
    EXPECT_EQ(canvas->localScale(), glm::vec3(1.0f));
    maps->OnFacilityProcessingFinished.Raise({AREA});
    // Six frames land in the middle of the bounce, so the scale must differ from one here and be
    // back at exactly one after the longer wait.
    hud.Step(6);
    EXPECT_NE(canvas->localScale(), glm::vec3(1.0f));
    hud.StepSeconds(0.5);
    EXPECT_EQ(canvas->localScale(), glm::vec3(1.0f));
}

TEST_F(UIProcessingBarTest, SleepShrinksOnceAndWakingBringsItBack) {
    bar->SetBarState(eProcessingBarState::Sleep);
    EXPECT_TRUE(sleep->object().activeSelf());
    EXPECT_TRUE(sleep->IsPlaying());
    hud.Step(9);
    // A second sleep neither restarts the shrink nor the bubbles.
    bar->SetBarState(eProcessingBarState::Sleep);
    // Nine frames and seven make sixteen since the first sleep call, enough for the shrink to
    // finish. A shrink started over by the second call would have had just seven.
    hud.Step(7);
    EXPECT_FLOAT_EQ(canvas->localScale().x, 0.0f);
    bar->SetBarState(eProcessingBarState::Active);
    // The bubbles stop within the call, while the bar needs time to grow back.
    EXPECT_FALSE(sleep->IsPlaying());
    hud.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(canvas->localScale().x, 1.0f);
    EXPECT_EQ(bar->BarState(), eProcessingBarState::Active);
}

TEST_F(UIProcessingBarTest, CycleOfNoLengthReadsEmpty) {
    auto data = maps->GetFacilityData(AREA);
    // Both values are zero, so a plain progress / required would be 0 / 0; the bar must show an
    // empty fill instead.
    data->ProcessingRequired = 0;
    data->ProcessingProgress = 0;
    hud.Step();
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
}

class UIParamEmojiTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseRepositoryAssets();
        root = engine::Templates::Instantiate("UI/UIParamEmoji");
        ASSERT_NE(root, nullptr);
        emoji = root->GetComponent<UIParamEmoji>();
        holder = &hud.Find(root, "Holder")->transform();
        group = holder->object().GetComponent<engine::CanvasGroup>();
    }

    HudTestWorld hud;
    engine::Object* root = nullptr;
    UIParamEmoji* emoji = nullptr;
    engine::Transform* holder = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(UIParamEmojiTest, InitShowsTheNeedsIcon) {
    emoji->Init(ePlayerParam::Hunger);
    EXPECT_TRUE(hud.Find(root, "Holder/Icons/Hunger")->activeSelf());
    EXPECT_FALSE(hud.Find(root, "Holder/Icons/Happiness")->activeSelf());
    // A need without an icon leaves the icons as they were, so Hunger stays on until Happiness
    // replaces it.
    emoji->Init(ePlayerParam::Undefined);
    EXPECT_TRUE(hud.Find(root, "Holder/Icons/Hunger")->activeSelf());
    emoji->Init(ePlayerParam::Happiness);
    EXPECT_FALSE(hud.Find(root, "Holder/Icons/Hunger")->activeSelf());
    EXPECT_TRUE(hud.Find(root, "Holder/Icons/Happiness")->activeSelf());
}

TEST_F(UIParamEmojiTest, AnimateRisesSlowlyThenFadesShrinksAndRises) {
    emoji->Init(ePlayerParam::Happiness);
    emoji->StartRoutine(emoji->Animate(2.0f));
    // At 1.45 of 2 seconds the slow part has lifted the holder by no more than 0.05 with nothing
    // faded yet. The next 0.6 brings the total to 2.05, just past the end, where the rise has
    // reached 1 and alpha and scale are 0.
    hud.StepSeconds(1.45);
    EXPECT_GT(holder->localPosition().y, 0.04f);
    EXPECT_LE(holder->localPosition().y, 0.05f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(holder->localScale().x, 1.0f);
    hud.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(holder->localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(holder->localScale().x, 0.0f);
    // The next show starts from the bottom again.
    emoji->Init(ePlayerParam::Hunger);
    EXPECT_FLOAT_EQ(holder->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(UIParamEmojiTest, ArrowsBobWhileShown) {
    auto* arrows = hud.FindComponent<engine::RectTransform>(root, "Holder/Arrows");
    const float rest = arrows->anchoredPosition.y;
    // With a rest height of zero, the checks below would pass for arrows that never move.
    ASSERT_NE(rest, 0.0f);
    float lowest = rest;
    float highest = 0;
    for (int frame = 0; frame < 42; ++frame) {
        hud.Step();
        // The bob is split into halves of 21 frames: the first must come down to zero and the
        // second return to the rest height. Starting the highest value at 0 means the rest height
        // is expected to be positive.
        if (frame < 21)
            lowest = std::min(lowest, arrows->anchoredPosition.y);
        else
            highest = std::max(highest, arrows->anchoredPosition.y);
    }
    EXPECT_NEAR(lowest, 0.0f, 1e-4f);
    EXPECT_NEAR(highest, rest, 1e-4f);
}

TEST(UIParticlesToTargetTest, ParticlesSnapIntoTheTargetAtTheEndOfTheirLife) {
    HudTestWorld hud;
    engine::Object* obj = hud.Build(
        json{{"name", "Coins"},
             {"components",
              {{{"type", "UIParticleEmitter"}, {"StartLifetime", 1.0}, {"StartSpeed", 0}},
               {{"type", "UIParticlesToTarget"}, {"Target", "#target"}}}},
             {"children", {{{"name", "Target"}, {"id", "target"}, {"position", {10, 5, 0}}}}}},
        hud.world.CreateObject("World"));
    engine::Object* target = hud.Find(obj, "Target");
    auto* coins = obj->GetComponent<UIParticleEmitter>();
    coins->Emit(1);
    // Half the one-second life has passed and the start speed is zero, so any movement comes from
    // the pull, which is still tiny: 0.5 to the fifteenth power is about 0.00003.
    hud.Step(30);
    ASSERT_EQ(coins->Particles().size(), 1u);
    EXPECT_LT(glm::length(coins->Particles()[0].Position), 0.01f);
    // This makes 59 frames, the last moment the particle is sure to be alive; two more reach 61
    // and pass the end of its life. With the target at (10, 5, 0) the distance left must be under
    // a fifth of 11.18, about 2.2 units.
    hud.Step(29);
    ASSERT_EQ(coins->Particles().size(), 1u);
    const float left =
        glm::distance(coins->Particles()[0].Position, target->transform().position());
    EXPECT_LT(left, 0.2f * glm::length(target->transform().position()));
    hud.Step(2);
    EXPECT_TRUE(coins->Particles().empty());
}

TEST(UIParticlesToTargetJob, PullShareGrowsAsTheFifteenthPowerOfLife) {
    struct Case {
        float life, share;
    };
    for (const Case& c :
         std::vector<Case>{{0.5f, 0.0000305f}, {0.9f, 0.2059f}, {0.95f, 0.4633f}, {1.0f, 1.0f}}) {
        std::vector<UIParticle> particles(1);
        // A lifetime of one makes the age equal to the share of life. For 0.9 the pull is 0.9 to
        // the fifteenth power, 0.2059, which moves the particle from 0 to 20.59 on the way to 100;
        // at 1.0 it lands on the target.
        particles[0].Lifetime = 1;
        particles[0].Age = c.life;
        UIParticlesToTarget::Job job{glm::vec3(100, 0, 0)};
        job.Execute(particles);
        EXPECT_NEAR(particles[0].Position.x, 100 * c.share, 0.01f) << c.life;
    }
}

TEST(UIIncomeVfxTest, PopsInHoldsFadesAndGoes) {
    HudTestWorld hud;
    engine::Object* root =
        hud.Build(json{{"name", "Income"},
                       {"components",
                        {{{"type", "RectTransform"}},
                         {{"type", "CanvasGroup"}},
                         {{"type", "UIIncomeVfx"},
                          {"Vfx", "#vfx"},
                          {"IncomeHolder", "#holder"},
                          {"Count", "#holder"},
                          {"Group", "#income"}}}},
                       {"id", "income"},
                       {"children",
                        {{{"name", "Holder"},
                          {"id", "holder"},
                          {"components", {{{"type", "RectTransform"}}, {{"type", "Label"}}}}},
                         {{"name", "Vfx"},
                          {"id", "vfx"},
                          {"components", {{{"type", "UIParticleEmitter"}, {"Rate", 20}}}}}}}});
    auto* vfx = root->GetComponent<UIIncomeVfx>();
    auto* burst = hud.FindComponent<UIParticleEmitter>(root, "Vfx");
    // The burst is started by hand so that the later check proves a negative income stops it,
    // rather than finding it never started.
    burst->Play();
    vfx->SetIncomeInfo(-1500).StartAnimations(1.0f);
    EXPECT_FALSE(vfx->IsPositive());
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_EQ(hud.FindComponent<engine::UILabel>(root, "Holder")->text, "-1.5K");
    hud.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(root->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    hud.StepSeconds(0.75);
    // By now 1.1 seconds have passed and the popup has removed itself, so the search goes through
    // the canvas and the earlier pointers are left alone.
    EXPECT_TRUE(hud.canvas->GetComponentsInChildren<UIIncomeVfx>(true).empty());
}

}  // namespace
}  // namespace game::testing
