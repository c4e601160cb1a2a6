/*
 * Builds an upgrade effect from JSON text, with its wall points as child objects, then checks the
 * meshes made at creation and what the effect draws while it plays. Tests get the component from
 * Make and advance time with Step, sixty frames to the second. Drawing is checked by letting the
 * component contribute to a fresh RenderFrame, so no render system is installed here.
 */
#include "game/render/UpgradeVfxSetup.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/ObjectReader.h"
#include "engine/render/RenderFrame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace game {
namespace {

class UpgradeVfxSetupTest : public ::testing::Test {
protected:
    // The points become children with ids p0 to p3, and WallPoints names them as "#p0" and so on.
    // `points` can be at most 4, the number of corners, and `fields` follows the closed array
    // directly, so it must start with a comma unless it is empty.
    UpgradeVfxSetup* Make(const std::string& fields, int points = 4) {
        static const char* corners[] = {"[-2, 0, -2]", "[2, 0, -2]", "[2, 0, 2]", "[-2, 0, 2]"};
        std::string children;
        std::string refs;
        for (int i = 0; i < points; ++i) {
            const std::string id = "p" + std::to_string(i);
            children += std::string(i ? "," : "") + R"({"name": ")" + id + R"(", "id": ")" + id +
                        R"(", "position": )" + corners[i] + "}";
            refs += std::string(i ? "," : "") + "\"#" + id + "\"";
        }
        const std::string text =
            R"({"name": "Vfx", "position": [10, 0, 0], "components": [{"type": "UpgradeVfxSetup", "WallPoints": [)" +
            refs + "]" + fields + R"(}], "children": [)" + children + "]}";
        // Creation is held back until ResolveFixups has run, because the WallPoints references
        // have to lead to the children before the effect builds its meshes from them.
        world.SuspendLifecycle();
        engine::LoadContext ctx;
        engine::Object* obj = engine::ObjectReader::ReadObject(nlohmann::json::parse(text), nullptr,
                                                               nullptr, ctx, "");
        engine::ObjectReader::ResolveFixups(ctx);
        world.ResumeLifecycle();
        world.RunCreation(*obj);
        return obj->GetComponent<UpgradeVfxSetup>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60.0);
    }

    engine::World world;
};

TEST_F(UpgradeVfxSetupTest, BothMeshesAreBuiltWhenTheEffectIsCreatedAroundTheBorder) {
    UpgradeVfxSetup* vfx = Make("");
    ASSERT_NE(vfx->WallMesh(), nullptr);
    ASSERT_NE(vfx->FloorMesh(), nullptr);
    EXPECT_EQ(vfx->WallMesh()->VertexCount(), 64u);
    // The effect's own object is the origin: the points lie around (10, 0, 0) as children.
    EXPECT_EQ(vfx->FloorMesh()->Positions[0], glm::vec3(0.0f));
    // Works out to about 1.573, which is 1.75 less 0.177.
    EXPECT_NEAR(vfx->FloorMesh()->Positions[1].x, 1.75f - 0.25f / std::sqrt(2.0f), 1e-5f);
}

TEST_F(UpgradeVfxSetupTest, WithoutOverrideFloorMeshNoFloorIsBuilt) {
    UpgradeVfxSetup* vfx = Make(R"(, "OverrideFloorMesh": false)");
    EXPECT_NE(vfx->WallMesh(), nullptr);
    EXPECT_EQ(vfx->FloorMesh(), nullptr);
}

TEST_F(UpgradeVfxSetupTest, TooFewPointsBuildNothingButTheEffectStillPlays) {
    UpgradeVfxSetup* vfx = Make("", 2);
    EXPECT_EQ(vfx->WallMesh(), nullptr);
    EXPECT_EQ(vfx->FloorMesh(), nullptr);
    vfx->PlayVfx();
    // Half a second of play: the effect draws no mesh items, yet still contributes its one
    // instanced batch.
    Step(30);
    EXPECT_TRUE(vfx->IsPlaying());
    engine::RenderFrame frame;
    vfx->Contribute(frame);
    EXPECT_TRUE(frame.Items.empty());
    EXPECT_EQ(frame.Instanced.size(), 1u);
}

TEST_F(UpgradeVfxSetupTest, PlayingDrawsTheRibbonFloorAndStripesUntilTheEffectEnds) {
    UpgradeVfxSetup* vfx = Make(R"(, "Duration": 1.0)");
    engine::RenderFrame idle;
    vfx->Contribute(idle);
    EXPECT_TRUE(idle.Items.empty());
    EXPECT_TRUE(idle.Instanced.empty());

    vfx->PlayVfx();
    // 20 frames are a third of a second, well inside the Duration of 1. The 60 frames further down
    // bring the total to 80, or 1.33 seconds, which is past the end.
    Step(20);
    engine::RenderFrame frame;
    vfx->Contribute(frame);
    ASSERT_EQ(frame.Items.size(), 2u);
    EXPECT_EQ(frame.Items[0].Mesh, vfx->WallMesh());
    // Column 3 of the model matrix is its translation. It has to be the object's position, since
    // the mesh vertices are relative to that object.
    EXPECT_EQ(glm::vec3(frame.Items[0].Model[3]), glm::vec3(10, 0, 0));
    EXPECT_EQ(frame.Instanced.size(), 1u);
    Step(60);
    EXPECT_FALSE(vfx->IsPlaying());
    EXPECT_EQ(vfx->LiveStripes(), 0u);
}

TEST_F(UpgradeVfxSetupTest, PlayingAgainRestartsFromTheBeginning) {
    UpgradeVfxSetup* vfx = Make("");
    vfx->PlayVfx();
    Step(30);
    vfx->PlayVfx();
    // Read before any further Step, so the half second already played must be gone and the time
    // exactly 0.
    EXPECT_EQ(vfx->PlayTime(), 0.0f);
    EXPECT_TRUE(vfx->IsPlaying());
}

}  // namespace
}  // namespace game
