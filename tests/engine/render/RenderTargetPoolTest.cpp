/*
 * Checks how a pool hands out render targets, takes them back and forgets them, and how a target
 * describes itself through its texture. Get returns a shared handle; Release empties that handle
 * and puts the target on the free list, where a later Get with an equal description finds it.
 * NextFrame ages the free targets until they are dropped.
 */
#include "engine/render/RenderTargetPool.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RenderTargetPoolTest, AGivenBackTargetIsHandedOutAgainForTheSameDescription) {
    RenderTargetPool pool;
    std::shared_ptr<RenderTarget> first = pool.Get(64, 128);
    // Kept for comparing later, since Release sets the handle to null.
    RenderTarget* raw = first.get();
    pool.Release(first);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(pool.FreeCount(), 1u);
    std::shared_ptr<RenderTarget> again = pool.Get(64, 128);
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(pool.FreeCount(), 0u);
}

TEST(RenderTargetPoolTest, ADifferentDescriptionGetsANewTarget) {
    const RenderTargetDescription base{64, 128, false, TextureFilter::Linear, TextureWrap::Clamp};
    // Four copies, each differing from the base in a single field, so a field left out of the
    // comparison shows up.
    RenderTargetDescription other[4] = {base, base, base, base};
    other[0].Width = 65;
    other[1].Depth = true;
    other[2].Filter = TextureFilter::Nearest;
    other[3].Wrap = TextureWrap::Repeat;
    for (const RenderTargetDescription& d : other) {
        RenderTargetPool pool;
        std::shared_ptr<RenderTarget> given = pool.Get(base);
        RenderTarget* raw = given.get();
        pool.Release(given);
        std::shared_ptr<RenderTarget> asked = pool.Get(d);
        // The released target is still alive in the pool, so its address cannot have been reused
        // for the new one.
        EXPECT_NE(asked.get(), raw);
        EXPECT_EQ(asked->Description(), d);
        EXPECT_EQ(pool.FreeCount(), 1u);
    }
}

TEST(RenderTargetPoolTest, UnaskedTargetsAreLetGoAfterAWhile) {
    RenderTargetPool pool;
    pool.ForgetAfterFrames = 3;
    std::shared_ptr<RenderTarget> target = pool.Get(8, 8);
    std::weak_ptr<RenderTarget> watch = target;
    pool.Release(target);
    // With a limit of 3, a free target survives three calls and is dropped by the fourth.
    for (int i = 0; i < 3; ++i) pool.NextFrame();
    EXPECT_EQ(pool.FreeCount(), 1u);
    pool.NextFrame();
    EXPECT_EQ(pool.FreeCount(), 0u);
    EXPECT_TRUE(watch.expired());
}

TEST(RenderTargetPoolTest, GivingBackTwiceThroughTwoHandlesKeepsOneEntry) {
    RenderTargetPool pool;
    std::shared_ptr<RenderTarget> a = pool.Get(8, 8);
    std::shared_ptr<RenderTarget> b = a;
    pool.Release(a);
    pool.Release(b);
    // The handle is already null here, and giving back null must add nothing.
    pool.Release(b);
    EXPECT_EQ(pool.FreeCount(), 1u);
    // Both results live until the comparison is done. A target listed twice would be handed out
    // twice and compare equal.
    EXPECT_NE(pool.Get(8, 8), pool.Get(8, 8));
}

TEST(RenderTargetPoolTest, SizesOutOfRangeAreClampedAndStillReused) {
    RenderTargetPool pool;
    std::shared_ptr<RenderTarget> tiny = pool.Get(0, -5);
    EXPECT_EQ(tiny->Width(), 1);
    EXPECT_EQ(tiny->Height(), 1);
    RenderTarget* raw = tiny.get();
    pool.Release(tiny);
    // A request for 0 by -5 is clamped to 1 by 1 before the free list is searched, so it matches
    // the stored target.
    EXPECT_EQ(pool.Get(0, -5).get(), raw);
    EXPECT_EQ(RenderTarget({RenderTarget::MaxSize + 1, 4}).Width(), RenderTarget::MaxSize);
}

TEST(RenderTargetPoolTest, ATargetsTextureCarriesItsSizeFilterWrapAndName) {
    RenderTarget target({64, 128, false, TextureFilter::Nearest, TextureWrap::Repeat},
                        "_LowResScreen");
    std::shared_ptr<const Texture> texture = target.ColorTexture();
    EXPECT_TRUE(texture->IsRenderTarget());
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_EQ(texture->Height(), 128);
    EXPECT_EQ(texture->Filter, TextureFilter::Nearest);
    EXPECT_EQ(texture->Wrap, TextureWrap::Repeat);
    EXPECT_EQ(texture->Name, "_LowResScreen");
    EXPECT_EQ(target.Id(), texture->Id());
    EXPECT_TRUE(texture->Pixels().Empty());
}

}  // namespace
}  // namespace engine
