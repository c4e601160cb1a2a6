/*
 * Writes JSON scenes and templates to a temporary directory, loads them and inspects the objects
 * that result. Probe is registered as "TestProbe", and its field table links JSON keys to members.
 * Scene loads are requests that take effect at the end of a Step, so tests step before they look
 * anything up, while Templates::Instantiate returns its object at once. Load errors reach the
 * fixture as text through the onLoadFailed callback.
 */
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/FieldRegistry.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

enum class eColour : int32_t { Red = 1, Blue = 2 };
// The comma expressions assign and then yield true. An unknown name returns false and leaves the
// output untouched; the malformed-file test expects such a name to be reported as an unknown
// value.
bool TryParse(std::string_view s, eColour& out) {
    if (s == "Red") return out = eColour::Red, true;
    if (s == "Blue") return out = eColour::Blue, true;
    return false;
}

class Probe : public Component {
public:
    float speed = 0;
    eColour colour = eColour::Red;
    std::vector<glm::vec3> points;
    // Both references are written as "#id" in JSON. For an object reference the id gives the
    // object itself, for a component reference the component of that type on it.
    Ref<Object> target;
    Ref<Probe> peer;
    int starts = 0;
    // These names are the only keys the component accepts besides its type; a misspelt one such as
    // "Sped" makes the load fail.
    static void DescribeFields(FieldSet& f) {
        f.Field("Speed", &Probe::speed)
            .Field("Colour", &Probe::colour)
            .Field("Points", &Probe::points)
            .Field("Target", &Probe::target)
            .Field("Peer", &Probe::peer);
    }

protected:
    void Start() override { ++starts; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        FieldRegistry::Get().Add<Probe>("TestProbe");
        // The resource root and the template cache are shared by the whole process. The old root
        // is kept for TearDown, and the cache is emptied because several tests write a different
        // template under the same name.
        previousRoot = Resources::Root();
        Resources::SetRoot(dir.path());
        Templates::ClearCache();
        world.scenes().SetBuilder(ObjectReader::BuildScene);
        world.scenes().onLoadFailed = [this](const std::string& m) { failure = m; };
    }
    void TearDown() override {
        Resources::SetRoot(previousRoot);
        Templates::ClearCache();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    // Declared before the World, so it is destroyed after it and the files outlast the objects.
    testing_support::TempDir dir;
    std::filesystem::path previousRoot;
    World world;
    std::string failure;
};

// Root refers to "leaf" before that object appears in the text, so references can be resolved only
// once the whole tree has been read.
const char* kScene = R"({"objects": [
  {"name": "Root", "id": "root", "position": [1, 2, 3], "components": [
     {"type": "TestProbe", "Speed": 2.5, "Colour": "Blue", "Points": [[0,0,0],[1,0,0]], "Target": "#leaf", "Peer": "#leaf"}],
   "children": [{"name": "Leaf", "id": "leaf", "components": [{"type": "TestProbe"}]}]}
]})";

}  // namespace

TEST_F(SceneTest, ImmediateLoadFillsFieldsAndResolvesReferences) {
    dir.Write("Scenes/A.json", kScene);
    world.scenes().LoadScene("A");
    EXPECT_EQ(world.FindObject("Root"), nullptr);
    Step(1);  // the load takes effect at the end of this frame
    Object* root = world.FindObject("Root");
    ASSERT_NE(root, nullptr);
    auto* p = root->GetComponent<Probe>();
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->colour, eColour::Blue);
    EXPECT_EQ(p->points.size(), 2u);
    EXPECT_EQ(p->target.Get(), world.FindObject("Leaf"));
    EXPECT_EQ(p->peer.Get(), world.FindObject("Leaf")->GetComponent<Probe>());
    // The objects exist from the end of the loading frame, but Start waits for the next one.
    EXPECT_EQ(p->starts, 0);
    Step(1);
    EXPECT_EQ(p->starts, 1);
    EXPECT_EQ(world.scenes().ActiveSceneName(), "A");
}

TEST_F(SceneTest, SingleLoadReplacesAdditiveAddsAndKeptObjectsSurvive) {
    dir.Write("Scenes/A.json", R"({"objects": [{"name": "InA"}]})");
    dir.Write("Scenes/B.json", R"({"objects": [{"name": "InB"}]})");
    dir.Write("Scenes/C.json", R"({"objects": [{"name": "InC"}]})");
    world.scenes().LoadScene("A");
    Step(1);
    Object* kept = world.CreateObject("Kept");
    world.scenes().DontDestroyOnLoad(kept);
    // An additive load leaves scene A in place, so objects of both scenes are found.
    world.scenes().LoadScene("B", LoadSceneMode::Additive);
    Step(1);
    EXPECT_NE(world.FindObject("InA"), nullptr);
    EXPECT_NE(world.FindObject("InB"), nullptr);
    // The default mode replaces A and B together. The kept object survives because it was marked
    // beforehand.
    world.scenes().LoadScene("C");
    Step(1);
    EXPECT_EQ(world.FindObject("InA"), nullptr);
    EXPECT_EQ(world.FindObject("InB"), nullptr);
    EXPECT_NE(world.FindObject("InC"), nullptr);
    EXPECT_EQ(world.FindObject("Kept"), kept);
}

namespace {
// Asks for a load or unload from inside a frame, as game code does.
class Requester : public Component {
public:
    std::function<void()> action;

protected:
    void Update() override {
        // The member is emptied before the call, so the action runs once, and it could store a new
        // action without destroying the one in progress.
        if (action) std::exchange(action, nullptr)();
    }
};
}  // namespace

TEST_F(SceneTest, BackgroundLoadAndUnloadCompleteAtTheEndOfTheNextFrame) {
    dir.Write("Scenes/A.json", R"({"objects": [{"name": "InA"}]})");
    auto* req = world.CreateObject("Req")->AddComponent<Requester>();
    std::shared_ptr<AsyncOperation> op;
    bool completed = false;
    req->action = [&] {
        op = world.scenes().LoadSceneAsync("A", LoadSceneMode::Additive);
        // Set right after the request, which is early enough because the load finishes only at the
        // end of the next frame.
        op->completed = [&] { completed = true; };
    };
    Step(1);
    // The request came from within this frame, so it is still pending when the frame ends and
    // completes one Step later. Unloading below keeps the same timing, and the object stays
    // findable in between.
    EXPECT_FALSE(op->isDone);
    Step(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(completed);
    std::shared_ptr<AsyncOperation> un;
    req->action = [&] { un = world.scenes().UnloadSceneAsync("A"); };
    Step(1);
    EXPECT_NE(world.FindObject("InA"), nullptr);
    Step(1);
    EXPECT_TRUE(un->isDone);
    EXPECT_EQ(world.FindObject("InA"), nullptr);
}

TEST_F(SceneTest, TemplatesInstantiateWithTheirOwnReferences) {
    dir.Write(
        "Templates/Thing.json",
        R"({"name": "Thing", "id": "t", "components": [{"type": "TestProbe", "Target": "#inner"}],
        "children": [{"name": "Inner", "id": "inner"}]})");
    Object* parent = world.CreateObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    // The template has no position of its own, so this copy lands on its parent at x = 10. The
    // other overload takes a position and a rotation, here the identity with w first.
    Object* a = Templates::Instantiate("Thing", &parent->transform());
    Object* b = Templates::Instantiate("Thing", glm::vec3(0, 0, 5), glm::quat(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Each copy's "#inner" must lead to its own child and not to that of the other copy.
    EXPECT_EQ(a->GetComponent<Probe>()->target.Get(), &a->transform().Find("Inner")->object());
    EXPECT_EQ(b->GetComponent<Probe>()->target.Get(), &b->transform().Find("Inner")->object());
    EXPECT_FLOAT_EQ(a->transform().position().x, 10.0f);
    EXPECT_FLOAT_EQ(b->transform().position().z, 5.0f);
}

TEST_F(SceneTest, TemplateInSceneTakesOverrides) {
    dir.Write(
        "Templates/Thing.json",
        R"({"name": "Thing", "children": [{"name": "Inner", "components": [{"type": "TestProbe", "Speed": 1}]}]})");
    // The override path starts below the template's root, and the type picks the component there.
    // The remaining keys are fields that replace the template's values, so Speed goes from 1 to 7.
    dir.Write("Scenes/A.json",
              R"({"objects": [{"template": "Thing", "name": "Placed", "position": [4, 0, 0],
        "overrides": [{"path": "Inner", "type": "TestProbe", "Speed": 7}]}]})");
    world.scenes().LoadScene("A");
    Step(1);
    Object* placed = world.FindObject("Placed");
    ASSERT_NE(placed, nullptr);
    EXPECT_FLOAT_EQ(placed->transform().Find("Inner")->object().GetComponent<Probe>()->speed, 7.0f);
}

TEST_F(SceneTest, MalformedFilesNameTheFileObjectAndField) {
    // Each case pairs a whole scene file with a part of the expected message. Nested objects
    // appear as a path such as R/C, followed by the component and its field.
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {"{not json", "Scenes/Bad.json: not valid JSON"},
        {R"({"objects": [{"name": "R", "children": [{"name": "C", "components": [{"type": "TestProbe", "Speed": "fast"}]}]}]})",
         "Scenes/Bad.json: R/C: TestProbe.Speed: expected a number"},
        {R"({"objects": [{"name": "R", "components": [{"type": "TestProbe", "Colour": "Green"}]}]})",
         "Scenes/Bad.json: R: TestProbe.Colour: unknown value \"Green\""},
        {R"({"objects": [{"name": "R", "components": [{"type": "Nope"}]}]})",
         "unknown component type \"Nope\""},
        {R"({"objects": [{"name": "R", "components": [{"type": "TestProbe", "Target": "#missing"}]}]})",
         "no object with id \"missing\""},
        {R"({"objects": [{"name": "R", "components": [{"type": "TestProbe", "Sped": 1}]}]})",
         "TestProbe.Sped: unknown field"},
    };
    for (auto& c : cases) {
        // The callback writes only when a load fails, so without this an old message could stand
        // in for a missing one.
        failure.clear();
        dir.Write("Scenes/Bad.json", c.text);
        world.scenes().LoadScene("Bad");
        Step(1);
        EXPECT_NE(failure.find(c.expect), std::string::npos) << failure;
        // A failed load leaves no scene behind under its name.
        EXPECT_EQ(world.scenes().GetScene("Bad"), nullptr);
    }
    // A file that does not exist is reported through the same callback as a malformed one.
    world.scenes().LoadScene("Missing");
    Step(1);
    EXPECT_NE(failure.find("Missing.json: cannot be read"), std::string::npos) << failure;
}
