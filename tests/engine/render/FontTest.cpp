/*
 * Checks text measuring, glyph layout, the baked atlas and font loading. Most tests use the
 * default font, which the fixture loads anew through Font::Default for each test. Measure returns
 * the size of a text's box, Layout fills a list of quads whose UVs point into the atlas, and the
 * tests hold the two against each other. The last tests load fonts from bad data and from a
 * changed content root.
 */
#include "engine/render/Font.h"

#include "engine/data/Resources.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace engine {
namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use font without checking it.
        ASSERT_NE(font, nullptr) << "bundled font missing: " << Font::DefaultPath();
    }
    std::shared_ptr<const Font> font;
};

TEST_F(FontTest, EmptyTextMeasuresNothing) {
    // Even the height is zero here, although one line of text is otherwise as tall as its size.
    EXPECT_EQ(font->Measure("", 24.0f), glm::vec2(0.0f));
}

TEST_F(FontTest, WidthScalesWithSizeAndHeightIsTheSize) {
    const glm::vec2 small = font->Measure("Level 12", 20.0f);
    const glm::vec2 big = font->Measure("Level 12", 40.0f);
    EXPECT_GT(small.x, 40.0f);
    EXPECT_NEAR(big.x, small.x * 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(small.y, 20.0f);
}

TEST_F(FontTest, WideLettersMeasureWider) {
    EXPECT_GT(font->Measure("WWW", 24.0f).x, font->Measure("iii", 24.0f).x * 2.0f);
}

TEST_F(FontTest, LinesStackByLineHeight) {
    const glm::vec2 two = font->Measure("$1.5K\nUpgrade", 30.0f);
    // The first line counts as the font size and each further one adds LineHeight; the width is
    // that of the widest line.
    EXPECT_FLOAT_EQ(two.y, 30.0f + font->LineHeight(30.0f));
    EXPECT_FLOAT_EQ(two.x, font->Measure("Upgrade", 30.0f).x);
    EXPECT_GE(font->LineSpacing(), 1.0f);
}

TEST_F(FontTest, UnknownCharactersAndBrokenBytesShowAsQuestionMarks) {
    const float question = font->Measure("?", 24.0f).x;
    // A CJK character, not baked.
    EXPECT_FLOAT_EQ(font->Measure("\xE4\xB8\xAD", 24.0f).x, question);
    EXPECT_FLOAT_EQ(font->Measure("\xFF", 24.0f).x, question);
    // The first two bytes of the euro sign: a sequence that breaks off also becomes a single
    // question mark.
    EXPECT_FLOAT_EQ(font->Measure("\xE2\x82", 24.0f).x, question);  // cut short
    EXPECT_GT(font->Measure("\xE2\x82\xAC", 24.0f).x, 0.0f);        // euro sign, baked
}

struct AlignCase {
    TextAlign Align;
    float LeftEdge;  // where the text starts, as a share of its width left of the origin

    std::string Name() const {
        switch (Align) {
            case TextAlign::Left:
                return "Left";
            case TextAlign::Center:
                return "Center";
            case TextAlign::Right:
                return "Right";
        }
        return "Unknown";
    }
};

// Takes the font from FontTest and adds the parameter, so SetUp and its check apply here too.
class FontAlignTest : public FontTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(FontAlignTest, AlignmentPlacesTheLineAroundTheOrigin) {
    const float width = font->Measure("HOME", 32.0f).x;
    std::vector<GlyphQuad> glyphs;
    font->Layout("HOME", 32.0f, {100.0f, 50.0f}, GetParam().Align, glyphs);
    // One quad for each visible character.
    ASSERT_EQ(glyphs.size(), 4u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const GlyphQuad& g : glyphs) {
        minX = std::min(minX, g.Min.x);
        maxX = std::max(maxX, g.Max.x);
        minY = std::min(minY, g.Min.y);
        maxY = std::max(maxY, g.Max.y);
    }
    // With a width of 80, for example, the line would start at 100 when left-aligned, at 60 when
    // centred and at 20 when right-aligned.
    const float left = 100.0f - width * GetParam().LeftEdge;
    // Glyph boxes carry the distance field's padding, a few pixels each side.
    EXPECT_NEAR(minX, left, 8.0f);
    EXPECT_NEAR(maxX, left + width, 8.0f);
    // The origin's y is the top of the line and y grows downwards: the 32-pixel line spans 50 to
    // 82, and the limits allow 8 more for padding.
    EXPECT_GT(maxY, 50.0f + 16.0f);
    EXPECT_LT(minY, 50.0f + 8.0f);
    EXPECT_LT(maxY, 50.0f + 32.0f + 8.0f);
}

INSTANTIATE_TEST_SUITE_P(Aligns, FontAlignTest,
                         ::testing::Values(AlignCase{TextAlign::Left, 0.0f},
                                           AlignCase{TextAlign::Center, 0.5f},
                                           AlignCase{TextAlign::Right, 1.0f}),
                         [](const auto& info) { return info.param.Name(); });

TEST_F(FontTest, SpacesTakeRoomButDrawNothing) {
    std::vector<GlyphQuad> glyphs;
    font->Layout("a b", 24.0f, {0.0f, 0.0f}, TextAlign::Left, glyphs);
    // The space moves the pen on, as the wider measure below shows, but yields no quad.
    EXPECT_EQ(glyphs.size(), 2u);
    EXPECT_GT(font->Measure("a b", 24.0f).x, font->Measure("ab", 24.0f).x);
}

TEST_F(FontTest, AtlasHoldsTheDistanceField) {
    const Texture& atlas = font->Atlas();
    ASSERT_TRUE(atlas.IsAlphaOnly());
    // One byte per texel, without row padding.
    ASSERT_EQ(atlas.Alpha().size(), static_cast<size_t>(atlas.Width() * atlas.Height()));
    // Clearing the lowest set bit leaves zero only for a power of two: 512 & 511 is 0, but 384 &
    // 383 is 256.
    EXPECT_EQ(atlas.Height() & (atlas.Height() - 1), 0);
    std::vector<GlyphQuad> glyphs;
    font->Layout("O", 40.0f, {0.0f, 0.0f}, TextAlign::Left, glyphs);
    ASSERT_EQ(glyphs.size(), 1u);
    // The ring of the O is inside the shape (alpha past the edge value), its middle outside.
    const glm::vec2 uvMid = (glyphs[0].UvMin + glyphs[0].UvMax) * 0.5f;
    // UVs run from 0 to 1, so they are scaled by the atlas size to reach a texel.
    const uint32_t middle = atlas.AlphaAt(static_cast<int32_t>(uvMid.x * atlas.Width()),
                                          static_cast<int32_t>(uvMid.y * atlas.Height()));
    EXPECT_LT(middle, 128u);
    uint32_t strongest = 0;
    // Walks the middle row from the glyph's left edge to its centre, which crosses the left stroke
    // of the O once; the highest value met there must be well inside the shape.
    for (int32_t x = static_cast<int32_t>(glyphs[0].UvMin.x * atlas.Width());
         x < uvMid.x * atlas.Width(); ++x) {
        strongest = std::max(strongest, static_cast<uint32_t>(atlas.AlphaAt(
                                            x, static_cast<int32_t>(uvMid.y * atlas.Height()))));
    }
    EXPECT_GT(strongest, 200u);
}

TEST(FontLoadTest, MissingOrBogusFontsGiveNothing) {
    // Failure is reported as a null pointer, so callers have to check the result.
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(Font::FromMemory({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), nullptr);
    EXPECT_EQ(Font::FromMemory({}), nullptr);
}

// A game started away from its source tree (another folder, the browser's
// preloaded files) reads its font from the content it plays, else it has no text.
TEST(FontPathTest, TheFontComesFromTheContentFolderInPlay) {
    // The content root is shared by the whole process, so it is saved here and put back before the
    // checks; otherwise later tests would look for content in a deleted folder.
    const std::filesystem::path previous = Resources::Root();
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Fonts");
    // The source path is asked for while the old root is still in force; after SetRoot,
    // DefaultPath is expected to name this copy.
    std::filesystem::copy_file(Font::DefaultPath(), dir.path() / "Fonts" / "DejaVuSans-Bold.ttf");
    Resources::SetRoot(dir.path());
    const std::string chosen = Font::DefaultPath();
    const auto loaded = Font::Load(chosen);
    Resources::SetRoot(previous);
    EXPECT_EQ(std::filesystem::path(chosen), dir.path() / "Fonts" / "DejaVuSans-Bold.ttf");
    EXPECT_NE(loaded, nullptr);
}

}  // namespace
}  // namespace engine
