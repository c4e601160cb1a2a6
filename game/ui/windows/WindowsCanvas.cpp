/*
 * Moves windows between an active and a disabled parent by reparenting their transforms. Only the
 * parent changes here; switching a window's object on or off is left to the caller.
 */
#include "game/ui/windows/WindowsCanvas.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/ui/Canvas.h"

namespace game {

engine::Transform& WindowsCanvas::ActiveParent() const {
    return _activeWindows ? _activeWindows->transform() : transform();
}

// If neither parent object is set, this and ActiveParent give the same transform, so both moves
// lead to one place.
engine::Transform& WindowsCanvas::DisabledParent() const {
    return _disabledWindows ? _disabledWindows->transform() : transform();
}

void WindowsCanvas::MoveToActive(engine::Transform& windowTransform) {
    windowTransform.SetParent(&ActiveParent(), false);
}

void WindowsCanvas::MoveToDisabled(engine::Transform& windowTransform) {
    windowTransform.SetParent(&DisabledParent(), false);
}

void WindowsCanvas::DescribeFields(engine::FieldSet& f) {
    f.Field("Canvas", &WindowsCanvas::_canvas)
        .Field("ActiveWindows", &WindowsCanvas::_activeWindows)
        .Field("DisabledWindows", &WindowsCanvas::_disabledWindows);
}

}  // namespace game
