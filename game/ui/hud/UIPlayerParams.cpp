/*
 * Prepares the gauges and switches them on or off by the needs the model calls active. Start hands
 * each cell its dependencies, applies the current state and then listens for map loads, which run
 * the same check again. The cells fill in their own values; this class touches only their active
 * state.
 */
#include "game/ui/hud/UIPlayerParams.h"

#include "game/core/Signals.h"
#include "game/model/PlayerParametersModel.h"
#include "game/ui/hud/UIPlayerParamCell.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"

#include <nlohmann/json.hpp>

namespace game {

void ReadValue(const nlohmann::json& j, StatObjectSet& out, engine::LoadContext& ctx) {
    if (!j.is_object()) throw engine::DataError("expected a gauge {\"Param\", \"Cell\"}");
    // A missing key leaves the field as it was; only a value that isn't an object is rejected
    // here.
    if (auto it = j.find("Param"); it != j.end()) engine::ReadValue(*it, out.Param, ctx);
    if (auto it = j.find("Cell"); it != j.end()) engine::ReadValue(*it, out.Cell, ctx);
}

void UIPlayerParams::Inject(engine::Injector& injector) {
    injector.Into(_playerParametersModel);
    injector.Into(_mapLoadedSignal);
}

void UIPlayerParams::Start() {
    // Views are filled from the cross-context bindings; the cells get the same.
    engine::Injector& injector = engine::Injector::Global();
    for (StatObjectSet& set : _paramCells) {
        UIPlayerParamCell* cell = set.Cell.Get();
        if (!cell) continue;
        // Init needs the model that Inject brings; in the other order it would return without
        // subscribing the bounce.
        cell->Inject(injector);
        cell->Init();
    }
    // Covers a map that was loaded before this panel started.
    CheckParams();
    if (_mapLoadedSignal) {
        _mapLoadedSignal->AddListener<&UIPlayerParams::OnMapUpdate>(this);
        _subscribed = true;
    }
}

void UIPlayerParams::OnDestroy() {
    if (_mapLoadedSignal && _subscribed)
        _mapLoadedSignal->RemoveListener<&UIPlayerParams::OnMapUpdate>(this);
    _subscribed = false;
}

void UIPlayerParams::CheckParams() {
    // Without a model the gauges keep the active state they already have.
    if (!_playerParametersModel) return;
    for (StatObjectSet& set : _paramCells) {
        if (UIPlayerParamCell* cell = set.Cell.Get()) {
            cell->object().SetActive(
                _playerParametersModel->IsPlayerParamActive(cell->ParamType()));
        }
    }
}

void UIPlayerParams::OnMapUpdate(eMap) {
    CheckParams();
}

void UIPlayerParams::DescribeFields(engine::FieldSet& f) {
    f.Field("ParamCells", &UIPlayerParams::_paramCells);
}

}  // namespace game
