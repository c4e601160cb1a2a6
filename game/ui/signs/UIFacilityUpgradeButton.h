#pragma once

#include "game/core/CoreFwd.h"
#include "game/core/Enums.h"
#include "game/model/FacilityEventArgs.h"
#include "game/model/ModelFwd.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace game {

// The sign of an upgrade zone: "LVL {0}", the money still needed, a bar of
// the price paid, and "UPGRADE" with an arrow or "MANAGER" with a person
// when the next level brings a manager. The zone gives it its facility when
// the zone is created. While payments come in (the player stands on the
// pad) the sign fades to PayingAlpha so it never hides the player, and comes
// back once they stop.
class UIFacilityUpgradeButton : public engine::Component {
public:
    static constexpr float PayingAlpha = 0.3f;
    // Seconds without a payment before the sign comes back, and of the fade.
    static constexpr double PayingHold = 0.3;
    static constexpr float FadeTime = 0.2f;

    static constexpr const char* MANAGER_TEXT = "MANAGER";
    static constexpr const char* UPGRADE_TEXT = "UPGRADE";

    void SetFacilityType(eFacility facility) { _facilityType = facility; }
    eFacility FacilityType() const { return _facilityType; }

    static std::string LevelText(int32_t level);

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Initialize();
    void LabelCheck();
    void WritePrice();
    void OnUpgradeProgress(eFacility facility);
    void OnUpgradeFinished(FacilityUpgradeArgs args);
    bool IsOwn(eFacility facility) const;

    std::shared_ptr<MapsModel> _mapsModel;
    engine::Ref<engine::Object> _upgradeArrow;
    engine::Ref<engine::Object> _priceImage;
    engine::Ref<engine::UILabel> _upgradeLevel;
    engine::Ref<engine::UILabel> _upgradePrice;
    engine::Ref<engine::UILabel> _upgradeLabel;
    engine::Ref<UIProgressBar> _upgradeProgress;
    engine::Ref<engine::Object> _arrowIcon;
    engine::Ref<engine::Object> _humanIcon;

    eFacility _facilityType = eFacility::Undefined;
    std::shared_ptr<Facility> _facility;
    bool _subscribed = false;
    engine::Ref<engine::CanvasGroup> _group;
    double _lastPayment = -1e9;
};

}  // namespace game
