/*
 * Checks a texture's two kinds of content, one alpha byte per pixel or full pixels, and that
 * setting one replaces the other.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

TEST(TextureTest, AnAlphaOnlyTextureKeepsOneBytePerPixel) {
    Texture t;
    const uint64_t before = t.Version();
    t.SetAlpha(3, 2, {0, 10, 20, 30, 40, 50});
    EXPECT_TRUE(t.IsAlphaOnly());
    EXPECT_TRUE(t.Pixels().Empty());
    EXPECT_EQ(t.Width(), 3);
    EXPECT_EQ(t.Height(), 2);
    EXPECT_NE(t.Version(), before);
    EXPECT_EQ(t.AlphaAt(0, 0), 0);
    EXPECT_EQ(t.AlphaAt(2, 0), 20);
    // Rows follow one another: pixel (1, 1) of a texture 3 wide is byte 1 * 3 + 1 = 4, which holds
    // 40. Positions outside read as 0.
    EXPECT_EQ(t.AlphaAt(1, 1), 40);
    EXPECT_EQ(t.AlphaAt(3, 0), 0);
    EXPECT_EQ(t.AlphaAt(0, -1), 0);
    const Texture copy(t);
    EXPECT_EQ(copy.Alpha(), t.Alpha());
    EXPECT_EQ(copy.Width(), 3);
}

TEST(TextureTest, AlphaThatDoesNotFillTheSizeLeavesAnEmptyTexture) {
    struct Case {
        int32_t Width, Height;
        size_t Bytes;
    };
    // 3 by 2 needs 6 bytes, so 5 and 7 are refused. Zero width is refused even though its 0 bytes
    // match.
    for (const Case& c : {Case{3, 2, 5}, Case{3, 2, 7}, Case{0, 2, 0}, Case{-1, 2, 2}}) {
        Texture t;
        t.SetAlpha(c.Width, c.Height, std::vector<uint8_t>(c.Bytes, 9));
        EXPECT_FALSE(t.IsAlphaOnly()) << c.Width << "x" << c.Height << " " << c.Bytes;
        EXPECT_EQ(t.Width(), 0);
        EXPECT_TRUE(t.Alpha().empty());
    }
}

TEST(TextureTest, PixelsSetAfterAlphaReplaceIt) {
    Texture t;
    t.SetAlpha(2, 2, {1, 2, 3, 4});
    // A size other than 2 by 2 shows that the width is replaced too.
    t.SetPixels(Image(5, 1, 0xFF0000FFu));
    EXPECT_FALSE(t.IsAlphaOnly());
    EXPECT_TRUE(t.Alpha().empty());
    EXPECT_EQ(t.Width(), 5);
    EXPECT_EQ(t.Pixels().Pixel(4, 0), 0xFF0000FFu);
}

}  // namespace
}  // namespace engine
