/*
 * Checks the two steps between a content name and a file path. IsSafeContentName judges the text
 * alone, while ResolveContentName also follows links on disk and yields either a path under the
 * root or an error message. Links are therefore built in a temporary folder, one leading out of
 * the root and one staying inside.
 */
#include "engine/data/ContentName.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace engine;
namespace fs = std::filesystem;

TEST(ContentNameTest, OnlyRelativeNamesOfPlainSegmentsAreSafe) {
    // Dots are fine inside a segment, as in "x..y" or "v1.2"; a segment that is nothing but "." or
    // ".." is refused below.
    for (const char* name : {"Thing", "Street/Window", "UI/UIFacilityUpgradeButton",
                             "Textures/Previews/Flats.png", "a-b_c.d/v1.2", "x..y"}) {
        EXPECT_TRUE(IsSafeContentName(name)) << name;
    }
    // The length is given because a plain C string would end at the zero byte and leave just
    // "Street". 6 + 1 + 6 = 13.
    const std::string nul("Street\0Window", 13);
    // Covers empty segments, backslashes, drive and scheme colons, spaces, non-ASCII bytes and
    // excess length. The sharp-s literal is split because the following "e" would otherwise be
    // read as part of the hex escape.
    for (const std::string& name : {std::string(),
                                    std::string(".."),
                                    std::string("."),
                                    std::string("../Secrets"),
                                    std::string("Street/../../Secrets"),
                                    std::string("./Street"),
                                    std::string("Street/."),
                                    std::string("Street//Window"),
                                    std::string("Street/"),
                                    std::string("/etc/passwd"),
                                    std::string("..\\Secrets"),
                                    std::string("Street\\Window"),
                                    std::string("C:/Secrets"),
                                    std::string("C:Secrets"),
                                    std::string("file://Secrets"),
                                    std::string("~/Secrets"),
                                    std::string("name with space"),
                                    std::string("Stra\xc3\x9f"
                                                "e"),
                                    nul,
                                    std::string(256, 'a')}) {
        EXPECT_FALSE(IsSafeContentName(name)) << name;
    }
}

TEST(ContentNameTest, ResolvingStaysUnderTheRootThroughLinks) {
    testing_support::TempDir dir;
    const fs::path root = dir.path() / "assets" / "Templates";
    dir.Write("assets/Templates/Street/Window.json", "{}");
    dir.Write("Outside/Secret.json", "{}");
    fs::create_directory_symlink(dir.path() / "Outside", root / "Out");
    fs::create_directory_symlink(root / "Street", root / "Alias");
    struct Case {
        std::string name;
        bool resolves;
        // Compared for refused names alone. The absolute path changes with the temporary folder,
        // so that case looks for just the fixed end of the message.
        const char* error;
    } cases[] = {
        {"Street/Window", true, ""},
        {"Alias/Window", true, ""},
        {"Street/Missing", true, ""},
        {"Out/Secret", false, "\"Out/Secret\" leads outside the assets folder"},
        {"../../Outside/Secret", false, "\"../../Outside/Secret\" is not a relative name"},
        {(dir.path() / "Outside" / "Secret").string(), false, "is not a relative name"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The file need not exist: "Street/Missing" still resolves, leaving a missing file for the
        // caller to notice.
        const auto file = ResolveContentName(root, c.name, ".json", error);
        EXPECT_EQ(file.has_value(), c.resolves) << c.name;
        if (file) {
            // The path is the root plus the name as written, so "Alias/Window" keeps Alias and is
            // not rewritten to the link's target.
            EXPECT_EQ(*file, root / (c.name + ".json"));
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}
