/*
 * Checks the clock texts and the short two-unit texts made from a span of time. The argument type
 * picks the clock: float seconds run on in total hours, double seconds get a day field, and a
 * Duration shows hours and minutes within the day. The later tests cover rounding, NaN and spans
 * too long to represent.
 */
#include "game/utils/TextFormatterExtensions.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr double HOUR = 3600;
constexpr double DAY = 86400;

struct FloatClockCase {
    float Seconds;
    const char* Expected;
};

class FloatClockFormat : public testing::TestWithParam<FloatClockCase> {};

TEST_P(FloatClockFormat, ShowsTotalHoursPastADay) {
    // Seconds is a float here, which selects the overload; a double of the same value would be
    // written differently.
    EXPECT_EQ(exToHumanTimeFormat(GetParam().Seconds), GetParam().Expected);
}

// Seconds are rounded to the millisecond, then cut to whole ones: 59.9996 becomes 60.000 and shows
// "01:00", while 59.4 stays "00:59". The sign is not shown, so -65 reads as 65.
INSTANTIATE_TEST_SUITE_P(
    Seconds, FloatClockFormat,
    testing::Values(FloatClockCase{0.0f, "00:00"}, FloatClockCase{0.4f, "00:00"},
                    FloatClockCase{59.4f, "00:59"}, FloatClockCase{59.9996f, "01:00"},
                    FloatClockCase{65.0f, "01:05"}, FloatClockCase{3599.0f, "59:59"},
                    FloatClockCase{3600.0f, "01:00:00"},
                    FloatClockCase{float(2 * HOUR + 15 * 60 + 9), "02:15:09"},
                    FloatClockCase{float(DAY), "24:00:00"},
                    FloatClockCase{float(26 * HOUR + 3 * 60 + 4), "26:03:04"},
                    FloatClockCase{float(100 * HOUR), "100:00:00"},
                    FloatClockCase{-65.0f, "01:05"}),
    [](const auto& info) { return testing_support::NumberName(info.param.Seconds); });

struct DoubleClockCase {
    double Seconds;
    const char* Expected;
};

class DoubleClockFormat : public testing::TestWithParam<DoubleClockCase> {};

TEST_P(DoubleClockFormat, ShowsADayField) {
    EXPECT_EQ(exToHumanTimeFormat(GetParam().Seconds), GetParam().Expected);
}

// Leading fields that are zero are left out, down to the seconds alone: 4 gives "04" and 184 gives
// "03:04". The day field has at least two digits and grows when needed.
INSTANTIATE_TEST_SUITE_P(Seconds, DoubleClockFormat,
                         testing::Values(DoubleClockCase{4, "04"}, DoubleClockCase{184, "03:04"},
                                         DoubleClockCase{2 * HOUR + 184, "02:03:04"},
                                         DoubleClockCase{DAY + 2 * HOUR + 184, "01 02:03:04"},
                                         DoubleClockCase{100 * DAY, "100 00:00:00"},
                                         DoubleClockCase{59.9996, "01:00"}),
                         [](const auto& info) {
                             return testing_support::NumberName(info.param.Seconds);
                         });

struct ShortCase {
    Duration Span;
    const char* Expected;
};

class ShortTimeFormat : public testing::TestWithParam<ShortCase> {};

TEST_P(ShortTimeFormat, WritesTwoUnits) {
    EXPECT_EQ(exToShortTimeFormat(GetParam().Span), GetParam().Expected);
}

// The largest unit present and the next one below are written, so 3 days and 59 minutes is "3D
// 0H". A Duration is cut, not rounded: 3.999 seconds shows 3.
INSTANTIATE_TEST_SUITE_P(Spans, ShortTimeFormat,
                         testing::Values(ShortCase{29h, "1D 5H"}, ShortCase{2h + 15min, "2H 15M"},
                                         ShortCase{5min + 3s, "5M 3S"}, ShortCase{0s, "0M 0S"},
                                         ShortCase{Duration(3.999), "0M 3S"},
                                         ShortCase{3 * 24h + 59min, "3D 0H"}),
                         [](const auto& info) {
                             return testing_support::NameText(info.param.Expected);
                         });

TEST(ClockFormats, DurationClockShowsHoursAndMinutesWithoutDays) {
    EXPECT_EQ(exToHumanTimeFormat(Duration(1h + 5min)), "01:05");
    // 25 hours, 5 minutes and 59 seconds lose the whole day and the seconds, which leaves "01:05".
    EXPECT_EQ(exToHumanTimeFormat(Duration(24h + 1h + 5min + 59s)), "01:05");
}

TEST(ClockFormats, ShortFormatOfSecondsRoundsToTheMillisecond) {
    EXPECT_EQ(exToShortTimeFormat(303.0f), "5M 3S");
    // Unlike a Duration, float seconds are rounded first, so 59.9996 carries into the minute.
    EXPECT_EQ(exToShortTimeFormat(59.9996f), "1M 0S");
}

TEST(ClockFormats, NaNReadsAsZero) {
    // Each form falls back to its own text for zero, so the number of fields differs.
    EXPECT_EQ(exToHumanTimeFormat(std::numeric_limits<float>::quiet_NaN()), "00:00");
    EXPECT_EQ(exToHumanTimeFormat(std::numeric_limits<double>::quiet_NaN()), "00");
    EXPECT_EQ(exToShortTimeFormat(std::numeric_limits<float>::quiet_NaN()), "0M 0S");
    EXPECT_EQ(exToHumanTimeFormat(Duration(std::numeric_limits<double>::quiet_NaN())), "00:00");
}

TEST(ClockFormats, UnrepresentableSpansClampToTheLongest) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // The same limit appears in each form: 10675199 days and 2 hours are 10675199 x 24 + 2 =
    // 256204778 hours.
    EXPECT_EQ(exToHumanTimeFormat(inf), "256204778:48:05");
    EXPECT_EQ(exToHumanTimeFormat(1e30f), "256204778:48:05");
    EXPECT_EQ(exToHumanTimeFormat(std::numeric_limits<double>::max()), "10675199 02:48:05");
    EXPECT_EQ(exToShortTimeFormat(inf), "10675199D 2H");
    EXPECT_EQ(exToHumanTimeFormat(Duration(1e300)), "02:48");
    // The longest negative span never passes the day or hour tests.
    EXPECT_EQ(exToHumanTimeFormat(-inf), "48:05");
}

}  // namespace
}  // namespace game
