#include "game/ui/hud/UISaveStatusNotice.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Label.h"

namespace game {

void UISaveStatusNotice::Inject(engine::Injector& injector) {
    injector.Into(_store);
}

void UISaveStatusNotice::Start() {
    Refresh();
}

void UISaveStatusNotice::Update() {
    // Unscaled, so a paused game still shows whether it is saved.
    _sinceRefresh += engine::Time::unscaledDeltaTime();
    if (_sinceRefresh < POLL_INTERVAL) return;
    _sinceRefresh = 0.0f;
    Refresh();
}

void UISaveStatusNotice::Refresh() {
    engine::UILabel* label = _label.Get();
    if (!label) return;
    // An error is only set by a commit that failed; before the first commit
    // nothing has been lost yet.
    const bool failing =
        _store && !_store->LastCommitSucceeded() && !_store->LastCommitError().empty();
    if (label->object().activeSelf() != failing) label->object().SetActive(failing);
}

void UISaveStatusNotice::DescribeFields(engine::FieldSet& f) {
    f.Field("Label", &UISaveStatusNotice::_label);
}

}  // namespace game
