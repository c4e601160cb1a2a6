/*
 * Steps a World whose RenderSystem draws on a null device, then checks what the frame held:
 * passes, shader globals, merged static meshes and pooled targets. The fixture installs the
 * system, loads a scene with nothing in it and steps once before a test begins. A test then adds
 * passes or renderers, calls world.Step, and reads the outcome from lastFrame() and from the
 * device's counters. Those counters are what tell a pass run before the camera frame from one run
 * after it.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPass.h"
#include "engine/render/null/NullRenderDevice.h"

#include "support/ReadSceneObject.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

// Several passes write to one log, so the order between them can be compared. The log is held by
// reference and must outlive the pass.
class RecordingPass : public RenderPass {
public:
    RecordingPass(RenderPassEvent event, std::vector<std::string>& log, std::string name)
        : _log(log), _name(std::move(name)) {
        Event = event;
    }
    void Execute(const RenderFrame& frame, IRenderDevice& device, ShaderGlobals& globals) override {
        // The device's frame count goes into the entry, so it shows on which side of the camera
        // frame the pass ran as well as its order.
        _log.push_back(_name + " frame " + std::to_string(device.Stats().Frames));
        seenItems = frame.Items.size();
        seenGlobals = &globals;
    }
    size_t seenItems = 0;
    ShaderGlobals* seenGlobals = nullptr;

private:
    std::vector<std::string>& _log;
    std::string _name;
};

class RenderSystemPassTest : public ::testing::Test {
protected:
    RenderSystemPassTest() {
        auto null = std::make_unique<NullRenderDevice>();
        // The raw pointer is taken before the move, because Install receives the ownership and the
        // local is empty afterwards.
        device = null.get();
        system = &RenderSystem::Install(world, std::move(null));
        // The builder reports success without adding anything, so items found in a frame come from
        // the renderers a test makes.
        world.scenes().SetBuilder([](const std::string&, Scene&, std::string&) { return true; });
        world.scenes().LoadScene("Street");
        world.Step(1.0 / 60.0);
        scene = world.scenes().GetScene("Street");
    }

    // The fields are spliced into the JSON right after "Static": true, so they must be empty or
    // start with a comma, as in , "Color": "#ff0000".
    MeshRenderer* Renderer(const std::string& fields) {
        const std::string text =
            R"({"name": "Thing", "components": [{"type": "MeshRenderer", "Static": true)" + fields +
            "}]}";
        return testing_support::ReadSceneObject(world, scene, nlohmann::json::parse(text))
            ->GetComponent<MeshRenderer>();
    }

    World world;
    NullRenderDevice* device = nullptr;
    RenderSystem* system = nullptr;
    Scene* scene = nullptr;
};

TEST_F(RenderSystemPassTest, PassesRunBeforeOrAfterTheCameraFrameInTheOrderAdded) {
    std::vector<std::string> log;
    RecordingPass after(RenderPassEvent::AfterRendering, log, "after");
    RecordingPass first(RenderPassEvent::BeforeRendering, log, "first");
    RecordingPass second(RenderPassEvent::BeforeRendering, log, "second");
    // Added first but expected last: the event decides before the order of adding does.
    system->AddPass(&after);
    system->AddPass(&first);
    system->AddPass(&second);
    // Adding a pass a second time must not run it twice; the expected log names it once.
    system->AddPass(&first);
    // If 1 frame was drawn so far, both early passes log 1 and the late one logs 2.
    const uint64_t drawn = device->Stats().Frames;
    world.Step(1.0 / 60.0);
    const std::vector<std::string> expected = {"first frame " + std::to_string(drawn),
                                               "second frame " + std::to_string(drawn),
                                               "after frame " + std::to_string(drawn + 1)};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(first.seenGlobals, &system->globals());

    // The passes are locals known to the system by pointer, and the system outlives this test
    // body, so they are taken out here. One removal is enough for the pass added twice.
    system->RemovePass(&first);
    system->RemovePass(&second);
    system->RemovePass(&after);
    log.clear();
    world.Step(1.0 / 60.0);
    EXPECT_TRUE(log.empty());
}

TEST_F(RenderSystemPassTest, EveryFrameCarriesTheGlobals) {
    world.Step(1.0 / 60.0);
    EXPECT_EQ(system->lastFrame().Globals, &system->globals());
}

TEST_F(RenderSystemPassTest, StaticRenderersWithACustomShaderOrATextureStayOutOfTheMergedMesh) {
    Renderer("");
    MeshRenderer* custom = Renderer(R"(, "CustomShader": "GentleSway", "Color": "#ff0000")");
    MeshRenderer* textured = Renderer(R"(, "Color": "#00ff00")");
    textured->OwnMaterial().MainTexture = Texture::Solid(Color::White);
    world.Step(1.0 / 60.0);
    const RenderFrame& frame = system->lastFrame();
    // One item for the merged plain renderer, then one each for the custom shader and the texture,
    // which keep their own materials.
    ASSERT_EQ(frame.Items.size(), 3u);
    EXPECT_EQ(frame.Items[0].Material->CustomShader, "");
    EXPECT_EQ(frame.Items[1].Material, custom->material());
    EXPECT_EQ(frame.Items[1].Material->CustomShader, "GentleSway");
    EXPECT_EQ(frame.Items[2].Material, textured->material());
}

TEST_F(RenderSystemPassTest, StaticSceneryIsMergedPerGroundCellSoCellsOutOfViewAreCulled) {
    // The default view stands at the origin and looks along +z.
    Renderer("")->transform().SetLocalPosition({0.0f, 0.5f, 3.0f});
    // Falls in the same ground cell as the box before it, while the box at z = -400 lies behind
    // the view in another cell.
    Renderer("")->transform().SetLocalPosition({1.0f, 0.5f, 4.0f});
    Renderer("")->transform().SetLocalPosition({0.0f, 0.5f, -400.0f});
    world.Step(1.0 / 60.0);
    const RenderFrame& frame = system->lastFrame();
    // The culled cell is still listed in the frame; the device counts it as culled. The near cell
    // brings 20 triangles and the far one 10.
    ASSERT_EQ(frame.Items.size(), 2u);
    EXPECT_EQ(device->Stats().Culled, 1u);
    // Boxes standing on the ground lose their undersides: 10 of 12 triangles each.
    EXPECT_EQ(frame.Items[0].Mesh->TriangleCount() + frame.Items[1].Mesh->TriangleCount(), 30u);
}

TEST_F(RenderSystemPassTest, AStaticRendererThatChangesColourOrLeavesRebuildsTheMerge) {
    MeshRenderer* a = Renderer(R"(, "Color": "#ff0000")");
    MeshRenderer* b = Renderer(R"(, "Color": "#ff0000")");
    world.Step(1.0 / 60.0);
    ASSERT_EQ(system->lastFrame().Items.size(), 1u);
    a->SetColor(Color::Hex(0x00ff00));
    world.Step(1.0 / 60.0);
    const Mesh* merged = system->lastFrame().Items[0].Mesh;
    ASSERT_FALSE(merged->Colors.empty());
    // The merged mesh keeps colour per vertex, so two colours still fit in one item and the new
    // green must turn up among them.
    EXPECT_NE(std::count(merged->Colors.begin(), merged->Colors.end(), Color::Hex(0x00ff00)), 0);
    // The count is copied out because the next step rebuilds the merge, and the old mesh pointer
    // should not be relied on after that.
    const size_t both = merged->TriangleCount();
    b->SetEnabled(false);
    world.Step(1.0 / 60.0);
    ASSERT_EQ(system->lastFrame().Items.size(), 1u);
    // Both boxes are alike, so dropping one leaves exactly half the triangles.
    EXPECT_EQ(system->lastFrame().Items[0].Mesh->TriangleCount() * 2, both);
}

TEST_F(RenderSystemPassTest, GivenBackTargetsAreLetGoAfterTheirFramesUnasked) {
    std::shared_ptr<RenderTarget> target = system->targets().Get(64, 128);
    std::weak_ptr<RenderTarget> watch = target;
    system->targets().Release(target);
    // Release empties the handle, leaving the pool as the holder that the weak pointer watches.
    // The target lasts for ForgetAfterFrames steps and goes on the one after, with world.Step
    // alone moving the pool on.
    for (uint64_t i = 0; i < system->targets().ForgetAfterFrames; ++i) world.Step(1.0 / 60.0);
    EXPECT_FALSE(watch.expired());
    world.Step(1.0 / 60.0);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace engine
