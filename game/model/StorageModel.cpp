#include "game/model/StorageModel.h"

#include "game/utils/Rounding.h"

#include <algorithm>

namespace game {

double& StorageModel::Entry(eStorageItem item) {
    // An item the record has never held counts as 0 and is added as such.
    return SaveData->StorageItems.try_emplace(item, 0.0).first->second;
}

void StorageModel::Add(eStorageItem item, double count) {
    double& stored = Entry(item);
    stored = RoundHalfToEven(stored + count);
    SavesUpdate();
    OnCurrencyUpdated.Raise(item);
}

void StorageModel::Take(eStorageItem item, double count) {
    double& stored = Entry(item);
    stored = RoundHalfToEven(std::max(stored - count, 0.0));
    SavesUpdate();
    OnCurrencyUpdated.Raise(item);
}

double StorageModel::Count(eStorageItem item) {
    return RoundHalfToEven(Entry(item));
}

}  // namespace game
