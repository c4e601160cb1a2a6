#pragma once

#include "game/analytics/AnalyticsTypes.h"
#include "game/core/Enums.h"
#include "game/model/FacilityEventArgs.h"
#include "game/model/ModelFwd.h"
#include "game/storage/RunLongHost.h"

#include "engine/core/Fwd.h"
#include "engine/platform/AnalyticsSink.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

// Sends the game's analytics events through the SDK and keeps the play time,
// counted over all runs, under "ingame_time_s". Every event carries the play
// time as "time" with one decimal; all parameter values are texts.
class AnalyticsManager {
public:
    static constexpr const char* GDPR = "gdpr_request";
    static constexpr const char* TIME = "time";
    static constexpr const char* STATUS = "status";
    static constexpr const char* PROGRESS = "progress";
    static constexpr const char* PROGRESS_NAME = "name";
    static constexpr const char* PROGRESS_LEVEL = "level";
    static constexpr const char* TUTORIAL = "tutorial";
    static constexpr const char* TUTORIAL_NAME = "step";
    static constexpr const char* TUTORIAL_STEP = "step_number";
    static constexpr const char* _gameTimeKey = "ingame_time_s";

    AnalyticsManager() = default;
    ~AnalyticsManager();
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    void Inject(engine::Injector& injector);
    // Reads the stored play time and starts counting: every frame with the
    // scaled frame time, and on every focus change and at quit.
    void PostConstruct();

    void TrackGDPR(eGdprStatus status);
    void TrackMap(eMap map, eMapTrackType type);
    void TrackAccountLevel(int32_t level);
    void TrackFacilityProgress(eFacility progress, int32_t level);
    void TrakTutorial(eTutorialSteps step);

    // Seconds of play over all runs.
    double GameTime() const { return _gameTime; }
    // "37.5" for 37.54 s.
    static std::string FormatTime(double seconds);

    // The per-frame tick (scaled seconds); public for the frame hook.
    void Tick(float delta);

private:
    void Send(const char* name, engine::AnalyticsSink::Params params);
    void OnMapFirstLoaded(eMap map);
    void OnFacilityLevel(FacilityUpgradeArgs args);
    void OnFocus(bool focused);
    void OnQuit();
    void StoreWholeSeconds();

    std::shared_ptr<engine::ISettingsStore> _store;
    std::shared_ptr<engine::AnalyticsSink> _sdk;
    std::shared_ptr<MapsModel> _mapsModel;
    std::shared_ptr<TutorialModel> _tutorialModel;
    // A double, not a float: a float counter stops advancing by 1/60 s steps
    // after about six days of play.
    double _gameTime = 0;
    bool _subscribed = false;
    RunLongHost _host;
};

}  // namespace game
