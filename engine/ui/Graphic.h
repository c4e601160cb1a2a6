#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec4.hpp>

namespace engine {

// Something a UI rectangle shows. raycastTarget makes it catch touches (and
// block those below it).
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Draws into the overlay list at `rect` (window pixels), faded by `alpha`.
    virtual void Draw(RenderFrame& frame, const UIRect& rect, float pixelScale,
                      float alpha) const = 0;

    static void DescribeFields(FieldSet& f);

protected:
    // Kept in the World's UIRegistry while enabled; overrides call these.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
