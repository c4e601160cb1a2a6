/*
 * Recycles render targets through a list kept in order of release: Release appends, Get searches
 * from the back and takes a match out, and NextFrame drops what has waited too long. Targets in
 * use are not tracked here.
 */
#include "engine/render/RenderTargetPool.h"

#include <algorithm>

namespace engine {

std::shared_ptr<RenderTarget> RenderTargetPool::Get(const RenderTargetDescription& description) {
    // Compare with the clamped description a new target would get.
    RenderTargetDescription wanted = description;
    wanted.Width = std::clamp(wanted.Width, 1, RenderTarget::MaxSize);
    wanted.Height = std::clamp(wanted.Height, 1, RenderTarget::MaxSize);
    // The most recently given back first: the likeliest still to be warm on the GPU.
    for (auto it = _free.rbegin(); it != _free.rend(); ++it) {
        if (it->Target->Description() == wanted) {
            std::shared_ptr<RenderTarget> target = std::move(it->Target);
            // base() points one past the reverse iterator's element, so stepping on once first
            // gives the element itself.
            _free.erase(std::next(it).base());
            return target;
        }
    }
    return std::make_shared<RenderTarget>(description);
}

std::shared_ptr<RenderTarget> RenderTargetPool::Get(int32_t width, int32_t height, bool depth,
                                                    TextureFilter filter, TextureWrap wrap) {
    return Get(RenderTargetDescription{width, height, depth, filter, wrap});
}

void RenderTargetPool::Release(std::shared_ptr<RenderTarget>& target) {
    if (!target) return;
    const bool already =
        std::any_of(_free.begin(), _free.end(), [&](const Free& f) { return f.Target == target; });
    if (!already) _free.push_back({std::move(target), _frame});
    // Needed for a target already in the list, where nothing was moved and the caller's handle
    // would stay filled.
    target.reset();
}

void RenderTargetPool::NextFrame() {
    ++_frame;
    // With the default of 120, a target released at frame 10 is kept through frame 130 and dropped
    // at 131.
    std::erase_if(_free, [&](const Free& f) { return _frame - f.ReleasedAt > ForgetAfterFrames; });
}

}  // namespace engine
