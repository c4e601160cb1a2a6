#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "game/core/CoreFwd.h"
#include "game/core/Enums.h"
#include "game/model/ModelFwd.h"
#include "game/ui/SceneFwd.h"
#include "game/ui/popups/NextMapPopupRequest.h"
#include "game/ui/windows/AWindowWithArgs.h"

#include <memory>
#include <string>

namespace game {

class UIBasicButton;

// Announces that the player's level has opened the next map, which the
// level-up command has already made current; its continue button starts the
// move there. A window of the window manager (Resources/Windows/NextMapPopup).
// The map's picture comes from the maps configuration; when it is missing or
// does not read, the frame shows the map's name instead (and the log says why).
class NextMapPopup : public AWindowWithArgs<NextMapPopupRequest> {
public:
    static constexpr float CONTENT_SCALE_TIME = 0.35f;  // unscaled seconds

    void Inject(engine::Injector& injector) override;
    void Uninject() override;
    static void DescribeFields(engine::FieldSet& f);

    // Dispatches LoadNextMapSignal and closes the popup.
    void OnContinue();

    // What the frame shows in place of a picture: "The flats".
    static std::string MapTitle(eMap map);

protected:
    void OnOpened() override;
    void OnBeforeClose() override;

private:
    void ShowPreview();

    std::shared_ptr<MapsModel> _mapsModel;
    std::shared_ptr<LoadNextMapSignal> _loadNextMapSignal;
    std::shared_ptr<AnalyticsManager> _analyticsManager;

    engine::Ref<engine::UIImage> _nextMapPreview;
    engine::Ref<UIBasicButton> _continue;
    engine::Ref<engine::Object> _content;
    engine::Ref<engine::Object> _previewFallback;
    engine::Ref<engine::UILabel> _previewFallbackTitle;
};

}  // namespace game
