#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

#include <string>

namespace game {

// A panel that shows one of the game's own texts (assets/Texts/NAME.txt)
// under a title, with a button that closes it. Its object starts inactive
// in the template.
class UIDocumentPanel : public engine::Component {
public:
    // False, showing nothing, when the text cannot be read.
    bool Show(const std::string& title, const std::string& name);
    void Hide();
    bool IsShown() const;

    // The text of assets/Texts/NAME.txt, or empty.
    static std::string ReadText(const std::string& name);

    static void DescribeFields(engine::FieldSet& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::UILabel> _title;
    engine::Ref<engine::UILabel> _body;
    engine::Ref<engine::UIButton> _close;
};

}  // namespace game
