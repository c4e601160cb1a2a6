/*
 * Pushes the dollar balance to the label binder when the component is enabled and on each currency
 * event until it is disabled.
 */
#include "game/ui/hud/MoneyHUD.h"

#include "game/model/StorageModel.h"
#include "game/ui/hud/DataBinder_Med_IdleCurrency.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"

namespace game {

void MoneyHUD::Inject(engine::Injector& injector) {
    injector.Into(_storageModel);
}

void MoneyHUD::OnEnable() {
    if (!_storageModel) return;
    _storageModel->OnCurrencyUpdated.Add<&MoneyHUD::CheckMoney>(this);
    // Currency events sent while disabled were missed, so the balance is pushed once here.
    CheckMoney(eStorageItem::Dollars);
}

void MoneyHUD::OnDisable() {
    if (_storageModel) _storageModel->OnCurrencyUpdated.Remove<&MoneyHUD::CheckMoney>(this);
}

// The item is ignored: a change of another item just sends the same dollar count again.
void MoneyHUD::CheckMoney(eStorageItem) {
    if (DataBinder_Med_IdleCurrency* input = _moneyInput.Get())
        input->CurrencyInput(_storageModel->Count(eStorageItem::Dollars));
}

void MoneyHUD::DescribeFields(engine::FieldSet& f) {
    f.Field("MoneyInput", &MoneyHUD::_moneyInput);
}

}  // namespace game
