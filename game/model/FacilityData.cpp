/*
 * Converts one facility record to and from a JSON object. Write and Read use the same nine member
 * names, so a name changed on one side only would lose that value across a save and load.
 */
#include "game/model/FacilityData.h"

#include "game/storage/SaveJsonReader.h"
#include "game/storage/SaveJsonWriter.h"

namespace game {

void FacilityData::Write(SaveJsonWriter& writer) const {
    writer.BeginObject();
    // The type is stored as its enum number, so renumbering eFacility would attach existing
    // records to other facilities.
    writer.IntMember("Type", static_cast<int32_t>(Type));
    writer.IntMember("FacilityLevel", FacilityLevel);
    writer.DoubleMember("UpgradeProgress", UpgradeProgress);
    writer.DoubleMember("UpgradeRequired", UpgradeRequired);
    writer.IntMember("ProcessingsTotal", ProcessingsTotal);
    writer.FloatMember("ProcessingProgress", ProcessingProgress);
    writer.FloatMember("ProcessingRequired", ProcessingRequired);
    writer.DoubleMember("IncomeStored", IncomeStored);
    writer.IntMember("IncomePropsCount", IncomePropsCount);
    writer.EndObject();
}

void FacilityData::Read(const SaveJsonReader& reader) {
    // The type matters most here: MapsModel finds a record by it alone.
    reader.GetEnum("Type", Type);
    reader.Get("FacilityLevel", FacilityLevel);
    reader.Get("UpgradeProgress", UpgradeProgress);
    reader.Get("UpgradeRequired", UpgradeRequired);
    reader.Get("ProcessingsTotal", ProcessingsTotal);
    reader.Get("ProcessingProgress", ProcessingProgress);
    reader.Get("ProcessingRequired", ProcessingRequired);
    reader.Get("IncomeStored", IncomeStored);
    reader.Get("IncomePropsCount", IncomePropsCount);
}

}  // namespace game
