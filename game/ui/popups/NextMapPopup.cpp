/*
 * Fills and animates the popup for a newly unlocked map, then turns the continue tap into a load
 * signal. OnOpened scales the content in, picks either the picture or the named fallback, reports
 * the unlock and only then arms the button. The map comes from MapsModel at that moment, so the
 * model must already point to the new map. Closing disarms the button again.
 */
#include "game/ui/popups/NextMapPopup.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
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

// Releases the shared services; the methods that use them check for null.
void NextMapPopup::Uninject() {
    _mapsModel.reset();
    _loadNextMapSignal.reset();
    _analyticsManager.reset();
}

void NextMapPopup::OnOpened() {
    if (engine::Object* content = _content.Get()) {
        // Starts from nothing so that the tween has something to grow from.
        content->transform().SetLocalScale(glm::vec3(0.0f));
        // Unscaled: the popup comes in even while the game is paused.
        engine::Tweens::Scale(content->transform(), 1.0f, CONTENT_SCALE_TIME).SetUpdate(true);
    }
    ShowPreview();
    if (_mapsModel && _analyticsManager)
        _analyticsManager->TrackMap(_mapsModel->CurrentMap(), eMapTrackType::unlocked);
    // The callback captures this; OnBeforeClose removes it.
    if (UIBasicButton* button = _continue.Get()) button->SetCallback([this] { OnContinue(); });
}

std::string NextMapPopup::MapTitle(eMap map) {
    switch (map) {
        case eMap::Beggar:
            return "The street";
        case eMap::Flats:
            return "The flats";
        case eMap::Mansion:
            return "The mansion";
        // A map without a title of its own still gets a readable name.
        default:
            return "A new place";
    }
}

void NextMapPopup::ShowPreview() {
    engine::UIImage* preview = _nextMapPreview.Get();
    // Without a preview image or a model the method stops here and leaves the fallback untouched
    // too.
    if (!preview || !_mapsModel) return;
    const eMap map = _mapsModel->CurrentMap();
    const std::string path = _mapsModel->GetMapPreview();
    // This text stands when the path is empty; otherwise LoadSprite receives error to report its
    // own reason.
    std::string error = "no preview picture is configured";
    std::shared_ptr<const engine::Texture> picture;
    if (!path.empty()) picture = engine::UIImage::LoadSprite(path, error);
    // An empty frame tells the player nothing: without the picture the frame
    // names the map.
    preview->sprite = picture ? path : std::string();
    // A null picture also clears a texture left from an earlier showing.
    preview->SetTexture(picture);
    preview->object().SetActive(picture != nullptr);
    // The opposite of the preview's state, so the frame shows either the picture or the name.
    if (engine::Object* fallback = _previewFallback.Get()) fallback->SetActive(!picture);
    // Set in both cases, though it is seen only while the fallback is active.
    if (engine::UILabel* title = _previewFallbackTitle.Get()) title->text = MapTitle(map);
    if (!picture)
        engine::Log::Warning("next-map popup: ", error, " for ", ToString(map),
                             "; showing the map's name instead");
}

void NextMapPopup::OnContinue() {
    // The signal goes out before the close begins; without a signal the popup still closes.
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
        .Field("Content", &NextMapPopup::_content)
        .Field("PreviewFallback", &NextMapPopup::_previewFallback)
        .Field("PreviewFallbackTitle", &NextMapPopup::_previewFallbackTitle);
}

}  // namespace game
