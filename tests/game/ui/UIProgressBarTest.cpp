/*
 * Checks the geometry a progress bar builds for its filled part: columns and rows that pair a
 * position with a texture coordinate and together form a grid. SetProgress limits the value and
 * marks the mesh for rebuilding, BuildMesh derives the grid from the value, the flags and the
 * sprite's borders, and Draw turns its cells into overlay quads. The expected numbers follow from
 * a rectangle at (10, 20) of 200 by 40 and a sprite of 100 by 40.
 */
#include "game/utils/UIProgressBar.h"

#include "UiTestSupport.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <limits>

namespace game::testing {
namespace {

using Mode = UIProgressBar::Mode;

// An expected column: x is its position and u its texture coordinate.
struct Col {
    float x;
    float u;
};

class UIProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Object* obj = world.CreateObject("Bar");
        obj->AddComponent<engine::RectTransform>();
        bar = obj->AddComponent<UIProgressBar>();
        // A 100 x 40 sprite with a 20 px left cap and a 30 px right cap.
        bar->image.Size = {100, 40};
        bar->image.Border = {20, 0, 30, 0};
    }

    // A 200 wide bar: the caps are L = 0.1 and R = 0.15 of it.
    ProgressBarMesh Build(float p) {
        bar->SetProgress(p);
        return bar->BuildMesh(rect);
    }

    static void ExpectColumns(const ProgressBarMesh& mesh, std::vector<Col> expected) {
        // Stops on a different count, so the loop cannot index past the columns that exist.
        ASSERT_EQ(mesh.Columns.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "column " << i);
            EXPECT_NEAR(mesh.Columns[i].Pos, expected[i].x, 1e-4f);
            EXPECT_NEAR(mesh.Columns[i].Uv, expected[i].u, 1e-4f);
        }
    }

    engine::World world;
    UIProgressBar* bar = nullptr;
    engine::UIRect rect{{10, 20}, {200, 40}};
};

TEST_F(UIProgressBarTest, SimpleModeCutsTheTextureAtTheFillEdge) {
    bar->image.Border = glm::vec4(0.0f);
    // Zero progress still gives two columns, both at the left edge with no width between them. At
    // 0.25 the fill is 50 wide, so its edge is at 60.
    ExpectColumns(Build(0), {{10, 0}, {10, 0}});
    ExpectColumns(Build(0.25f), {{10, 0}, {60, 0.25f}});
    ExpectColumns(Build(1), {{10, 0}, {210, 1}});
    const ProgressBarMesh full = Build(1);
    ASSERT_EQ(full.Rows.size(), 2u);
    EXPECT_EQ(full.Rows[0].Pos, 20);
    EXPECT_EQ(full.Rows[1].Pos, 60);
    EXPECT_EQ(full.VertexCount(), 4u);
    EXPECT_EQ(full.TriangleCount(), 2u);
}

TEST_F(UIProgressBarTest, TheModeFollowsTheFlagsAndTheSpritesBorders) {
    EXPECT_EQ(bar->DrawMode(), Mode::SlicedWithCaps);
    bar->saveCorners = false;
    EXPECT_EQ(bar->DrawMode(), Mode::SlicedClipped);
    bar->sliced = false;
    EXPECT_EQ(bar->DrawMode(), Mode::Simple);
    bar->sliced = true;
    // Slicing needs borders as well as the flag: without them the bar falls back to Simple.
    bar->image.Border = glm::vec4(0.0f);
    EXPECT_EQ(bar->DrawMode(), Mode::Simple);
    EXPECT_EQ(Build(0.5f).Rows.size(), 2u);
}

TEST_F(UIProgressBarTest, SlicedWithCapsRevealsTheLeftCapThenGrowsTheRightThenTheMiddle) {
    // Below L the left cap itself is cut: 0.05 of 200 is 10 of its 20 units, so u is half of 0.2.
    ExpectColumns(Build(0.05f), {{10, 0}, {20, 0.1f}});
    // At L + R the bar is exactly the two caps side by side.
    ExpectColumns(Build(0.25f), {{10, 0}, {30, 0.2f}, {30, 0.7f}, {60, 1}});
    // The fill is 125 wide and ends at 135. The right cap keeps its 30 units from 105 on, and the
    // middle stretches between 30 and 105.
    ExpectColumns(Build(0.625f), {{10, 0}, {30, 0.2f}, {105, 0.7f}, {135, 1}});
    ExpectColumns(Build(1), {{10, 0}, {30, 0.2f}, {180, 0.7f}, {210, 1}});
}

TEST_F(UIProgressBarTest, SlicedClippedCutsTheWholeNineSliceAtTheFillEdge) {
    bar->saveCorners = false;
    ExpectColumns(Build(0.05f), {{10, 0}, {20, 0.1f}});
    // The edge at 110 lies in the middle part, which takes 0.75 of the bar. Of that 0.4 is filled,
    // so u is 0.2 + 0.5 * 0.533, about 0.467.
    ExpectColumns(Build(0.5f), {{10, 0}, {30, 0.2f}, {110, 0.2f + 0.5f * 0.4f / 0.75f}});
    ExpectColumns(Build(1), {{10, 0}, {30, 0.2f}, {180, 0.7f}, {210, 1}});
}

TEST_F(UIProgressBarTest, SlicedRowsKeepTheTopAndBottomBorders) {
    // The fourth border insets the first row and the second border the last: 20 + 10 = 30 with v
    // 10 / 40, and 60 - 8 = 52 with v 1 - 8 / 40.
    bar->image.Border = {20, 8, 30, 10};
    const ProgressBarMesh mesh = Build(1);
    ASSERT_EQ(mesh.Rows.size(), 4u);
    const float y[] = {20, 30, 52, 60};
    const float v[] = {0, 0.25f, 0.8f, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(mesh.Rows[i].Pos, y[i], 1e-4f);
        EXPECT_NEAR(mesh.Rows[i].Uv, v[i], 1e-4f);
    }
    EXPECT_EQ(mesh.VertexCount(), 16u);
    EXPECT_EQ(mesh.TriangleCount(), 18u);
}

TEST_F(UIProgressBarTest, BorderSizesScaleTheCaps) {
    // The caps double to 40 and 60 units on screen, but their texture coordinates stay the same.
    bar->borderSizes = 2;
    ExpectColumns(Build(1), {{10, 0}, {50, 0.2f}, {150, 0.7f}, {210, 1}});
}

TEST_F(UIProgressBarTest, BordersOnOneSideOrWiderThanTheBarGiveNoNaN) {
    // These cover a missing cap on either side, caps of 300 units on a bar of 200, and caps that
    // fill it exactly and leave a middle of zero width, where a plain division would fail.
    const glm::vec4 borders[] = {{0, 0, 30, 0}, {20, 0, 0, 0}, {150, 0, 150, 0}, {100, 0, 100, 0}};
    for (const glm::vec4& border : borders) {
        for (bool caps : {true, false}) {
            for (float p : {0.0f, 0.05f, 0.1f, 0.5f, 0.9f, 1.0f}) {
                SCOPED_TRACE(::testing::Message() << "border " << border.x << "/" << border.z
                                                  << " caps " << caps << " p " << p);
                bar->image.Border = border;
                bar->saveCorners = caps;
                const ProgressBarMesh mesh = Build(p);
                for (const auto& c : mesh.Columns) {
                    EXPECT_TRUE(std::isfinite(c.Pos));
                    EXPECT_TRUE(std::isfinite(c.Uv));
                }
            }
        }
    }
}

TEST_F(UIProgressBarTest, ProgressIsClampedAndMarksTheMeshForRebuild) {
    const float cases[][2] = {
        {1.5f, 1}, {-0.2f, 0}, {0.3f, 0.3f}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        engine::RenderFrame frame;
        // Drawing rebuilds the mesh and clears the mark, so each case shows that SetProgress sets
        // it again.
        bar->Draw(frame, rect, 1, 1);
        EXPECT_FALSE(bar->IsMeshDirty());
        bar->SetProgress(c[0]);
        EXPECT_FLOAT_EQ(bar->Progress(), c[1]);
        EXPECT_TRUE(bar->IsMeshDirty());
    }
}

TEST_F(UIProgressBarTest, WithoutASpriteNothingIsDrawn) {
    bar->image = ProgressBarSprite{};
    EXPECT_TRUE(Build(0.7f).Empty());
    engine::RenderFrame frame;
    bar->Draw(frame, rect, 1, 1);
    EXPECT_TRUE(frame.Overlay.empty());
}

TEST_F(UIProgressBarTest, DrawsOneQuadPerFilledCellWithItsPartOfTheTexture) {
    bar->image.Border = glm::vec4(0.0f);
    bar->color = {1, 0.5f, 0, 1};
    bar->SetProgress(0.5f);
    engine::RenderFrame frame;
    // The last argument scales the alpha, so 1 becomes 0.5 in the quad's colour.
    bar->Draw(frame, rect, 1, 0.5f);
    ASSERT_EQ(frame.Overlay.size(), 1u);
    const auto& q = std::get<engine::OverlayQuad>(frame.Overlay[0]);
    EXPECT_EQ(q.Position, glm::vec2(10, 20));
    EXPECT_EQ(q.Size, glm::vec2(100, 40));
    EXPECT_EQ(q.UvRect, glm::vec4(0, 0, 0.5f, 1));
    EXPECT_EQ(q.Color, glm::vec4(1, 0.5f, 0, 0.5f));

    engine::RenderFrame capped;
    bar->image.Border = {20, 0, 30, 0};
    bar->SetProgress(0.25f);
    bar->Draw(capped, rect, 1, 1);
    EXPECT_EQ(capped.Overlay.size(), 2u);  // the two caps; the middle has no width yet
}

TEST_F(UIProgressBarTest, SetNativeSizeCentresTheRectangleAtTheSpritesSize) {
    auto* rt = bar->object().GetComponent<engine::RectTransform>();
    // Starts from stretched anchors, so the test shows that both are pulled to the centre, where
    // sizeDelta is the size itself.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    bar->SetNativeSize();
    EXPECT_EQ(rt->anchorMin, glm::vec2(0.5f));
    EXPECT_EQ(rt->anchorMax, glm::vec2(0.5f));
    EXPECT_EQ(rt->sizeDelta, glm::vec2(100, 40));
}

}  // namespace
}  // namespace game::testing
