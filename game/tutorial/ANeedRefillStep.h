#pragma once

#include "game/core/Enums.h"
#include "game/model/IWorldNotification.h"
#include "game/model/ModelFwd.h"
#include "game/tutorial/ATutorialStep.h"
#include "game/ui/SceneFwd.h"

#include "engine/core/Ref.h"

#include <memory>

namespace game {

// The flats' two need steps: when the need first drops to its trigger value,
// the camera shows the facility that refills it and a world pointer leads
// there (hidden while the player is in an interaction) until the need is back
// at the trigger value. A player who has refilled the need before, or who is
// already past the flats, is not shown anything.
class ANeedRefillStep : public ATutorialStep {
public:
    static constexpr float FOCUS_TIME = 0.75f;
    static constexpr float FOCUS_HOLD = 1.5f;

    void Inject(engine::Injector& injector) override;
    void Uninject() override;
    void InitStep() override;

    ePlayerParam Need() const { return _need; }
    float TriggerValue() const { return _trigger; }
    // The pointer this step spawned, while it is up.
    const engine::Ref<IWorldNotification>& Notification() const { return _notification; }

protected:
    ANeedRefillStep(ePlayerParam need, float trigger, eTutorialMarkers marker,
                    eNotificationType type)
        : _need(need), _trigger(trigger), _marker(marker), _type(type) {}

    // Shows or hides this step's pointer (hidden while the player is busy).
    virtual void SetNotificationVisible(bool visible);

private:
    static engine::Routine WaitForFacility(std::shared_ptr<ANeedRefillStep> self);
    // How often the player has refilled the need, as saved.
    int64_t RefillCount() const;
    float NeedValue() const;
    bool IsPlayerInInteraction() const;

    ePlayerParam _need;
    float _trigger;
    eTutorialMarkers _marker;
    eNotificationType _type;
    engine::Ref<FollowCameraController> _followCameraController;
    std::shared_ptr<PlayerParametersModel> _playerParametersModel;
    std::shared_ptr<NotificationsModel> _notificationsModel;
    std::shared_ptr<LocalStorageService> _localStorageService;
    engine::Ref<IWorldNotification> _notification;
};

}  // namespace game
