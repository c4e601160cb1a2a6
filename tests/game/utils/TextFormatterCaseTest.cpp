/*
 * Checks two functions that put a space before capital letters, each with its own table of texts.
 * They differ at the ends: exSplitCamelCase trims its result, while the cases for
 * exAddSpaceBetweenCapitalLetters only show that the first letter gets no space.
 */
#include "game/utils/TextFormatterExtensions.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct CaseCase {
    const char* Input;
    const char* Expected;

    // GoogleTest wants a unique name for each case of a suite, so no input may appear twice in one
    // table.
    static std::string Name(const ::testing::TestParamInfo<CaseCase>& info) {
        return testing_support::NameText(info.param.Input);
    }
};

class SplitCamelCase : public testing::TestWithParam<CaseCase> {};

TEST_P(SplitCamelCase, SpacesBeforeCapitalsThenTrims) {
    // In " Padded\t" the blanks at both ends go. In "Idle_Garage" the underscore stays and the
    // space lands after it, giving "Idle_ Garage".
    EXPECT_EQ(exSplitCamelCase(GetParam().Input), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitCamelCase,
                         testing::Values(CaseCase{"HelloWorld", "Hello World"},
                                         CaseCase{"helloWorld", "hello World"},
                                         CaseCase{"ABC", "A B C"}, CaseCase{"", ""},
                                         CaseCase{" Padded\t", "Padded"},
                                         CaseCase{"Idle_Garage", "Idle_ Garage"}),
                         CaseCase::Name);

class AddSpaceBetweenCapitals : public testing::TestWithParam<CaseCase> {};

TEST_P(AddSpaceBetweenCapitals, SpacesBeforeCapitalsButTheFirst) {
    EXPECT_EQ(exAddSpaceBetweenCapitalLetters(GetParam().Input), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, AddSpaceBetweenCapitals,
                         testing::Values(CaseCase{"HelloWorld", "Hello World"},
                                         CaseCase{"ABC", "A B C"},
                                         CaseCase{"lowerUpper", "lower Upper"}, CaseCase{"", ""},
                                         CaseCase{"X", "X"}),
                         CaseCase::Name);

}  // namespace
}  // namespace game
