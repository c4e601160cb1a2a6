#pragma once

#include "game/core/Enums.h"
#include "game/facilities/AActivationZone.h"
#include "game/model/ModelFwd.h"
#include "game/model/config/FacilitiesConfig.h"

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <vector>

namespace game {

// A zone of one facility (processing, storage, upgrade, wake-up). It keeps the
// units standing in it, in order of entry, tells each unit when it enters and
// leaves, and runs its tick routine while it has units: the first accepted
// unit starts FacilityTickRoutine, at most one runs, and _facilityTickHandle
// holds it (cleared on every path that ends it). A unit is accepted when its
// kind has no bit outside AllowInteraction; others are ignored on entry and
// exit alike. Facility state lives in MapsModel; the zone saves nothing.
//
// File fields: "AllowInteraction" (eUnit set, e.g. "Player|NPC"), "Facility"
// (eFacility), "FocusZone" ("#id"; the camera looks there while the player
// pays; the zone's parent when unset).
class FacilityZone : public AActivationZone {
public:
    // Where the camera looks while the player pays here.
    engine::Transform* FocusZone() const;
    eFacility FacilityZoneType() const { return _facilityType; }
    virtual eFacilityZone AreaType() const = 0;
    // Before start-up only (templates and their placement set it).
    void SetFacilityType(eFacility facility) { _facilityType = facility; }
    void SetAllowInteraction(eUnit allowed) { _allowInteraction = allowed; }

    void OnEntered(Unit& unit) override;
    void OnExited(Unit& unit) override;

    // Units now inside (those destroyed meanwhile are dropped), in order of entry.
    std::vector<Unit*> UnitsInRange() const;
    size_t UnitsInRangeCount() const;
    bool IsTickRunning() const { return _facilityTickHandle.IsRunning(); }
    const std::shared_ptr<Facility>& GetFacility() const { return _facility; }

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    // Runs SetUp, then starts the tick routine for units that entered before it.
    void Start() final;
    // The start-up of the zone (after injection, before its first Update).
    // Subclasses extend it, calling the base first.
    virtual void SetUp();

    virtual void OnUnitsCountChanged() {}
    virtual void StopTickRoutine();
    // The routine the first unit starts; it must clear _facilityTickHandle
    // itself when it ends on its own.
    virtual engine::Routine FacilityTickRoutine() = 0;

    // Starts FacilityTickRoutine unless one runs.
    void StartTickRoutine();
    // A tick routine that runs `step` every `interval` seconds of game time
    // while units stand in the zone, and clears the handle when they are gone.
    static engine::Routine RepeatWhileOccupied(FacilityZone* self, double interval,
                                               void (*step)(FacilityZone*));
    // Removes the units that were destroyed while inside (no exit is
    // reported for them); true when any was.
    bool PruneUnits();
    bool Accepts(const Unit& unit) const;
    // Tells every unit inside that it has left and empties the list, without
    // stopping the routine: a trigger switched off reports no exits of its own.
    void ReleaseUnits();

    std::shared_ptr<ConfigsProviderService> _configsProviderService;
    std::shared_ptr<MapsModel> _mapsModel;
    std::shared_ptr<StorageModel> _storageModel;

    eUnit _allowInteraction = eUnit::Player;
    eFacility _facilityType = eFacility::Undefined;
    engine::Ref<engine::Object> _focusZone;

    std::shared_ptr<Facility> _facility;
    FacilitiesConfig _facilitiesConfig;
    engine::RoutineHandle _facilityTickHandle;
    std::vector<engine::Ref<Unit>> _unitsInRange;
    bool _isSetUp = false;
};

}  // namespace game
