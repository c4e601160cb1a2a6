/*
 * Holds what graphics share: being listed in their world's UIRegistry while enabled, and a base
 * set of fields that derived types add to by calling DescribeFields() first.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return object().GetComponent<RectTransform>();
}

void Graphic::OnEnable() {
    UIRegistry::Of(world()).Add(this);
}
void Graphic::OnDisable() {
    UIRegistry::Of(world()).Remove(this);
}

void Graphic::DescribeFields(FieldSet& f) {
    f.Field("Color", &Graphic::color).Field("RaycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
