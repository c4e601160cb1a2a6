/*
 * Reacts to a new player level by moving the game on to the next map when the level allows it,
 * then reports the level. The models decide and change state; the popup, the money and the report
 * are each skipped when their service is null.
 */
#include "game/app/PlayerLevelUpdateCommand.h"

#include "engine/core/Log.h"
#include "engine/inject/Injector.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/model/MapsModel.h"
#include "game/model/ProgressionModel.h"
#include "game/model/StorageModel.h"
#include "game/ui/popups/NextMapPopup.h"
#include "game/ui/popups/NextMapPopupRequest.h"
#include "game/ui/windows/WindowsService.h"

namespace game {

void PlayerLevelUpdateCommand::Inject(engine::Injector& injector) {
    injector.Into(_progression);
    injector.Into(_maps);
    injector.Into(_storage);
    injector.Into(_windows);
    injector.Into(_analytics);
}

void PlayerLevelUpdateCommand::Execute() {
    // Without either model nothing happens, not even the analytics report.
    if (!_progression || !_maps) return;
    int32_t level = _progression->CurrentLevel();
    // Reaching the threshold exactly is enough: with a required level of 5, level 5 passes and 4
    // does not. Mansion is the last map, so it is excluded whatever the level.
    if (level >= _maps->GetRequiredLevelForNextMap() && _maps->CurrentMap() != eMap::Mansion) {
        _maps->SetNextMapAsActive();
        if (_windows) {
            try {
                _windows->RequestWindow(std::make_shared<NextMapPopupRequest>());
            } catch (const std::exception& e) {
                // A broken window template must not stop the map change.
                engine::Log::Error("next-map popup: ", e.what());
            }
        }
        // Taking the full current count brings the dollars down to zero.
        if (_storage) _storage->Take(eStorageItem::Dollars, _storage->Count(eStorageItem::Dollars));
    }
    if (_analytics) _analytics->TrackAccountLevel(level);
}

}  // namespace game
