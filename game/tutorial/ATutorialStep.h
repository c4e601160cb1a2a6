#pragma once

#include "game/core/CoreFwd.h"
#include "game/core/Enums.h"
#include "game/model/ITutorialStep.h"
#include "game/model/ModelFwd.h"
#include "game/tutorial/MarkerRequest.h"

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace game {

// The base of every tutorial step: a plain object the tutorial model makes at
// run time, injects, starts with InitStep and drops once it has finished.
//
// A step's script is a routine on CoroutineProviderService that takes the
// step as a shared_ptr parameter, so the step lives until its script ends even
// after the model has let go of it. The model answers CompleteStep by
// releasing the step's injections and stopping its scripts, so a script
// returns right after calling it.
class ATutorialStep : public ITutorialStep, public std::enable_shared_from_this<ATutorialStep> {
public:
    ~ATutorialStep() override = default;

    // Subclasses call the base first, then ask for what else they use.
    void Inject(engine::Injector& injector) override;
    // Lets go of every collaborator and stops the step's scripts. Subclasses
    // reset their own members, then call the base.
    void Uninject() override;

    // Starts the step's script.
    void InitStep() override = 0;
    // Undoes what InitStep subscribed to; runs once, when the step finishes.
    void DestroyStep() override {}

    // Reports the step as finished.
    void CompleteStep();

    // The player's scene object once GetPlayer has found it.
    const engine::Ref<engine::Object>& Player() const { return _player; }
    bool IsReleased() const { return _released; }

protected:
    // Starts a script of this step on the routine service; the handle is
    // kept so that releasing the step stops it.
    engine::RoutineHandle Run(engine::Routine routine);

    // Nested waits for scripts. Each checks at once, then keeps checking:
    // GetMarker, GetPlayer and WaitOtherSequence and WaitMapInstant once a
    // frame, WaitMap every 0.25 s of game time.
    engine::Routine GetMarker(std::shared_ptr<MarkerRequest> request);
    // The same for at most `seconds` of game time; the request stays empty
    // when no marker came.
    engine::Routine GetMarkerWithin(std::shared_ptr<MarkerRequest> request, float seconds);
    engine::Routine GetPlayer();
    engine::Routine WaitMap(eMap map);
    engine::Routine WaitMapInstant(eMap map);
    // Ends once no step holds the active sequence; it does not take it.
    engine::Routine WaitOtherSequence();
    // Once a frame until another step is completed.
    engine::Routine WaitStepCompleted(eTutorialSteps step);
    // Once a frame until the current map has the facility; hands it out.
    engine::Routine WaitFacility(eFacility type, std::shared_ptr<Facility>* out);

    TutorialModel* Tutorial() const { return _tutorialModel.Get(); }
    glm::vec3 PlayerPosition() const;
    // The facility of the current map, or nullptr.
    std::shared_ptr<Facility> FindFacility(eFacility type) const;
    // Fills the request from the registry; false when no such marker is up.
    bool FindMarker(MarkerRequest& request) const;
    // Destroys the object if it is still there and clears the handle.
    static void DestroyObject(engine::Ref<engine::Object>& object);

    // The model owns the steps, so the steps hold it weakly.
    engine::Ref<TutorialModel> _tutorialModel;
    std::shared_ptr<UnitsModel> _unitsModel;
    std::shared_ptr<MapsModel> _mapsModel;
    engine::Ref<CoroutineProviderService> _coroutineProviderService;
    engine::Ref<engine::Object> _player;

private:
    std::vector<engine::RoutineHandle> _scripts;
    bool _released = false;
};

}  // namespace game
