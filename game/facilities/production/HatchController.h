#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"

namespace game {

// The hatch a production line's items come out of: its animator's bool
// "HatckOpened" opens and closes the lid, and a new item waits at ItemHolder.
//
// File fields: "Animator" ("#id" of the hatch's Animator), "ItemHolder" ("#id").
class HatchController : public engine::Component {
public:
    void Open();
    void Close();
    bool IsOpen() const { return _open; }
    // Where a new item waits; the hatch's own transform when none is set.
    engine::Transform& ItemHolder() const;

    static void DescribeFields(engine::FieldSet& f);

private:
    void SetOpened(bool opened);

    engine::Ref<engine::Animator> _animationController;
    engine::Ref<engine::Object> _itemHolder;
    bool _open = false;
};

}  // namespace game
