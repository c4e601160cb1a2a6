/*
 * Checks the geometry made for overlay quads: the polygon left by a partial fill, and the vertices
 * after filling or rotating. The fill tests call the builder directly and get points relative to
 * the quad's centre. The vertex tests render a frame on the null device and read the planned
 * vertices, which are in screen coordinates.
 */
#include "engine/render/OverlayBuilder.h"

#include "engine/render/null/NullRenderDevice.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Sums the cross product of each edge's ends, which gives twice the signed area. The absolute
// value makes the winding irrelevant, and an empty polygon gives 0.
float Area(const std::vector<glm::vec2>& polygon) {
    float twice = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2& a = polygon[i];
        // The modulo joins the last point back to the first to close the outline.
        const glm::vec2& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

struct FillCase {
    FillMethod Method;
    float Amount;
    bool FromEnd;

    // Horizontal_0_7_FromEnd
    std::string Name() const {
        // Indexed by the enum's number, so the order must match FillMethod.
        static constexpr const char* kMethods[] = {"None", "Horizontal", "Vertical", "Radial"};
        return std::string(kMethods[static_cast<int>(Method)]) + "_" +
               testing_support::NumberName(Amount) + (FromEnd ? "_FromEnd" : "");
    }
};

class FillAreaTest : public ::testing::TestWithParam<FillCase> {};

// Radial fills sweep an angle, which is the same share of the area only on a
// square and at whole eighths of a turn.
TEST_P(FillAreaTest, ShownAreaIsTheFillAmount) {
    // The radial square is 20 by 20: an eighth of a turn from twelve o'clock reaches a corner and
    // covers a triangle of 10 * 10 / 2 = 50, an eighth of 400.
    const glm::vec2 half =
        GetParam().Method == FillMethod::Radial ? glm::vec2(10.0f) : glm::vec2(40.0f, 10.0f);
    const auto polygon =
        OverlayBuilder::FillPolygon(half, GetParam().Method, GetParam().Amount, GetParam().FromEnd);
    // Without a fill method the amount is ignored: the case with 0.3 still shows the whole quad.
    const float expected = GetParam().Method == FillMethod::None ? 1.0f : GetParam().Amount;
    // Half sizes of 40 and 10 make a full area of 4 * 40 * 10 = 1600, so a fill of 0.25 should
    // cover 400.
    EXPECT_NEAR(Area(polygon) / (4.0f * half.x * half.y), expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Fills, FillAreaTest,
                         ::testing::Values(FillCase{FillMethod::None, 0.3f, false},
                                           FillCase{FillMethod::Horizontal, 0.25f, false},
                                           FillCase{FillMethod::Horizontal, 0.7f, true},
                                           FillCase{FillMethod::Vertical, 0.4f, false},
                                           FillCase{FillMethod::Vertical, 0.9f, true},
                                           FillCase{FillMethod::Radial, 0.125f, false},
                                           FillCase{FillMethod::Radial, 0.5f, false},
                                           FillCase{FillMethod::Radial, 0.625f, true},
                                           FillCase{FillMethod::Radial, 1.0f, false}),
                         [](const auto& info) { return info.param.Name(); });

// A negative amount counts as zero. NaN needs its own case because an ordered comparison with it
// is false, so a plain "amount <= 0" test would let it through.
TEST(FillPolygonTest, NothingShowsAtZeroOrWithoutANumber) {
    EXPECT_TRUE(OverlayBuilder::FillPolygon({10, 10}, FillMethod::Horizontal, 0.0f, false).empty());
    EXPECT_TRUE(OverlayBuilder::FillPolygon({10, 10}, FillMethod::Radial, -2.0f, false).empty());
    EXPECT_TRUE(
        OverlayBuilder::FillPolygon({10, 10}, FillMethod::Vertical, std::nanf(""), false).empty());
}

// Points run from -10 to 10 about the centre, so the sign of a coordinate tells which half a point
// lies in. FromEnd moves the start to the opposite side.
TEST(FillPolygonTest, FillsGrowFromTheirStartingSide) {
    for (const glm::vec2& p :
         OverlayBuilder::FillPolygon({10, 10}, FillMethod::Horizontal, 0.5f, false))
        EXPECT_LE(p.x, 0.0f);
    for (const glm::vec2& p :
         OverlayBuilder::FillPolygon({10, 10}, FillMethod::Horizontal, 0.5f, true))
        EXPECT_GE(p.x, 0.0f);
    // Screen y grows downwards: a vertical fill starts at the bottom.
    for (const glm::vec2& p :
         OverlayBuilder::FillPolygon({10, 10}, FillMethod::Vertical, 0.5f, false))
        EXPECT_GE(p.y, 0.0f);
    // A quarter of a clockwise radial fill from twelve o'clock is the top-right quarter.
    for (const glm::vec2& p :
         OverlayBuilder::FillPolygon({10, 10}, FillMethod::Radial, 0.25f, false)) {
        EXPECT_GE(p.x, -1e-4f);
        EXPECT_LE(p.y, 1e-4f);
    }
}

TEST(OverlayBuilderTest, FillCutsTheTextureInsteadOfSqueezingIt) {
    RenderFrame frame;
    Texture picture;
    OverlayQuad& bar = frame.DrawQuad({100.0f, 20.0f}, {200.0f, 30.0f}, Color::White, &picture);
    bar.Fill = FillMethod::Horizontal;
    bar.FillAmount = 0.5f;
    // Left, top, right and bottom edges rather than a size: half of 0.2 to 0.6 ends at 0.2 + 0.5 *
    // 0.4 = 0.4.
    bar.UvRect = {0.2f, 0.0f, 0.6f, 1.0f};
    NullRenderDevice device;
    device.Render(frame);
    float maxX = 0.0f, maxU = 0.0f;
    for (const OverlayVertex& v : device.LastPlan().OverlayVertices) {
        maxX = std::max(maxX, v.Position.x);
        maxU = std::max(maxU, v.Uv.x);
        // The vertices carry the half size of the whole 200 by 30 quad, not of the part that
        // shows.
        EXPECT_EQ(v.HalfSize, glm::vec2(100.0f, 15.0f));
    }
    // The quad spans x from 100 to 300, so a half fill stops at 200.
    EXPECT_FLOAT_EQ(maxX, 200.0f);
    EXPECT_FLOAT_EQ(maxU, 0.4f);
}

TEST(OverlayBuilderTest, RotationTurnsAboutTheCentreClockwise) {
    RenderFrame frame;
    // A quarter turn in radians.
    frame.DrawQuad({0.0f, 0.0f}, {20.0f, 10.0f}, Color::White).Rotation = 1.5707964f;
    NullRenderDevice device;
    device.Render(frame);
    const auto& vertices = device.LastPlan().OverlayVertices;
    ASSERT_EQ(vertices.size(), 4u);
    // The top-left corner (-10, -5 from the centre) turns a quarter clockwise to (5, -10).
    EXPECT_NEAR(vertices[0].Position.x, 10.0f + 5.0f, 1e-4f);
    EXPECT_NEAR(vertices[0].Position.y, 5.0f - 10.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
