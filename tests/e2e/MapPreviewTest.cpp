/*
 * The preview command is run as a user would run it, once for a good request and then through a
 * table of bad ones. The good run is checked by reading the picture's header straight from its
 * bytes, the bad ones by exit code, by the reason printed and by the absence of any output file.
 */
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

using namespace e2e;
namespace fs = std::filesystem;

namespace {

// At least four bytes must follow `at`. The bytes 00 00 01 B0 give 1 * 256 + 176 = 432. The cast
// matters where char is signed: a byte such as B0 would otherwise turn negative and set all the
// high bits.
uint32_t BigEndian(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

std::string Quoted(const fs::path& p) {
    return "\"" + p.string() + "\"";
}

}  // namespace

TEST(MapPreviewTest, TheCommandDrawsAMapIntoASmallPng) {
    testing_support::TempDir dir;
    const fs::path out = dir.path() / "flats.png";
    RunResult r = RunGame("--render-preview flats --out " + Quoted(out), dir.path());
    // Drawing needs a GL context, so a machine without one skips the test; any other failure still
    // counts.
    if (r.exitCode != 0 && r.output.find("no window") != std::string::npos)
        GTEST_SKIP() << "no GL context here: " << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("preview of Flats written"), std::string::npos) << r.output;
    const std::string png = ReadFile(out);
    // A PNG has its width at byte 16 and its height at byte 20, so the header fields end at byte
    // 24.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(BigEndian(png, 16), 432u);
    EXPECT_EQ(BigEndian(png, 20), 304u);
    EXPECT_LT(png.size(), 100u * 1024u);
    // No partly written file may stay beside the finished picture.
    EXPECT_FALSE(fs::exists(dir.path() / "flats.png.part"));
}

TEST(MapPreviewTest, BadRequestsExitWithTheReasonAndWriteNothing) {
    testing_support::TempDir dir;
    const fs::path locked = dir.path() / "locked";
    fs::create_directories(locked);
    // The owner may list and enter this folder but not write to it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // In the table, code 2 goes with a wrong command line and code 1 with a target that cannot be
    // written.
    struct Case {
        std::string args;
        int exitCode;
        std::string reason;
    } cases[] = {
        {"--render-preview Attic --out " + Quoted(dir.path() / "a.png"), 2,
         "unknown map 'Attic' (the maps are Beggar, Flats and Mansion)"},
        {"--render-preview Flats", 2, "needs --out"},
        {"--render-preview Flats --out \"\"", 2, "needs --out"},
        {"--out " + Quoted(dir.path() / "a.png"), 2, "'--out' needs --render-preview"},
        {"--render-preview Flats --headless --out " + Quoted(dir.path() / "a.png"), 2,
         "draws with GL"},
        {"--render-preview Flats --out " + Quoted(dir.path() / "no" / "such" / "a.png"), 1,
         "No such file or directory"},
        {"--render-preview Flats --out " + Quoted(dir.path()), 1, "is a folder"},
        // Root may write anywhere: the locked folder only locks others out.
        {"--render-preview Flats --out " + Quoted(locked / "a.png"), geteuid() == 0 ? -1 : 1,
         "Permission denied"},
    };
    for (const Case& c : cases) {
        // -1 marks a case that cannot be tested here, which happens when running as root.
        if (c.exitCode < 0) continue;
        RunResult r = RunGame(c.args, dir.path());
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.args << "\n" << r.output;
    }
    // Write access comes back once the runs are over, so anything in the folder could be deleted
    // again.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(dir.path() / "a.png"));
    EXPECT_FALSE(fs::exists(locked / "a.png"));
    EXPECT_TRUE(fs::is_empty(locked));
}
