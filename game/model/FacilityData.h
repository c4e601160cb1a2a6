#pragma once

#include "game/core/Enums.h"

#include <cstdint>

namespace game {

class SaveJsonReader;
class SaveJsonWriter;

// The saved state of one facility of the current map (an element of
// MapsModelSave.Facilities). Shared: the Facility view holds this very object.
class FacilityData {
public:
    eFacility Type = eFacility::Undefined;
    int32_t FacilityLevel = 0;
    double UpgradeProgress = 0;    // money paid towards the next level
    double UpgradeRequired = 0;    // money needed for the next level
    int64_t ProcessingsTotal = 0;  // cycles completed since the record was made
    float ProcessingProgress = 0;  // seconds done of the current cycle
    float ProcessingRequired = 0;  // seconds the current cycle needs
    double IncomeStored = 0;
    int32_t IncomePropsCount = 0;
    // Run-time cap of IncomePropsCount set by the storage zones; -1 = no cap.
    // Never saved, so it reads -1 after every load.
    int32_t CapPropsCount = -1;

    void Write(SaveJsonWriter& writer) const;
    void Read(const SaveJsonReader& reader);
};

}  // namespace game
