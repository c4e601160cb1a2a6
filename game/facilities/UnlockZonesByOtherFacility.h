#pragma once

#include "game/app/BaseObjectView.h"
#include "game/model/Enums.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class FieldSet;
class Injector;
class Object;
}  // namespace engine

namespace game {

class Facility;
class MapsModel;

// UnlockZoneByOtherFacility for a list of objects, each checked in turn.
//
// File fields: "TargetFacility" (eFacility), "RequiredLevel" (int),
// "LockCheckObject" (["#id", ...]).
class UnlockZonesByOtherFacility : public BaseObjectView {
public:
    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void CheckFacility(eFacility facility);
    void CheckUnlock();

    std::shared_ptr<MapsModel> _mapsModel;
    eFacility _targetFacility = eFacility::Undefined;
    int32_t _requiredLevel = 1;
    std::vector<engine::Ref<engine::Object>> _lockCheckObject;
    std::shared_ptr<Facility> _facility;
    bool _subscribed = false;
};

}  // namespace game
