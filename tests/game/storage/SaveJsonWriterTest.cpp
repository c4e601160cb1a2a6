/*
 * Checks the text SaveJsonWriter produces for numbers, nested values and escaped strings. Floating
 * values must keep a decimal point or an exponent, so that a reader does not take them for
 * integers, and must have enough digits to read back unchanged. The nlohmann parser serves as an
 * independent reader for the round trips and the nested document.
 */
#include "game/storage/SaveJsonWriter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

using namespace game;

// A whole number gets ".0" unless it is written with an exponent, as in 1e+20. Digits are the
// fewest that identify the float, so 0.1f is "0.1" and not its longer double expansion. Negative
// zero keeps its sign.
TEST(SaveJsonWriterTest, FloatsAlwaysReadAsFloatingValues) {
    const std::vector<std::pair<float, std::string>> cases{{0.0f, "0.0"},
                                                           {1.0f, "1.0"},
                                                           {-2.0f, "-2.0"},
                                                           {0.1f, "0.1"},
                                                           {42.5f, "42.5"},
                                                           {1e20f, "1e+20"},
                                                           {3.4028235e38f, "3.4028235e+38"},
                                                           {1e-7f, "1e-07"},
                                                           {-0.0f, "-0.0"},
                                                           {16777216.0f, "16777216.0"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(SaveJsonWriter::FormatFloat(value), text) << value;
}

// The same rules at double precision, down to 5e-324, the smallest positive double. The last case
// shows that twelve digits are still written out without an exponent.
TEST(SaveJsonWriterTest, DoublesAlwaysReadAsFloatingValues) {
    const std::vector<std::pair<double, std::string>> cases{{0.0, "0.0"},
                                                            {100.0, "100.0"},
                                                            {99.5, "99.5"},
                                                            {0.1, "0.1"},
                                                            {1e21, "1e+21"},
                                                            {5e-324, "5e-324"},
                                                            {123456789012.0, "123456789012.0"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(SaveJsonWriter::FormatDouble(value), text) << value;
}

TEST(SaveJsonWriterTest, EveryFormattedValueReadsBackExactly) {
    for (float f : {0.1f, 1.0f / 3.0f, 1e-30f, 7.0f, 123.456f}) {
        // The parser yields a double, so the value is narrowed to float before the comparison.
        // Without the cast, 0.1f would be compared with the double 0.1 and differ.
        EXPECT_EQ(
            static_cast<float>(nlohmann::json::parse(SaveJsonWriter::FormatFloat(f)).get<double>()),
            f);
    }
    for (double d : {0.1, 1.0 / 3.0, 1e300, 2.0 / 7.0}) {
        EXPECT_EQ(nlohmann::json::parse(SaveJsonWriter::FormatDouble(d)).get<double>(), d);
    }
}

// JSON has no notation for these values, so NaN becomes zero and an infinity becomes the largest
// finite number of its type with the same sign. A single bad value thus cannot make the whole
// record unreadable.
TEST(SaveJsonWriterTest, NonFiniteValuesStayReadable) {
    EXPECT_EQ(SaveJsonWriter::FormatFloat(std::numeric_limits<float>::quiet_NaN()), "0.0");
    EXPECT_EQ(SaveJsonWriter::FormatFloat(std::numeric_limits<float>::infinity()), "3.4028235e+38");
    EXPECT_EQ(SaveJsonWriter::FormatFloat(-std::numeric_limits<float>::infinity()),
              "-3.4028235e+38");
    EXPECT_EQ(SaveJsonWriter::FormatDouble(std::numeric_limits<double>::infinity()),
              "1.7976931348623157e+308");
}

// The writer places commas itself: after a member, after an array element and after a closed
// object, but not after a key or an opening bracket. An object inside the array and an empty array
// test that this state is restored when a level closes.
TEST(SaveJsonWriterTest, NestedValuesAreSeparatedAndTextsEscaped) {
    SaveJsonWriter w;
    w.BeginObject();
    w.IntMember("A", -5);
    w.Key("List");
    w.BeginArray();
    w.Int(1);
    w.BeginObject();
    w.BoolMember("On", true);
    w.EndObject();
    w.BeginArray();
    w.EndArray();
    w.EndArray();
    w.Key("Text");
    w.String("a\"b\\c\n\x01");
    // An integer argument still comes out as 2.0, because the member is written as a double.
    w.DoubleMember("D", 2);
    w.EndObject();
    EXPECT_EQ(w.Text(), R"({"A":-5,"List":[1,{"On":true},[]],"Text":"a\"b\\c\n\u0001","D":2.0})");
    // With exceptions switched off, the parser reports bad text as a discarded value, so this
    // proves that the text is valid JSON.
    EXPECT_FALSE(nlohmann::json::parse(w.Text(), nullptr, false).is_discarded());
}
