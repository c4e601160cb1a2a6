/*
 * Checks that a UI image gets a texture only for sprite names whose file really lies under the
 * assets root.
 */
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/render/Image.h"
#include "engine/ui/Image.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace engine;
namespace fs = std::filesystem;

// Sprites are cached by name for the whole run, so these names are this test's own.
TEST(UIImageSpriteTest, SpritesLoadOnlyFromInsideTheAssetsFolder) {
    testing_support::TempDir dir;
    const fs::path previousRoot = Resources::Root();
    Resources::SetRoot(dir.path() / "assets");
    fs::create_directories(dir.path() / "assets" / "Textures");
    // A real, readable PNG outside the root, so its refusal comes from where it lies and not from
    // a missing file.
    ASSERT_TRUE(Image(2, 2, 0xff0000ffu).SavePng((dir.path() / "Outside.png").string()));
    ASSERT_TRUE(Image(2, 2, 0xff0000ffu)
                    .SavePng((dir.path() / "assets/Textures/SpriteNameTestInside.png").string()));
    // The link sits inside the assets but leads back out to the parent directory, so comparing
    // path text alone would accept Outside.png through it.
    fs::create_directory_symlink(dir.path(), dir.path() / "assets/Textures/SpriteNameTestLink");
    struct Case {
        std::string sprite;
        bool loads;
    } cases[] = {
        {"Textures/SpriteNameTestInside.png", true},
        {"Textures/../../Outside.png", false},
        {"../Outside.png", false},
        {(dir.path() / "Outside.png").string(), false},
        {"Textures/SpriteNameTestLink/Outside.png", false},
        {"Textures\\..\\..\\Outside.png", false},
    };
    World world;
    auto* image = world.CreateObject("Picture")->AddComponent<UIImage>();
    for (const auto& c : cases) {
        image->sprite = c.sprite;
        EXPECT_EQ(image->texture() != nullptr, c.loads) << c.sprite;
    }
    // The root is shared by the whole process, so it is put back for the tests that run
    // afterwards.
    Resources::SetRoot(previousRoot);
}
