#pragma once

#include "game/facilities/interaction/FacilityInteractionZone.h"
#include "game/ui/SceneFwd.h"

#include "engine/core/Ref.h"

namespace game {

// The toilet: the player walks to the seat and sits for one processing cycle
// behind a privacy blur that always faces the camera, then walks off.
//
// File fields, besides FacilityProcessingZone's: "StartPoint", "SitPoint",
// "FinishPoint" (as the kitchen's), "BlurOrigin" (the blur, hidden and shrunk
// to nothing between scenes); "#id" each.
class WCInteractionZone : public FacilityInteractionZone {
public:
    engine::Object* Blur() const { return _blurOrigin.Get(); }
    bool IsBlurShown() const { return _blurShown; }

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void SetUp() override;
    engine::Routine InteractionLogic(UnitModules unit) override;
    void SceneCut() override;

private:
    static engine::Routine Scene(WCInteractionZone* self, UnitModules unit);
    static engine::Routine FaceCamera(WCInteractionZone* self);
    void ShowBlur();
    void HideBlur();

    engine::Ref<FollowCameraController> _followCameraController;
    engine::Ref<engine::Object> _wcStartPoint;
    engine::Ref<engine::Object> _wcSitPoint;
    engine::Ref<engine::Object> _wcFinishPoint;
    engine::Ref<engine::Object> _blurOrigin;
    engine::RoutineHandle _blurRoutine;
    bool _blurShown = false;
};

}  // namespace game
