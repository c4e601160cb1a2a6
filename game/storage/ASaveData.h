#pragma once

#include "game/storage/SaveJsonReader.h"
#include "game/storage/SaveJsonWriter.h"

#include <concepts>
#include <string>
#include <string_view>

namespace game {

// A saved record: one JSON object stored under the record type's full name.
// Each record type declares that name as `static constexpr std::string_view
// Key` ("GameplayCore.MapsModelSave") and lays out its members in
// WriteMembers/ReadMembers; FreshSave comes last in every text.
class ASaveData {
public:
    virtual ~ASaveData() = default;

    // True only in a record just made because nothing usable was stored;
    // every write sets it to false first.
    bool FreshSave = true;

    virtual std::string_view SaveKey() const = 0;

    // The record's JSON text as it is stored.
    std::string Serialize() const;
    // Fills the members the object holds; on a failure returns false with the
    // reason, and the record is to be thrown away.
    bool Deserialize(const nlohmann::json& document, std::string& error);

protected:
    virtual void WriteMembers(SaveJsonWriter& writer) const = 0;
    virtual void ReadMembers(const SaveJsonReader& reader) = 0;
};

// A record type the store can make and name.
template <class T>
concept SaveRecord = std::derived_from<T, ASaveData> && std::default_initializable<T> && requires {
    { T::Key } -> std::convertible_to<std::string_view>;
};

}  // namespace game
