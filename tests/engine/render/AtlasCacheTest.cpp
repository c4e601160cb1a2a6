/*
 * Checks the on-disk store of baked font atlases, first by itself and then through Font.
 * AtlasCache files bytes under a key together with their width and height, and a file that does
 * not fit reads as std::nullopt. The Font tests compare atlas bytes between fonts made from the
 * same font data, with and without a cache folder, so a cache may never change what is drawn.
 */
#include "engine/render/AtlasCache.h"
#include "engine/render/Font.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace engine {
namespace {

// Neighbouring bytes differ (3, 10, 17, ...) and the values repeat only after 256 bytes, so
// shifted or misplaced data does not compare equal.
std::vector<uint8_t> Pattern(size_t n) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 + 3);
    return v;
}

std::vector<uint8_t> FontBytes() {
    std::ifstream file(Font::DefaultPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(AtlasCacheTest, WhatIsWrittenReadsBackUnderItsKeyAndSize) {
    testing_support::TempDir dir;
    // The folder does not exist yet; Write has to create it.
    const AtlasCache cache(dir.path() / "made-on-write");
    ASSERT_TRUE(cache.Write(42, 8, 4, Pattern(32)));
    EXPECT_EQ(cache.Read(42, 8, 4), Pattern(32));
    EXPECT_EQ(cache.Read(43, 8, 4), std::nullopt);
    // 4 x 8 holds the same 32 bytes as 8 x 4, so the byte count alone cannot tell them apart: the
    // stored dimensions must match too.
    EXPECT_EQ(cache.Read(42, 4, 8), std::nullopt);
    // One byte short of 8 * 4 = 32, so Write refuses it.
    EXPECT_FALSE(cache.Write(42, 8, 4, Pattern(31)));
}

TEST(AtlasCacheTest, DamagedFilesReadAsAbsent) {
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
    };
    const Case cases[] = {
        {"cut short", [](std::string& s) { s.resize(s.size() - 1); }},
        {"bytes after the end", [](std::string& s) { s += "x"; }},
        {"wrong magic", [](std::string& s) { s[0] = 'X'; }},
        {"empty", [](std::string& s) { s.clear(); }},
    };
    for (const Case& c : cases) {
        testing_support::TempDir dir;
        const AtlasCache cache(dir.path());
        ASSERT_TRUE(cache.Write(7, 4, 4, Pattern(16)));
        std::string bytes;
        {
            // The inner scope closes the reader before the same file is opened again for
            // truncation.
            std::ifstream in(cache.FileOf(7), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        c.damage(bytes);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Read opens it.
        std::ofstream(cache.FileOf(7), std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(cache.Read(7, 4, 4), std::nullopt) << c.name;
    }
}

TEST(AtlasCacheTest, AFontReadFromTheCacheHasTheAtlasItWouldBake) {
    testing_support::TempDir dir;
    // This font gets no cache folder, so its atlas is the reference for the other two.
    std::shared_ptr<Font> baked = Font::FromMemory(FontBytes());
    ASSERT_NE(baked, nullptr);
    std::shared_ptr<Font> first = Font::FromMemory(FontBytes());
    first->CacheAtlasIn(dir.path());
    first->Atlas();
    std::shared_ptr<Font> cached = Font::FromMemory(FontBytes());
    cached->CacheAtlasIn(dir.path());
    EXPECT_EQ(cached->Atlas().Alpha(), baked->Atlas().Alpha());
    EXPECT_EQ(first->Atlas().Alpha(), baked->Atlas().Alpha());
}

TEST(AtlasCacheTest, AFontWhoseCacheIsDamagedBakesAgainAndMendsIt) {
    testing_support::TempDir dir;
    std::shared_ptr<Font> first = Font::FromMemory(FontBytes());
    first->CacheAtlasIn(dir.path());
    first->Atlas();
    // Overwrites whatever the first font stored, without needing to know its key or file name.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << "junk";
    std::shared_ptr<Font> again = Font::FromMemory(FontBytes());
    again->CacheAtlasIn(dir.path());
    EXPECT_EQ(again->Atlas().Alpha(), first->Atlas().Alpha());
    std::shared_ptr<Font> mended = Font::FromMemory(FontBytes());
    mended->CacheAtlasIn(dir.path());
    EXPECT_EQ(mended->Atlas().Alpha(), first->Atlas().Alpha());
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    // Still one file: the second bake replaced the damaged one under the same name and left
    // nothing else behind.
    EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace engine
