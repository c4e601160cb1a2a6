#include "game/app/RunEnvironment.h"

#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/UrlOpener.h"
#include "engine/store/MemorySettingsStore.h"

namespace game {

namespace {
std::shared_ptr<engine::ISettingsStore> g_store;
std::shared_ptr<engine::AnalyticsSink> g_analytics;
std::shared_ptr<engine::IUrlOpener> g_opener;
}  // namespace

std::shared_ptr<engine::ISettingsStore> RunEnvironment::Store() {
    if (!g_store) g_store = std::make_shared<engine::MemorySettingsStore>();
    return g_store;
}

std::shared_ptr<engine::AnalyticsSink> RunEnvironment::Analytics() {
    if (!g_analytics) g_analytics = std::make_shared<engine::AnalyticsSink>(engine::AnalyticsSink::Recording());
    return g_analytics;
}

std::shared_ptr<engine::IUrlOpener> RunEnvironment::UrlOpener() {
    if (!g_opener) g_opener = std::make_shared<engine::FakeUrlOpener>();
    return g_opener;
}

void RunEnvironment::Set(std::shared_ptr<engine::ISettingsStore> store, std::shared_ptr<engine::AnalyticsSink> analytics,
                         std::shared_ptr<engine::IUrlOpener> opener) {
    g_store = std::move(store);
    g_analytics = std::move(analytics);
    g_opener = std::move(opener);
}

void RunEnvironment::Reset() { Set(nullptr, nullptr); }

}  // namespace game
