#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

namespace game {

// The screen surface of the window manager: open windows are shown under
// `_activeWindows`, parked ones wait under `_disabledWindows` (kept inactive).
// All fields are set on the template (System/WindowsCanvas).
class WindowsCanvas : public engine::Component {
public:
    // Both keep the window's local layout, not its world placement. When the
    // template lacks a parent, the canvas object stands in for it.
    void MoveToActive(engine::Transform& windowTransform);
    void MoveToDisabled(engine::Transform& windowTransform);

    engine::Transform& ActiveParent() const;
    engine::Transform& DisabledParent() const;
    engine::Canvas* canvas() const { return _canvas.Get(); }

    static void DescribeFields(engine::FieldSet& f);

private:
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Object> _activeWindows;
    engine::Ref<engine::Object> _disabledWindows;
};

}  // namespace game
