/*
 * Lists a canvas group's opacity and its two touch switches as named fields for the registry.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/data/FieldRegistry.h"

namespace engine {

void CanvasGroup::DescribeFields(FieldSet& f) {
    f.Field("Alpha", &CanvasGroup::alpha)
        .Field("BlocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("Interactable", &CanvasGroup::interactable);
}

}  // namespace engine
