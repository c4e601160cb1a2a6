#pragma once

#include "game/core/CoreFwd.h"
#include "game/core/Enums.h"
#include "game/model/ModelFwd.h"
#include "game/ui/hud/StatObjectSet.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

#include <memory>
#include <vector>

namespace game {

// The needs panel: injects its gauges when it starts and, on every map load,
// shows exactly the gauges of the needs active on that map.
class UIPlayerParams : public engine::Component {
public:
    void CheckParams();

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnMapUpdate(eMap map);

    std::shared_ptr<PlayerParametersModel> _playerParametersModel;
    std::shared_ptr<MapLoadedSignal> _mapLoadedSignal;
    std::vector<StatObjectSet> _paramCells;
    bool _subscribed = false;
};

}  // namespace game
