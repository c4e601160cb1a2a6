/*
 * Checks a curve of keys joined by cubic Hermite segments, first its evaluation and then its
 * reading from JSON. Each key is written as time, value, in tangent, out tangent. Evaluation finds
 * the segment around a time, blends the two values with the slopes facing that segment, and holds
 * the end values outside the keys. Reading either replaces the keys or fails with a message naming
 * the place.
 */
#include "engine/data/Curve.h"

#include "engine/data/JsonRead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Curve;
using engine::JsonRead;

struct Sample {
    float Time;
    float Expected;
};

void ExpectSamples(const Curve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) {
        EXPECT_NEAR(curve.Evaluate(s.Time), s.Expected, 1e-5f) << "at " << s.Time;
    }
}

TEST(CurveTest, EmptyCurveReadsZero) {
    ExpectSamples(Curve(), {{-1, 0}, {0, 0}, {5, 0}});
}

TEST(CurveTest, OneKeyReadsItsValueEverywhere) {
    // The slopes 3 and -3 must have no effect, as there is no segment to shape.
    ExpectSamples(Curve({{2, 0.7f, 3, -3}}), {{-10, 0.7f}, {2, 0.7f}, {10, 0.7f}});
}

TEST(CurveTest, ClampsToEndValuesOutsideTheKeys) {
    // Steep end slopes make any extrapolation show: following slope 4 back to time -3 would give
    // 0.5 - 12 rather than 0.5.
    const Curve curve({{0, 0.5f, 4, 4}, {1, 1.5f, 4, 4}});
    ExpectSamples(curve, {{-3, 0.5f}, {0, 0.5f}, {1, 1.5f}, {7, 1.5f}});
}

TEST(CurveTest, FlatTangentsEaseInAndOut) {
    // Hermite with zero slopes is smoothstep: 3s^2 - 2s^3.
    const Curve curve({{0, 0, 0, 0}, {2, 1, 0, 0}});
    // Time 0.5 in a segment 2 long is s = 0.25, so 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    ExpectSamples(curve, {{0.5f, 0.15625f}, {1, 0.5f}, {1.5f, 0.84375f}});
}

TEST(CurveTest, SlopesMatchingTheChordGiveAStraightLine) {
    // The chord rises (3 - 1) / 4 = 0.5 per unit of time. Slopes are per unit of time, so they
    // have to be scaled by the segment length of 4 to give a line.
    const Curve curve({{0, 1, 0.5f, 0.5f}, {4, 3, 0.5f, 0.5f}});
    ExpectSamples(curve, {{1, 1.5f}, {2, 2}, {3, 2.5f}});
}

TEST(CurveTest, UsesOutTangentOfLeftKeyAndInTangentOfRightKey) {
    // h10(0.5) = 0.125, h11(0.5) = -0.125: 0.5 + 0.125 * out - 0.125 * in.
    const Curve curve({{0, 0, 99, 2}, {1, 1, 1, 99}});
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f + 0.125f * 2 - 0.125f * 1, 1e-5f);
}

TEST(CurveTest, PicksTheSegmentHoldingTheTime) {
    // Time 2.5 is halfway through the last segment, from 5 to 9 with matching slope 4, which gives
    // 7. Times 1 and 3 fall exactly on keys.
    const Curve curve({{0, 0, 1, 1}, {1, 1, 1, 1}, {2, 5, 4, 4}, {3, 9, 4, 4}});
    ExpectSamples(curve, {{0.5f, 0.5f}, {1, 1}, {2.5f, 7}, {3, 9}});
}

TEST(CurveTest, SortsKeysGivenOutOfOrder) {
    const Curve curve({{1, 1, 1, 1}, {0, 0, 1, 1}});
    ASSERT_EQ(curve.Keys().front().Time, 0);
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.25f, 1e-5f);
}

TEST(CurveTest, NotANumberReadsTheFirstValue) {
    const Curve curve({{0, 0.25f, 0, 0}, {1, 1, 0, 0}});
    // Every ordered comparison with NaN is false, so range checks cannot place it and the result
    // has to be settled on purpose.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.25f);
}

TEST(CurveTest, ReadsKeysInEveryWrittenForm) {
    // Two-number arrays and objects may leave out tangents, which then read as 0.
    const auto document = nlohmann::json::parse(R"({"Keys": [
        [0, 0, 1, 1],
        [1, 1],
        {"Time": 2, "Value": 3, "In": 0.5}
    ]})");
    JsonRead at(document, "curve.json");
    Curve curve;
    ASSERT_TRUE(curve.Read(at)) << at.Error();
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].OutTangent, 1);
    EXPECT_EQ(curve.Keys()[1].Value, 1);
    EXPECT_EQ(curve.Keys()[1].InTangent, 0);
    EXPECT_EQ(curve.Keys()[2].InTangent, 0.5f);
    EXPECT_EQ(curve.Keys()[2].OutTangent, 0);
}

TEST(CurveTest, ReadErrorsNameTheKeyAndKeepTheCurve) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    const Case cases[] = {
        {R"({"Keys": [[0, 1], [1, 2, 3]]})",
         "curve.json: Keys[1]: expected [time, value] or [time, value, inTangent, outTangent]"},
        {R"({"Keys": [[0, "one"]]})", "curve.json: Keys[0][1]: expected a number, found a string"},
        {R"({"Keys": [{"Time": true}]})",
         "curve.json: Keys[0].Time: expected a number, found a boolean"},
        {R"({"Keys": 3})", "curve.json: Keys: expected an array, found an integer"},
        {R"([[0, 1]])",
         "curve.json: expected a curve: {\"Keys\": [[time, value, inTangent, outTangent], ...]}"},
    };
    for (const Case& c : cases) {
        const auto document = nlohmann::json::parse(c.Text);
        JsonRead at(document, "curve.json");
        // Starts with one key so that a failed read which cleared or added to the curve would
        // change the count.
        Curve curve({{0, 0.5f, 0, 0}});
        EXPECT_FALSE(curve.Read(at)) << c.Text;
        EXPECT_EQ(at.Error(), c.Error);
        EXPECT_EQ(curve.Keys().size(), 1u) << c.Text;
    }
}

}  // namespace
