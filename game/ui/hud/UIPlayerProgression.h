#pragma once

#include "game/core/CoreFwd.h"
#include "game/model/ModelFwd.h"
#include "game/ui/SceneFwd.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace game {

// The player-level panel: the level number, the XP bar and its "{0}/{1}"
// label. Each finished upgrade flies coins from the upgrade to the panel in a
// few batches, 0.15 s apart; each landing coin steps the label and the bar up
// by an equal share, the last one onto the model's XP. A level-up shows the
// new pair at once and its coins only bounce the icon.
class UIPlayerProgression : public engine::Component {
public:
    static constexpr float BATCH_INTERVAL = 0.15f;

    int32_t ShownXp() const { return _current; }
    int32_t ShownRequiredXp() const { return _required; }
    // The bar's fraction for an XP pair; a level needing nothing reads full
    // rather than dividing by 0.
    static float XpFraction(int32_t current, int32_t required);
    // Batches for one upgrade: the base count moved by -1, 0 or +1, and never
    // fewer than one, so the label always reaches the new XP.
    static int32_t BatchCount(int32_t particleBatches, int32_t jitter);

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void InitialData();
    void WriteXp(int32_t current, int32_t required);
    void PunchCoin(float strength);
    void PlayerLevelUpdate(int32_t level);
    void OnXpUpdate(FacilityUpgradeArgs args);
    void OnNewMapEntered();
    // Flies one coin from origin and waits until it lands.
    engine::Routine FlyCoin(glm::vec3 origin, float delay);
    engine::Routine PlayerXpUpdate(glm::vec3 origin);
    engine::Routine SetXpRoutine(glm::vec3 origin, float delay, int32_t value, int32_t required);
    engine::Routine OnlyParticlesRoutine(glm::vec3 origin, float delay);

    std::shared_ptr<ProgressionModel> _progressionModel;
    std::shared_ptr<MapsModel> _mapsModel;
    std::shared_ptr<PlayerEnterenNewMapButtonSignal> _newMapButtonSignal;

    engine::Ref<engine::UILabel> _playerLevel;
    engine::Ref<engine::Object> _coinImage;
    engine::Ref<UIProgressBar> _levelProgressBar;
    engine::Ref<engine::UILabel> _levelProgressXp;
    engine::Ref<UIParticleEmitter> _coinsParticles;
    int32_t _particleBatches = 3;
    int32_t _current = 0;
    int32_t _required = 0;
    bool _subscribed = false;
};

}  // namespace game
