#include "game/app/RunEnvironment.h"

#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/UrlOpener.h"
#include "engine/store/MemorySettingsStore.h"

namespace game {

// Three nulls send the default case through the same replacement code.
RunEnvironment::RunEnvironment() : RunEnvironment(nullptr, nullptr, nullptr) {}

RunEnvironment::RunEnvironment(std::shared_ptr<engine::ISettingsStore> store,
                               std::shared_ptr<engine::AnalyticsSink> analytics,
                               std::shared_ptr<engine::IUrlOpener> opener)
    : _store(std::move(store)), _analytics(std::move(analytics)), _opener(std::move(opener)) {
    // Each part is tested by itself, so a caller can pass a real store and still get a recording
    // sink and a fake opener.
    if (!_store) _store = std::make_shared<engine::MemorySettingsStore>();
    if (!_analytics) {
        _analytics = std::make_shared<engine::AnalyticsSink>(engine::AnalyticsSink::Recording());
    }
    if (!_opener) _opener = std::make_shared<engine::FakeUrlOpener>();
}

}  // namespace game
