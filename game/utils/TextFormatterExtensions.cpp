/*
 * Turns amounts, time spans and identifiers into display text. Amounts are scaled to a
 * power-of-1000 suffix, and exDotFormat then cuts the decimals on the text itself, so nothing is
 * rounded up. Times are first reduced to clamped whole milliseconds, then split into clock parts
 * and joined by one of the layout helpers. The suffix table is built on first use and stays
 * constant afterwards.
 */
#include "game/utils/TextFormatterExtensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>
#include <system_error>

namespace game {
namespace {

// The widest span the clock formats take, about 29,000 years either way; a
// timer label fed an absurd value shows this rather than failing every frame.
constexpr int64_t MAX_SPAN_MS = 922'337'203'685'477;

constexpr int64_t MS_PER_SECOND = 1000;
constexpr int64_t SECONDS_PER_DAY = 86'400;

// Five fixed entries plus 4 * 26 letter pairs fill exactly 109 slots: Aa is index 5, Az 30, Ba 31.
// The loop bounds and IDLE_SUFFIX_COUNT have to change together, or index runs past the table or
// leaves empty suffixes.
std::array<std::string, IDLE_SUFFIX_COUNT> MakeIdleSuffixes() {
    std::array<std::string, IDLE_SUFFIX_COUNT> table{"", "K", "M", "B", "T"};
    int index = 5;
    for (char first = 'A'; first <= 'D'; ++first) {
        for (char second = 'a'; second <= 'z'; ++second) table[index++] = {first, second};
    }
    return table;
}

// Without a precision, to_chars writes the fewest digits that read back as the same Real. The
// template keeps a float a float: 0.1f gives "0.1", while the same value widened to double would
// need many more digits.
template <class Real>
std::string ShortestFixedText(Real value) {
    // Fixed notation of the smallest denormal double needs about 330 characters.
    char buffer[400];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc{}) return "0";
    return std::string(buffer, end);
}

// The limits are tested before the cast because converting an out-of-range double to int64_t is
// undefined. NaN fails both comparisons and needs its own test.
int64_t ClampToSpan(double milliseconds) {
    if (std::isnan(milliseconds)) return 0;
    if (milliseconds >= static_cast<double>(MAX_SPAN_MS)) return MAX_SPAN_MS;
    if (milliseconds <= -static_cast<double>(MAX_SPAN_MS)) return -MAX_SPAN_MS;
    return static_cast<int64_t>(milliseconds);
}

// Seconds to whole milliseconds, halves away from zero.
int64_t RoundedMilliseconds(double seconds) {
    double milliseconds = seconds * 1000.0;
    // The half is added ahead of the truncating cast: 1234.6 ms becomes 1235.1 and then 1235.
    return ClampToSpan(milliseconds + (milliseconds >= 0.0 ? 0.5 : -0.5));
}

// Drops the fraction where the seconds overloads round it: 59.9999 s stays at 59,999 ms here, so
// the short format shows "0M 59S" for a Duration but "1M 0S" for a float.
int64_t TruncatedMilliseconds(Duration duration) {
    return ClampToSpan(duration.count() * 1000.0);
}

// Components truncate toward zero and keep the span's sign, so a negative span
// never passes the "at least one day/hour/minute" tests; the texts show magnitudes.
struct ClockParts {
    int64_t Days;
    int64_t Hours;
    int64_t Minutes;
    int64_t Seconds;
};

// For example, 93,784,000 ms is 93,784 s, which splits into 1 day, 2 hours, 3 minutes and 4
// seconds.
ClockParts SplitMilliseconds(int64_t milliseconds) {
    int64_t total = milliseconds / MS_PER_SECOND;
    return {total / SECONDS_PER_DAY, (total / 3600) % 24, (total / 60) % 60, total % 60};
}

void AppendNumber(std::string& out, int64_t value, size_t minDigits) {
    // The negation cannot overflow, as the values come from spans clamped far inside the int64
    // range.
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

std::string ClockText(std::initializer_list<int64_t> fields) {
    std::string out;
    for (int64_t field : fields) {
        if (!out.empty()) out += ':';
        // Two digits are a minimum, not a limit, so 120 total hours print in full.
        AppendNumber(out, field, 2);
    }
    return out;
}

std::string HumanTimeWithTotalHours(int64_t milliseconds) {
    ClockParts p = SplitMilliseconds(milliseconds);
    if (p.Days >= 1) return ClockText({p.Days * 24 + p.Hours, p.Minutes, p.Seconds});
    if (p.Hours >= 1) return ClockText({p.Hours, p.Minutes, p.Seconds});
    return ClockText({p.Minutes, p.Seconds});
}

std::string HumanTimeWithDays(int64_t milliseconds) {
    ClockParts p = SplitMilliseconds(milliseconds);
    if (p.Days >= 1) {
        std::string out;
        AppendNumber(out, p.Days, 2);
        return out + ' ' + ClockText({p.Hours, p.Minutes, p.Seconds});
    }
    if (p.Hours >= 1) return ClockText({p.Hours, p.Minutes, p.Seconds});
    if (p.Minutes >= 1) return ClockText({p.Minutes, p.Seconds});
    return ClockText({p.Seconds});
}

std::string TwoUnitText(int64_t major, char majorUnit, int64_t minor, char minorUnit) {
    std::string out;
    AppendNumber(out, major, 1);
    out += majorUnit;
    out += ' ';
    AppendNumber(out, minor, 1);
    out += minorUnit;
    return out;
}

std::string ShortTime(int64_t milliseconds) {
    ClockParts p = SplitMilliseconds(milliseconds);
    if (p.Days >= 1) return TwoUnitText(p.Days, 'D', p.Hours, 'H');
    if (p.Hours >= 1) return TwoUnitText(p.Hours, 'H', p.Minutes, 'M');
    // A span under a minute still shows both units, as in "0M 45S".
    return TwoUnitText(p.Minutes, 'M', p.Seconds, 'S');
}

bool IsAsciiUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

}  // namespace

const std::array<std::string, IDLE_SUFFIX_COUNT>& IdleSuffixes() {
    // A function-local static is initialised once, even with concurrent first calls, so the
    // returned reference can be kept.
    static const std::array<std::string, IDLE_SUFFIX_COUNT> table = MakeIdleSuffixes();
    return table;
}

// With two digits and skipThousand 1, 1,234,567 has a log10 of about 6.09, so two groups; it
// scales to 1.234567 and reads "1.23M".
std::string exFormatCoinsForUi(double amount, int digits, int skipThousand) {
    // log10 of a non-finite amount has no whole group count; show it as nothing earned.
    if (!std::isfinite(amount) || amount == 0.0) return "0";
    // Amounts below one are never scaled up: 0.001 would otherwise read as "1".
    int groups = std::max(0, static_cast<int>(std::log10(std::fabs(amount)) / 3.0));
    // With skipThousand 2, 1999 has only one group and shows as "1K".
    if (groups < skipThousand) digits = 0;
    double scaled = amount / std::pow(10.0, 3 * groups);
    int suffix = std::clamp(groups, 0, IDLE_SUFFIX_COUNT - 1);
    return exDotFormat(scaled, digits) + IdleSuffixes()[suffix];
}

std::string exToIdleFormat(int value, int digits, int skipThousand) {
    return exFormatCoinsForUi(static_cast<double>(value), digits, skipThousand);
}

std::string exToIdleFormat(int64_t value, int digits, int skipThousand) {
    return exFormatCoinsForUi(static_cast<double>(value), digits, skipThousand);
}

std::string exToIdleFormat(float value, int digits, int skipThousand) {
    return exFormatCoinsForUi(static_cast<double>(value), digits, skipThousand);
}

std::string exToIdleFormat(double value, int digits, int skipThousand) {
    return exFormatCoinsForUi(value, digits, skipThousand);
}

std::string exFormatCoinsSpeed(float speed) {
    return exToIdleFormat(speed, 1, 1) + "/ SEC";
}

std::string exDotFormat(double value, int digits) {
    if (!std::isfinite(value)) value = 0.0;
    // to_chars writes "." whatever the locale, so the separator is given outright instead of being
    // searched for.
    return exDotFormat(ShortestFixedText(value), ".", digits);
}

std::string exDotFormat(float value, int digits) {
    if (!std::isfinite(value)) value = 0.0f;
    return exDotFormat(ShortestFixedText(value), ".", digits);
}

std::string exDotFormat(std::string_view value, int digits) {
    return exDotFormat(value, value.find(',') != std::string_view::npos ? "," : ".", digits);
}

std::string exDotFormat(std::string_view value, std::string_view separator, int digits) {
    size_t position = separator.empty() ? std::string_view::npos : value.find(separator);
    if (position == std::string_view::npos) return std::string(value);
    // Cutting "12.3456" to two digits finds the separator at 2 and keeps 5 characters, "12.34";
    // min covers texts with fewer decimals.
    size_t keep = std::min(value.size(), position + 1 + static_cast<size_t>(std::max(digits, 0)));
    std::string out(value.substr(0, keep));
    // The separator itself stops the zero trim, so the integer part keeps its zeros.
    while (!out.empty() && out.back() == '0') out.pop_back();
    while (!out.empty() && out.back() == separator.front()) out.pop_back();
    return out;
}

std::string exToHumanTimeFormat(Duration duration) {
    ClockParts p = SplitMilliseconds(TruncatedMilliseconds(duration));
    return ClockText({p.Hours, p.Minutes});
}

std::string exToHumanTimeFormat(float seconds) {
    return HumanTimeWithTotalHours(RoundedMilliseconds(seconds));
}

// The argument type picks the layout: 93,784 s reads "26:03:04" as a float but "01 02:03:04" as a
// double, so changing a caller's type changes its text.
std::string exToHumanTimeFormat(double seconds) {
    return HumanTimeWithDays(RoundedMilliseconds(seconds));
}

std::string exToShortTimeFormat(float seconds) {
    return ShortTime(RoundedMilliseconds(seconds));
}

std::string exToShortTimeFormat(Duration duration) {
    return ShortTime(TruncatedMilliseconds(duration));
}

std::string exSplitCamelCase(std::string_view input) {
    std::string out;
    out.reserve(input.size() * 2);
    for (char c : input) {
        if (IsAsciiUpper(c)) out += ' ';
        out += c;
    }
    constexpr std::string_view whitespace = " \t\n\v\f\r";
    // The trim removes the space put before a leading capital, and also any outer whitespace of
    // the input.
    size_t first = out.find_first_not_of(whitespace);
    if (first == std::string::npos) return {};
    size_t last = out.find_last_not_of(whitespace);
    return out.substr(first, last - first + 1);
}

std::string exAddSpaceBetweenCapitalLetters(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        // Skipping index 0 makes a trim unnecessary, so outer whitespace in the text is kept.
        if (i > 0 && IsAsciiUpper(text[i])) out += ' ';
        out += text[i];
    }
    return out;
}

}  // namespace game
