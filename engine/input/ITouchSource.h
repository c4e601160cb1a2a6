#pragma once

namespace engine {

// Where touches and keys come from: a window's event pump, a scripted
// timeline, a bot. Each is polled once per frame in the input phase, after
// the previous frame's phases have aged, and reports through Input.
class ITouchSource {
public:
    virtual ~ITouchSource() = default;
    virtual void Poll() = 0;
};

}  // namespace engine
