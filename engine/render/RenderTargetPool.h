#pragma once

#include "engine/render/RenderTarget.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Temporary render targets. Get hands out a target of the asked description,
// reusing one given back earlier when there is one; Release takes it back.
// Given-back targets that nobody asks for again within ForgetAfterFrames
// frames are let go (NextFrame counts the frames; RenderSystem calls it once
// per rendered frame). What a reused target holds is undefined: clear it.
class RenderTargetPool {
public:
    static constexpr uint64_t DefaultForgetAfterFrames = 120;

    std::shared_ptr<RenderTarget> Get(const RenderTargetDescription& description);
    std::shared_ptr<RenderTarget> Get(int32_t width, int32_t height, bool depth = false,
                                      TextureFilter filter = TextureFilter::Linear,
                                      TextureWrap wrap = TextureWrap::Clamp);
    // Takes the target back and empties the caller's handle; nothing for an
    // empty handle or a target already given back. Other handles to the same
    // target must not draw into it any more: it may be handed out again.
    void Release(std::shared_ptr<RenderTarget>& target);

    void NextFrame();
    size_t FreeCount() const { return _free.size(); }
    uint64_t ForgetAfterFrames = DefaultForgetAfterFrames;

private:
    struct Free {
        std::shared_ptr<RenderTarget> Target;
        uint64_t ReleasedAt = 0;
    };
    std::vector<Free> _free;
    uint64_t _frame = 0;
};

}  // namespace engine
