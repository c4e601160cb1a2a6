/*
 * Shows the player's level and experience, and lets coins carry new experience to the counter.
 * InitialData writes the starting state; after that a finished upgrade starts PlayerXpUpdate,
 * which splits the gain into batches, each a routine that flies one coin and then writes its part.
 * A level change writes the model's pair directly. The pair in _current and _required is what the
 * label shows, which lags behind the model while coins are in flight, and the next gain counts up
 * from it.
 */
#include "game/ui/hud/UIPlayerProgression.h"

#include "game/core/Signals.h"
#include "game/model/MapsModel.h"
#include "game/model/ProgressionModel.h"
#include "game/ui/world/UIParticleEmitter.h"
#include "game/utils/TweenHelpers.h"
#include "game/utils/UIProgressBar.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

float UIPlayerProgression::XpFraction(int32_t current, int32_t required) {
    // With nothing required the bar is full, which also avoids dividing by zero. Otherwise 30 of
    // 120 gives 0.25; a surplus is not cut off, so 150 of 100 gives 1.5.
    if (required <= 0) return 1.0f;
    return static_cast<float>(static_cast<double>(current) / static_cast<double>(required));
}

int32_t UIPlayerProgression::BatchCount(int32_t particleBatches, int32_t jitter) {
    // At least one batch is kept, since the batches write the gained experience and PlayerXpUpdate
    // divides by their number: 1 with a jitter of -1 still gives 1.
    return std::max(1, particleBatches + jitter);
}

void UIPlayerProgression::Inject(engine::Injector& injector) {
    injector.Into(_progressionModel);
    injector.Into(_mapsModel);
    injector.Into(_newMapButtonSignal);
}

void UIPlayerProgression::Start() {
    InitialData();
    if (_progressionModel)
        _progressionModel->OnPlayerLevelUpdate.Add<&UIPlayerProgression::PlayerLevelUpdate>(this);
    if (_mapsModel)
        _mapsModel->OnFacilityUpgradeFinished.Add<&UIPlayerProgression::OnXpUpdate>(this);
    if (_newMapButtonSignal)
        _newMapButtonSignal->AddListener<&UIPlayerProgression::OnNewMapEntered>(this);
    // Set even if some sources are missing; OnDestroy checks each one again.
    _subscribed = true;
}

void UIPlayerProgression::OnDestroy() {
    if (!_subscribed) return;
    if (_progressionModel)
        _progressionModel->OnPlayerLevelUpdate.Remove<&UIPlayerProgression::PlayerLevelUpdate>(
            this);
    if (_mapsModel)
        _mapsModel->OnFacilityUpgradeFinished.Remove<&UIPlayerProgression::OnXpUpdate>(this);
    if (_newMapButtonSignal)
        _newMapButtonSignal->RemoveListener<&UIPlayerProgression::OnNewMapEntered>(this);
    _subscribed = false;
}

// Writes without animation and seeds the pair from which the first gain counts.
void UIPlayerProgression::InitialData() {
    if (!_progressionModel) return;
    if (engine::UILabel* level = _playerLevel.Get())
        level->SetText(std::to_string(_progressionModel->CurrentLevel()));
    const auto [current, required] = _progressionModel->GetXpProgressionInfo();
    WriteXp(current, required);
    if (UIProgressBar* bar = _levelProgressBar.Get())
        bar->SetProgress(XpFraction(current, required));
}

void UIPlayerProgression::WriteXp(int32_t current, int32_t required) {
    // Stored even without a label, because PlayerXpUpdate needs the shown value either way.
    _current = current;
    _required = required;
    if (engine::UILabel* label = _levelProgressXp.Get()) {
        label->SetText(std::to_string(current) + "/" + std::to_string(required));
    }
}

void UIPlayerProgression::PunchCoin(float strength) {
    engine::Object* coin = _coinImage.Get();
    if (!coin) return;
    // The previous punch may still be running when the next coin lands; ending it first keeps them
    // from piling up on the scale.
    engine::Tweens::Kill(coin->transform(), true);
    engine::Tweens::PunchScale(coin->transform(), glm::vec3(strength), 0.2f, 4, 1.0f);
}

void UIPlayerProgression::PlayerLevelUpdate(int32_t level) {
    PunchCoin(0.2f);
    if (engine::UILabel* label = _playerLevel.Get()) label->SetText(std::to_string(level));
    // A level gained without an upgrade (experience carried onto a new map)
    // brings no coins that would write the new pair.
    if (!_progressionModel) return;
    const auto [current, required] = _progressionModel->GetXpProgressionInfo();
    WriteXp(current, required);
    if (UIProgressBar* bar = _levelProgressBar.Get()) {
        // A bar tween left over from an earlier coin would otherwise overwrite the value set next.
        engine::Tweens::Kill(*bar, false);
        bar->SetProgress(XpFraction(current, required));
    }
}

void UIPlayerProgression::OnNewMapEntered() {
    engine::Tweens::Kill(transform(), true);
    engine::Tweens::PunchScale(transform(), glm::vec3(0.1f), 0.7f, 8, 1.0f);
}

void UIPlayerProgression::OnXpUpdate(FacilityUpgradeArgs args) {
    // The origin goes in by value because the routine outlives this call's arguments.
    if (isActiveAndEnabled()) StartRoutine(PlayerXpUpdate(args.Origin));
}

engine::Routine UIPlayerProgression::PlayerXpUpdate(glm::vec3 origin) {
    // The model takes the XP of the same signal; read it a frame later.
    co_await engine::NextFrame{};
    if (!_progressionModel) co_return;
    const auto [current, required] = _progressionModel->GetXpProgressionInfo();
    const int32_t shown = _current;
    const int32_t batches = BatchCount(_particleBatches, engine::Random::Range(-1, 2));
    // Experience restarts at a new level, so a shown 90 against a current 5 means a level was
    // gained. If PlayerLevelUpdate has already written the new pair, the two are equal, this is
    // false, and the coins just rewrite the same number.
    const bool levelUp = shown > current;
    if (levelUp) {
        // Counting from 90 to 5 would run backwards, so the new pair is written at once and the
        // coins only decorate.
        WriteXp(current, required);
        if (UIProgressBar* bar = _levelProgressBar.Get()) {
            engine::Tweens::Kill(*bar, false);
            TweenExtensions::DoSetProgress(*bar, XpFraction(current, required), 0.05f)
                .SetTarget(*bar);
        }
    }
    for (int32_t i = 0; i < batches; ++i) {
        const float delay = static_cast<float>(i) * BATCH_INTERVAL;
        if (levelUp) {
            StartRoutine(OnlyParticlesRoutine(origin, delay));
            continue;
        }
        const double share = std::clamp(static_cast<double>(i + 1) / batches, 0.0, 1.0);
        // From 10 to 25 in four batches the coins write 14, 18, 22 and 25. The last share is
        // exactly 1, so the count ends on the model's value in spite of the rounding.
        const auto value = static_cast<int32_t>(std::ceil(share * (current - shown) + shown));
        StartRoutine(SetXpRoutine(origin, delay, value, required));
    }
}

// Finishes when the coin's lifetime is over, so what the caller does next coincides with its
// arrival. Without an emitter only the delay is waited.
engine::Routine UIPlayerProgression::FlyCoin(glm::vec3 origin, float delay) {
    co_await engine::Seconds(delay);
    float flight = 0;
    if (UIParticleEmitter* coins = _coinsParticles.Get()) {
        engine::Transform& t = coins->transform();
        // The batches share one emitter, so it is placed anew right before each coin.
        t.SetPosition(origin);
        t.LookAt(origin + glm::vec3(0.0f, 1.0f, 0.0f));
        coins->Emit(1);
        flight = coins->StartLifetime();
    }
    co_await engine::Seconds(flight);
}

engine::Routine UIPlayerProgression::SetXpRoutine(glm::vec3 origin, float delay, int32_t value,
                                                  int32_t required) {
    co_await FlyCoin(origin, delay);
    // The value was fixed when the batch was planned; the model is not read again on landing.
    WriteXp(value, required);
    if (UIProgressBar* bar = _levelProgressBar.Get()) {
        engine::Tweens::Kill(*bar, false);
        // Naming the bar as target lets the Kill calls on the bar find this tween.
        TweenExtensions::DoSetProgress(*bar, XpFraction(value, required), 0.15f).SetTarget(*bar);
    }
    PunchCoin(0.1f);
}

// The level-up variant: the pair is already written, so landing only punches the coin image.
engine::Routine UIPlayerProgression::OnlyParticlesRoutine(glm::vec3 origin, float delay) {
    co_await FlyCoin(origin, delay);
    PunchCoin(0.1f);
}

void UIPlayerProgression::DescribeFields(engine::FieldSet& f) {
    f.Field("PlayerLevel", &UIPlayerProgression::_playerLevel)
        .Field("CoinImage", &UIPlayerProgression::_coinImage)
        .Field("LevelProgressBar", &UIPlayerProgression::_levelProgressBar)
        .Field("LevelProgressXp", &UIPlayerProgression::_levelProgressXp)
        .Field("CoinsParticles", &UIPlayerProgression::_coinsParticles)
        .Field("ParticleBatches", &UIPlayerProgression::_particleBatches);
}

}  // namespace game
