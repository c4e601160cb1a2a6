#pragma once

#include "game/core/Enums.h"
#include "game/model/ModelFwd.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <memory>

namespace game {

class DataBinder_Med_IdleCurrency;

// The HUD's money counter: whenever any stored item changes it hands the
// dollar balance to its label binder, which counts up (or down) to it.
class MoneyHUD : public engine::Component {
public:
    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckMoney(eStorageItem item);

    std::shared_ptr<StorageModel> _storageModel;
    engine::Ref<DataBinder_Med_IdleCurrency> _moneyInput;
};

}  // namespace game
