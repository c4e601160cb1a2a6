/*
 * Saves the stored items as a JSON object keyed by member name, and reads them back through a
 * temporary map.
 */
#include "game/model/StorageModelSave.h"

#include <string>

namespace game {

void StorageModelSave::WriteMembers(SaveJsonWriter& writer) const {
    writer.Key("StorageItems");
    writer.BeginObject();
    for (const auto& [item, amount] : StorageItems) writer.DoubleMember(ToString(item), amount);
    writer.EndObject();
}

void StorageModelSave::ReadMembers(const SaveJsonReader& reader) {
    std::map<eStorageItem, double> items;
    const bool present = reader.ForEachMember(
        "StorageItems", [&](const std::string& name, const SaveJsonReader& value) {
            eStorageItem item{};
            if (!TryParse(name, item)) {
                // A name that does not parse is reported and adds no item.
                value.Fail("unknown eStorageItem \"" + name + "\"");
                return;
            }
            double amount = 0;
            if (value.ReadDouble(amount)) items[item] = amount;
        });
    // A present object replaces the old items as a whole instead of merging; an absent one leaves
    // them untouched.
    if (present) StorageItems = std::move(items);
}

}  // namespace game
