/*
 * Loads a named text file and shows it under a title by activating the panel's own object. Show
 * reads the file first and changes the panel only if there is text, so its result tells the caller
 * whether anything appeared.
 */
#include "game/ui/popups/UIDocumentPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <fstream>
#include <sstream>

namespace game {

void UIDocumentPanel::Awake() {
    if (engine::UIButton* b = _close.Get()) b->onClick.Add<&UIDocumentPanel::Hide>(this);
}

void UIDocumentPanel::OnDestroy() {
    // Unbinds this panel, so the button cannot call it after it is destroyed.
    if (engine::UIButton* b = _close.Get()) b->onClick.RemoveAll(this);
}

std::string UIDocumentPanel::ReadText(const std::string& name) {
    // Binary mode keeps the file's bytes as they are, so "\r\n" is not converted on any platform.
    std::ifstream in(engine::Resources::Root() / "Texts" / (name + ".txt"), std::ios::binary);
    if (!in) return {};
    std::stringstream s;
    s << in.rdbuf();
    // The loop below drops trailing line breaks of either style: "Hi\r\n\r\n" becomes "Hi".
    std::string text = s.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

bool UIDocumentPanel::Show(const std::string& title, const std::string& name) {
    const std::string text = ReadText(name);
    // A missing file, an empty one and one holding only line breaks all end here, with the labels
    // untouched.
    if (text.empty()) {
        engine::Log::Warning("the text ", name, " cannot be read; not shown");
        return false;
    }
    if (engine::UILabel* t = _title.Get()) t->SetText(title);
    if (engine::UILabel* b = _body.Get()) b->SetText(text);
    // Activated last, once both labels hold the new text.
    object().SetActive(true);
    return true;
}

void UIDocumentPanel::Hide() {
    object().SetActive(false);
}

bool UIDocumentPanel::IsShown() const {
    return object().activeSelf();
}

void UIDocumentPanel::DescribeFields(engine::FieldSet& f) {
    f.Field("Title", &UIDocumentPanel::_title)
        .Field("Body", &UIDocumentPanel::_body)
        .Field("Close", &UIDocumentPanel::_close);
}

}  // namespace game
