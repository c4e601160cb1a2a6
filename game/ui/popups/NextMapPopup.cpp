#include "game/ui/popups/NextMapPopup.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/Signals.h"
#include "game/model/MapsModel.h"
#include "game/ui/buttons/UIBasicButton.h"

namespace game {

void NextMapPopup::Inject(engine::Injector& injector) {
    injector.Into(_mapsModel);
    injector.Into(_loadNextMapSignal);
    injector.Into(_analyticsManager);
}

void NextMapPopup::Uninject() {
    _mapsModel.reset();
    _loadNextMapSignal.reset();
    _analyticsManager.reset();
}

void NextMapPopup::OnOpened() {
    if (engine::Object* content = _content.Get()) {
        content->transform().SetLocalScale(glm::vec3(0.0f));
        // Unscaled: the popup comes in even while the game is paused.
        engine::Tweens::Scale(content->transform(), 1.0f, CONTENT_SCALE_TIME).SetUpdate(true);
    }
    if (_mapsModel) {
        if (engine::UIImage* preview = _nextMapPreview.Get())
            preview->sprite = _mapsModel->GetMapPreview();
        if (_analyticsManager)
            _analyticsManager->TrackMap(_mapsModel->CurrentMap(), eMapTrackType::unlocked);
    }
    if (UIBasicButton* button = _continue.Get()) button->SetCallback([this] { OnContinue(); });
}

void NextMapPopup::OnContinue() {
    if (_loadNextMapSignal) _loadNextMapSignal->Dispatch();
    Close();
}

void NextMapPopup::OnBeforeClose() {
    // A second tap while the popup closes does nothing.
    if (UIBasicButton* button = _continue.Get()) button->SetCallback(nullptr);
}

void NextMapPopup::DescribeFields(engine::FieldSet& f) {
    f.Field("NextMapPreview", &NextMapPopup::_nextMapPreview)
        .Field("Continue", &NextMapPopup::_continue)
        .Field("Content", &NextMapPopup::_content);
}

}  // namespace game
