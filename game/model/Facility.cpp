/*
 * Answers questions about one facility's level and progress by combining its shared record with
 * its own copy of the static info. The setters write straight into the record, so other holders of
 * it see the change; the pointer is used unchecked and must not be null.
 */
#include "game/model/Facility.h"

namespace game {

Facility::Facility(std::shared_ptr<FacilityData> data, FacilityInfo info)
    : _facilityData(std::move(data)), _facilityInfo(std::move(info)) {}

bool Facility::IsMaxLevel() const {
    // A cap of -1 means no limit.
    return _facilityInfo.LevelCap != -1 && Level() >= _facilityInfo.LevelCap;
}

bool Facility::ActiveManager() const {
    return _facilityInfo.ManagerIntroductionAt != -1 &&
           Level() >= _facilityInfo.ManagerIntroductionAt;
}

bool Facility::IsNextUpgradeManager() const {
    // With the manager introduced at level 5, this holds only at level 4, while ActiveManager
    // holds from 5 up.
    return _facilityInfo.ManagerIntroductionAt != -1 &&
           _facilityInfo.ManagerIntroductionAt == Level() + 1;
}

// The fractions divide as the record holds them: a zero requirement gives an
// infinity or NaN, which the views clamp.
float Facility::ProcessingProgress() const {
    return _facilityData->ProcessingProgress / _facilityData->ProcessingRequired;
}

float Facility::ProcessingLeft() const {
    return _facilityData->ProcessingRequired - _facilityData->ProcessingProgress;
}

float Facility::UpgradeProgress() const {
    // Divided in the record's own type and narrowed to float only afterwards.
    return static_cast<float>(_facilityData->UpgradeProgress / _facilityData->UpgradeRequired);
}

void Facility::SetPropsCap(int32_t cap) {
    _facilityData->CapPropsCount = cap;
}

void Facility::SetCustomProduction(float time, int32_t props) {
    _facilityData->ProcessingRequired = time;
    _facilityData->ProcessingProgress = 0;
    _facilityData->IncomePropsCount = props;
}

void Facility::SetCustomProduction(float time, int32_t props, double colelcted) {
    SetCustomProduction(time, props);
    // Replaces the stored income; it does not add to it.
    _facilityData->IncomeStored = colelcted;
}

}  // namespace game
