/*
 * Turns model signals and direct Track calls into analytics events stamped with the total play
 * time. Inject fills the store, sink and models, and PostConstruct then restores the saved time
 * and subscribes, so it must run second. Tick adds up the time, which is saved as it runs, on
 * focus changes and on quitting. The Track methods all go through Send, which adds the time.
 */
#include "game/analytics/AnalyticsManager.h"

#include "game/model/MapsModel.h"
#include "game/model/TutorialModel.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/inject/Injector.h"
#include "engine/store/SettingsStore.h"

#include <charconv>
#include <cmath>

namespace game {

AnalyticsManager::~AnalyticsManager() {
    // Without PostConstruct nothing was subscribed, so there is nothing to undo. Otherwise each
    // Add there needs its Remove here, or a signal would call a destroyed object.
    if (!_subscribed) return;
    if (_mapsModel) {
        _mapsModel->OnMapFirstLoaded.Remove<&AnalyticsManager::OnMapFirstLoaded>(this);
        _mapsModel->OnFacilityUpgradeFinished.Remove<&AnalyticsManager::OnFacilityLevel>(this);
    }
    if (_tutorialModel)
        _tutorialModel->OnStepCompleted.Remove<&AnalyticsManager::TrakTutorial>(this);
    engine::Application::focusChanged().Remove<&AnalyticsManager::OnFocus>(this);
    engine::Application::quitting().Remove<&AnalyticsManager::OnQuit>(this);
}

void AnalyticsManager::Inject(engine::Injector& injector) {
    injector.Into(_store);
    injector.Into(_sdk);
    injector.Into(_mapsModel);
    injector.Into(_tutorialModel);
}

void AnalyticsManager::PostConstruct() {
    _gameTime = _store && _store->HasKey(_gameTimeKey) ? _store->GetFloat(_gameTimeKey) : 0.0;
    // A stored NaN or infinity would survive every later addition and spoil the time on all
    // events, so counting restarts from 0.
    if (!std::isfinite(_gameTime) || _gameTime < 0) _gameTime = 0;
    // Ticks with the non-component subscribers, before the components update.
    _host.AddHook(engine::Phase::Physics, [this] { Tick(engine::Time::deltaTime()); });
    engine::Application::focusChanged().Add<&AnalyticsManager::OnFocus>(this);
    engine::Application::quitting().Add<&AnalyticsManager::OnQuit>(this);
    // The models report what happened; this turns it into events.
    if (_mapsModel) {
        _mapsModel->OnMapFirstLoaded.Add<&AnalyticsManager::OnMapFirstLoaded>(this);
        _mapsModel->OnFacilityUpgradeFinished.Add<&AnalyticsManager::OnFacilityLevel>(this);
    }
    if (_tutorialModel) _tutorialModel->OnStepCompleted.Add<&AnalyticsManager::TrakTutorial>(this);
    _subscribed = true;
}

void AnalyticsManager::OnMapFirstLoaded(eMap map) {
    TrackMap(map, eMapTrackType::loaded);
}

void AnalyticsManager::OnFacilityLevel(FacilityUpgradeArgs args) {
    TrackFacilityProgress(args.Type, args.Level);
}

void AnalyticsManager::Tick(float delta) {
    _gameTime += delta;
    // Rewritten in every frame of each tenth second, so a kill loses at most ten seconds.
    if (_gameTime > 1 && static_cast<int64_t>(_gameTime) % 10 == 0) StoreWholeSeconds();
}

void AnalyticsManager::OnFocus(bool) {
    StoreWholeSeconds();
}

void AnalyticsManager::OnQuit() {
    StoreWholeSeconds();
}

void AnalyticsManager::StoreWholeSeconds() {
    // Only whole seconds are kept: 37.9 is saved as 37, and the next run goes on from there.
    if (_store) _store->SetFloat(_gameTimeKey, std::trunc(_gameTime));
}

std::string AnalyticsManager::FormatTime(double seconds) {
    // Locale-free, so the text reads "37.5" whatever the device's settings.
    char buffer[400];  // room for the largest double in fixed notation
    // Rounds to one decimal, so 37.46 becomes "37.5". to_chars writes no terminating zero, so the
    // string is built from the end pointer it returns.
    auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), seconds, std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr);
}

void AnalyticsManager::Send(const char* name, engine::AnalyticsSink::Params params) {
    // params is this call's own copy, and a TIME entry given by the caller is overwritten.
    params[TIME] = FormatTime(_gameTime);
    if (_sdk) {
        _sdk->Send(name, params);
    } else {
        engine::Log::Debug("analytics: no sink for ", name);
    }
}

void AnalyticsManager::TrackGDPR(eGdprStatus status) {
    Send(GDPR, {{STATUS, ToString(status)}});
}

void AnalyticsManager::TrackMap(eMap map, eMapTrackType type) {
    // The name joins map and stage, while the level field carries the map's enum number. Player
    // and facility levels use the same PROGRESS event, so the name tells them apart.
    std::string name = std::string("map_") + ToString(map) + "_" + ToString(type);
    Send(PROGRESS,
         {{PROGRESS_NAME, name}, {PROGRESS_LEVEL, std::to_string(static_cast<int32_t>(map))}});
}

void AnalyticsManager::TrackAccountLevel(int32_t level) {
    Send(PROGRESS, {{PROGRESS_NAME, "player_level"}, {PROGRESS_LEVEL, std::to_string(level)}});
}

void AnalyticsManager::TrackFacilityProgress(eFacility progress, int32_t level) {
    Send(PROGRESS, {{PROGRESS_NAME, ToString(progress)}, {PROGRESS_LEVEL, std::to_string(level)}});
}

void AnalyticsManager::TrakTutorial(eTutorialSteps step) {
    Send(TUTORIAL, {{TUTORIAL_NAME, ToString(step)},
                    {TUTORIAL_STEP, std::to_string(static_cast<int32_t>(step))}});
}

}  // namespace game
