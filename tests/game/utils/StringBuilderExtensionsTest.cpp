/*
 * Checks that exTab appends one tab per offset, nothing for zero or less, and returns the very
 * string it was given, compared by address.
 */
#include "game/utils/StringBuilderExtensions.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

TEST(StringBuilderTab, AppendsOneTabPerOffset) {
    const std::pair<int, const char*> cases[] = {{0, "x"}, {1, "x\t"}, {3, "x\t\t\t"}, {-2, "x"}};
    for (const auto& [offset, expected] : cases) {
        std::string builder = "x";
        EXPECT_EQ(&exTab(builder, offset), &builder);
        EXPECT_EQ(builder, expected) << "offset " << offset;
    }
}

}  // namespace
}  // namespace game
