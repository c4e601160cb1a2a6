/*
 * Checks that scene and template names leading out of their folders are refused, whether they come
 * from a content file, a scene load or a direct call in code. The fixture points the resource root
 * at a temporary assets folder and puts readable files where such names would lead. Load errors
 * reach the tests through the scene manager's callback, which stores the message for Load to
 * return.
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

// Gives the tests a component whose field holds a template name, so names inside component data
// are covered as well as an object's own template.
class PrefabHolder : public Component {
public:
    TemplateRef prefab;
    static void DescribeFields(FieldSet& f) { f.Field("Prefab", &PrefabHolder::prefab); }
};

// Every file a name could wrongly reach is a good scene or template, so only the
// name check can refuse it.
const char* kGood = R"({"name": "Reached", "objects": []})";

class UnsafeContentNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        FieldRegistry::Get().Add<PrefabHolder>("TestPrefabHolder");
        // The root and the template cache are shared by the whole process, so the old root is kept
        // here and put back in TearDown.
        previousRoot = Resources::Root();
        Resources::SetRoot(dir.path() / "assets");
        dir.Write("Outside.json", kGood);
        dir.Write("assets/Outside.json", kGood);
        dir.Write("assets/Templates/Thing.json", kGood);
        dir.Write("assets/Templates/Street/Lamp.json", R"({"name": "Lamp"})");
        // Drops templates cached by earlier tests, which were read under another root.
        Templates::ClearCache();
        world.scenes().SetBuilder(ObjectReader::BuildScene);
        world.scenes().onLoadFailed = [this](const std::string& m) { failure = m; };
    }
    void TearDown() override {
        Templates::ClearCache();
        Resources::SetRoot(previousRoot);
    }
    // Returns the failure message, or an empty string when nothing was reported. The old message
    // is cleared first, and a step is run before the result is read.
    std::string Load(const std::string& scene) {
        failure.clear();
        world.scenes().LoadScene(scene);
        world.Step(1.0 / 60);
        return failure;
    }
    // Declared before the World, so it is destroyed after it and the files outlast the scenes.
    testing_support::TempDir dir;
    std::filesystem::path previousRoot;
    World world;
    std::string failure;
};

}  // namespace

TEST_F(UnsafeContentNamesTest, TemplateNamesInFilesAreDataErrorsNamingFileObjectAndField) {
    // Built at run time because the temporary folder differs from run to run.
    const std::string absolute = (dir.path() / "Outside").string();
    struct Case {
        std::string text;
        // The start of the message leads to the fault: scene file, object path such as R/C, then
        // component and field. For a nested template, the template file and its own object follow.
        std::string expect;
    } cases[] = {
        {R"({"objects": [{"name": "R", "template": "../Outside"}]})",
         R"(Scenes/Bad.json: R: template "../Outside" is not a relative name)"},
        {R"({"objects": [{"name": "R", "children": [{"name": "C", "template": "Street/../../../Outside"}]}]})",
         R"(Scenes/Bad.json: R/C: template "Street/../../../Outside" is not)"},
        {R"({"objects": [{"name": "R", "template": ")" + absolute + R"("}]})",
         "Scenes/Bad.json: R: template \"" + absolute + "\" is not"},
        {R"({"objects": [{"name": "R", "template": "..\\Outside"}]})",
         R"(Scenes/Bad.json: R: template "..\Outside" is not)"},
        {R"({"objects": [{"name": "R", "components": [{"type": "TestPrefabHolder", "Prefab": "../Outside"}]}]})",
         R"(Scenes/Bad.json: R: TestPrefabHolder.Prefab: template "../Outside" is not)"},
        {R"({"objects": [{"name": "R", "template": "Nested"}]})",
         R"(Scenes/Bad.json: R: Templates/Nested.json: N: template "/Thing" is not)"},
    };
    // Its own name is acceptable; the fault is the name written inside it, found while the scene
    // is being built.
    dir.Write("assets/Templates/Nested.json", R"({"name": "N", "template": "/Thing"})");
    for (const auto& c : cases) {
        dir.Write("assets/Scenes/Bad.json", c.text);
        EXPECT_NE(Load("Bad").find(c.expect), std::string::npos) << failure;
        // A refused scene must not stay registered; the next case loads the same name again with
        // new text.
        EXPECT_EQ(world.scenes().GetScene("Bad"), nullptr);
    }
}

TEST_F(UnsafeContentNamesTest, SceneNamesOutsideTheScenesFolderDoNotLoad) {
    dir.Write("assets/Scenes/Fine.json",
              R"({"objects": [{"name": "R", "template": "Street/Lamp", "components": [
                 {"type": "TestPrefabHolder", "Prefab": "Thing"}]}]})");
    // A good scene loads first, showing that the setup works and that the refusals below are due
    // to the names.
    EXPECT_EQ(Load("Fine"), "");
    ASSERT_NE(world.scenes().GetScene("Fine"), nullptr);
    // Counted from the Scenes folder, "../Templates/Thing" would reach a template and
    // "Scenes/../../Outside" would reach assets/Outside.json.
    for (const std::string& name :
         {std::string("../Outside"), std::string("../Templates/Thing"),
          (dir.path() / "Outside").string(), std::string("Scenes/../../Outside")}) {
        EXPECT_NE(Load(name).find("scene \"" + name + "\" is not a relative name"),
                  std::string::npos)
            << failure;
        EXPECT_EQ(world.scenes().GetScene(name), nullptr);
    }
}

TEST_F(UnsafeContentNamesTest, TemplatesMadeInCodeRefuseUnsafeNames) {
    EXPECT_NE(Templates::Instantiate("Street/Lamp"), nullptr);
    for (const std::string& name : {std::string("../Outside"), std::string("../../Outside"),
                                    (dir.path() / "Outside").string()}) {
        // The three entry points refuse in their own ways: Instantiate returns null, Exists
        // returns false, and Build returns null and fills in the error.
        EXPECT_EQ(Templates::Instantiate(name), nullptr) << name;
        EXPECT_FALSE(Templates::Exists(name)) << name;
        std::string error;
        EXPECT_EQ(Templates::Build(name, nullptr, nullptr, error), nullptr);
        // With a start position of 0, rfind matches just at the beginning, so the message must
        // open with this text.
        EXPECT_EQ(error.rfind("template \"" + name + "\" is not", 0), 0u) << error;
    }
}
