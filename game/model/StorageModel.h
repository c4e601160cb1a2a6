#pragma once

#include "game/core/Enums.h"
#include "game/model/StorageModelSave.h"
#include "game/storage/ASavableModel.h"

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"

namespace game {

// The player's stored items. Amounts are whole numbers: every operation
// rounds half to even, and taking more than is stored leaves 0.
class StorageModel : public ASavableModel<StorageModelSave> {
public:
    engine::Event<eStorageItem> OnCurrencyUpdated;

    void Inject(engine::Injector& injector) { InjectSaves(injector); }
    void PostConstruct() { SavesLoad(); }

    void Add(eStorageItem item, double count);
    void Take(eStorageItem item, double count);
    double Count(eStorageItem item);

private:
    double& Entry(eStorageItem item);
};

}  // namespace game
