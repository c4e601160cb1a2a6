#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

namespace engine {

// Opacity and touch rules for everything below it: alpha multiplies down the
// tree; with blocksRaycasts off nothing below takes touches; with
// interactable off buttons below ignore them.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
    static void DescribeFields(FieldSet& f);
};

}  // namespace engine
