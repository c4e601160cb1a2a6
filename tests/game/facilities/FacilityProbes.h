#pragma once

#include "game/facilities/FacilityProcessingZone.h"

namespace game::facilitytest {

// A processing zone that counts its start and end hooks and lets the test
// play the manager.
class ProbeProcessingZone : public FacilityProcessingZone {
public:
    int Started = 0;
    int Ended = 0;
    int Finished = 0;
    int Slept = 0;

    void SetManagerSleeping(bool sleeping) { _isManagerSleeping = sleeping; }
    void StartManager() { ActivateManager(); }

    static void DescribeFields(engine::FieldSet& f) { FacilityProcessingZone::DescribeFields(f); }

protected:
    void OnProcessingStarted() override { ++Started; }
    void OnProcessingEnded() override { ++Ended; }
    void ProcessingFinished() override {
        ++Finished;
        FacilityProcessingZone::ProcessingFinished();
    }
    void OnManagerSleep() override { ++Slept; }
};

}  // namespace game::facilitytest
