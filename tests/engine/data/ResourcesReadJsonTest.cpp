/*
 * Writes each broken text to a temporary file and checks that Resources::ReadJson returns false
 * with a message holding the file name and the kind of fault. An exception escaping from the
 * parser would fail the test.
 */
#include "engine/data/Resources.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using engine::Resources;

// Content files the reader must refuse with a message naming the file, never
// by throwing out of it.
struct BadFile {
    // Also becomes the test's suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* text;
    // A part of the expected message, not the whole of it.
    const char* says;
};

const BadFile kBadFiles[] = {
    {"Syntax", R"({"objects": [)", "not valid JSON"},
    {"NumberTooLargeForADouble", R"({"objects": [{"name": "A", "scale": 1e99999}]})",
     "number overflow"},
    {"HugeIntegerMantissa", "[44444000800e00009188889004]", "number overflow"},
    {"NotUtf8", "{\"name\": \"\xff\xfe\"}", "not valid JSON"},
};

class ResourcesReadJsonTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(ResourcesReadJsonTest, RefusesWithAMessageNamingTheFile) {
    testing_support::TempDir dir;
    dir.Write("Bad.json", GetParam().text);
    nlohmann::json out;
    std::string error;
    EXPECT_FALSE(Resources::ReadJson(dir.path() / "Bad.json", out, error));
    EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Files, ResourcesReadJsonTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
