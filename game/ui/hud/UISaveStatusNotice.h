#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class ISettingsStore;
class UILabel;
}  // namespace engine

namespace game {

// Tells the player while progress is not reaching the disk (a read-only data
// folder, a full disk, a save that cannot be opened): shows its label while
// the save's latest commit failed and hides it once one succeeds. The text is
// the label's own, from the scene. Looks a few times a second.
class UISaveStatusNotice : public engine::Component {
public:
    static constexpr float POLL_INTERVAL = 0.25f;

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Start() override;
    void Update() override;

private:
    void Refresh();

    std::shared_ptr<engine::ISettingsStore> _store;
    engine::Ref<engine::UILabel> _label;
    float _sinceRefresh = 0.0f;
};

}  // namespace game
