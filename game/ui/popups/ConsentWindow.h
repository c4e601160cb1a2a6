#pragma once

#include "game/model/ModelFwd.h"
#include "game/ui/SceneFwd.h"

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <memory>

namespace game {

// Asks for the player's agreement to data collection before the game starts.
// It lives in the game scene; the consent check shows it, polls IsConfirmed
// once a frame, hides it and polls IsClosed. It starts closed, and the
// agreement, once given, stays given. There is no way to decline.
class UIDocumentPanel;

class ConsentWindow : public engine::Component {
public:
    static constexpr float SQUEEZE_TIME = 0.1f;  // game seconds until IsClosed
    static constexpr float FADE_TIME = 0.15f;

    void ShowWindow();
    // At once when already closed; otherwise the popup squeezes shut, the
    // window counts as closed, and the group fades out.
    void HideWindow();
    bool IsConfirmed() const { return _confirmed; }
    bool IsClosed() const { return _closed; }

    void OnConsentAccept();
    // Both open the privacy-policy page: the two buttons lead to one address.
    // Without a usable https address the game's own privacy notice or terms
    // show in the window instead.
    void OnPrivacyAccept();
    void OnTermsAccept();

    void Inject(engine::Injector& injector) override;
    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OpenPrivacyPolicy(const char* title, const char* text);
    void UnbindButtons();

    std::shared_ptr<AnalyticsManager> _analyticsManager;
    std::shared_ptr<ConfigsProviderService> _configs;
    std::shared_ptr<engine::IUrlOpener> _urlOpener;

    engine::Ref<engine::Object> _windowHolder;
    engine::Ref<engine::Object> _windowPopup;
    engine::Ref<engine::CanvasGroup> _group;
    engine::Ref<engine::UIButton> _acceptButton;
    engine::Ref<engine::UIButton> _privacyButton;
    engine::Ref<engine::UIButton> _termsButton;
    engine::Ref<UIDocumentPanel> _document;

    bool _confirmed = false;
    bool _closed = true;
};

}  // namespace game
