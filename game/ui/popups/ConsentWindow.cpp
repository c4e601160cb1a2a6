/*
 * Runs the consent dialog: Awake binds three buttons, ShowWindow opens the popup, and the accept
 * button only sets a flag. The caller polls that flag and calls HideWindow, whose tweens finish
 * over later frames. The privacy and terms buttons share one path that tries the configured web
 * page first and falls back to a text panel. Closing and confirming are separate states, so
 * accepting does not close the window by itself.
 */
#include "game/ui/popups/ConsentWindow.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/inject/Injector.h"
#include "engine/platform/UrlOpener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/model/config/ConfigsProviderService.h"
#include "game/ui/popups/PrivacyPolicyLink.h"
#include "game/ui/popups/UIDocumentPanel.h"
#include "game/utils/TweenHelpers.h"

namespace game {

void ConsentWindow::Inject(engine::Injector& injector) {
    injector.Into(_analyticsManager);
    injector.Into(_configs);
    injector.Into(_urlOpener);
}

void ConsentWindow::Awake() {
    _confirmed = false;
    _closed = true;
    if (engine::UIButton* b = _acceptButton.Get()) {
        // Clear drops every listener, not just this window's, so the button ends up with exactly
        // one handler.
        b->onClick.Clear();
        b->onClick.Add<&ConsentWindow::OnConsentAccept>(this);
    }
    if (engine::UIButton* b = _privacyButton.Get()) {
        b->onClick.Clear();
        b->onClick.Add<&ConsentWindow::OnPrivacyAccept>(this);
    }
    if (engine::UIButton* b = _termsButton.Get()) {
        b->onClick.Clear();
        b->onClick.Add<&ConsentWindow::OnTermsAccept>(this);
    }
}

void ConsentWindow::OnDestroy() {
    UnbindButtons();
}

void ConsentWindow::UnbindButtons() {
    for (engine::UIButton* b : {_acceptButton.Get(), _privacyButton.Get(), _termsButton.Get()}) {
        // Removes only the handlers bound to this window, so the buttons cannot call it once it is
        // destroyed.
        if (b) b->onClick.RemoveAll(this);
    }
}

void ConsentWindow::ShowWindow() {
    _closed = false;
    if (engine::CanvasGroup* group = _group.Get()) group->alpha = 1.0f;
    for (engine::Object* obj : {_windowHolder.Get(), _windowPopup.Get()}) {
        if (!obj) continue;
        // HideWindow leaves the popup squeezed to an x scale of 0; without this reset a second
        // showing would be invisible.
        obj->transform().SetLocalScale(glm::vec3(1.0f));
        obj->SetActive(true);
    }
    if (_analyticsManager) _analyticsManager->TrackGDPR(eGdprStatus::show);
}

void ConsentWindow::HideWindow() {
    engine::Object* popup = _windowPopup.Get();
    // Already closed, or no popup to animate: reach the end state at once, so a caller polling
    // IsClosed is not left waiting.
    if (_closed || !popup) {
        if (engine::CanvasGroup* group = _group.Get()) group->alpha = 0.0f;
        if (engine::Object* holder = _windowHolder.Get()) holder->SetActive(false);
        _closed = true;
        return;
    }
    const glm::vec3 s = popup->transform().localScale();
    // The tweens can outlive the window, so the callbacks hold a Ref and check it instead of
    // capturing this.
    engine::Ref<ConsentWindow> self = RefAs<ConsentWindow>();
    // Only x shrinks: a scale of (1, 1, 1) ends at (0, 1, 1).
    engine::Tweens::Scale(popup->transform(), glm::vec3(0.0f, s.y, s.z), SQUEEZE_TIME)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([self] {
            ConsentWindow* window = self.Get();
            if (!window) return;
            // Set before the fade starts, so IsClosed turns true after SQUEEZE_TIME and does not
            // wait for FADE_TIME.
            window->_closed = true;
            engine::CanvasGroup* group = window->_group.Get();
            if (!group) return;
            TweenExtensions::DoSetAlpha(*group, 0.0f, FADE_TIME).OnComplete([self] {
                // The holder goes inactive last; doing it earlier would cut the fade off.
                if (ConsentWindow* w = self.Get(); w && w->_windowHolder)
                    w->_windowHolder->SetActive(false);
            });
        });
}

void ConsentWindow::OnConsentAccept() {
    _confirmed = true;
    if (_analyticsManager) _analyticsManager->TrackGDPR(eGdprStatus::accept);
}

void ConsentWindow::OnPrivacyAccept() {
    // The first argument is the panel's title, the second the name of the text file; both matter
    // only when no page opens.
    OpenPrivacyPolicy("Privacy", "Privacy");
}

void ConsentWindow::OnTermsAccept() {
    OpenPrivacyPolicy("Terms", "Terms");
}

void ConsentWindow::OpenPrivacyPolicy(const char* title, const char* text) {
    const ConsentConfig* config = _configs ? _configs->GetConfig<ConsentConfig>() : nullptr;
    // A configuration that names no page wants the game's own texts: no warning.
    const bool none = config && config->PrivacyPolicyUrl.empty();
    // An empty configured address skips the link and goes straight to the text. With no
    // configuration at all, none is false and an empty address is passed on, so PrivacyPolicyLink
    // logs what it refuses.
    if (!none && PrivacyPolicyLink::Open(_urlOpener.get(),
                                         config ? config->PrivacyPolicyUrl : std::string()))
        return;
    // No page to open: the game's own text, so the player can still read it.
    if (UIDocumentPanel* document = _document.Get()) document->Show(title, text);
}

void ConsentWindow::DescribeFields(engine::FieldSet& f) {
    f.Field("WindowHolder", &ConsentWindow::_windowHolder)
        .Field("WindowPopup", &ConsentWindow::_windowPopup)
        .Field("Group", &ConsentWindow::_group)
        .Field("AcceptButton", &ConsentWindow::_acceptButton)
        .Field("PrivacyButton", &ConsentWindow::_privacyButton)
        .Field("TermsButton", &ConsentWindow::_termsButton)
        .Field("Document", &ConsentWindow::_document);
}

}  // namespace game
