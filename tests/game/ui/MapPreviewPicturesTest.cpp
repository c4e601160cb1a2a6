#include "game/model/config/ConfigsLoader.h"

#include "engine/render/Image.h"
#include "support/RepositoryAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace game {
namespace {

using testing_support::RepositoryAssets;

// The pictures the next-map popup shows, as shipped: one per map, drawn (not a
// flat colour), of the size the preview command makes, small to carry.
TEST(MapPreviewPicturesTest, EveryMapHasASmallPictureOfItsOwn) {
    Configs configs;
    std::string error;
    ASSERT_TRUE(ConfigsLoader::Load(RepositoryAssets() / "Resources" / "Configs", configs, error))
        << error;
    std::set<std::string> seen;
    for (const MapInfo& map : configs.Maps.Maps) {
        const std::string& name = map.CurrentLevelPreview;
        ASSERT_FALSE(name.empty()) << ToString(map.MapType);
        EXPECT_TRUE(seen.insert(name).second) << name;
        const std::filesystem::path file = RepositoryAssets() / name;
        auto image = engine::Image::LoadPng(file.string());
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->Width(), 432) << name;
        EXPECT_EQ(image->Height(), 304) << name;
        EXPECT_LT(std::filesystem::file_size(file), 100u * 1024u) << name;
        std::set<uint32_t> colours;
        for (int y = 0; y < image->Height(); y += 8) {
            for (int x = 0; x < image->Width(); x += 8) colours.insert(image->Pixel(x, y));
        }
        EXPECT_GT(colours.size(), 50u) << name;
    }
}

}  // namespace
}  // namespace game
