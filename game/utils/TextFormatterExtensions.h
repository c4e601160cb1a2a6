#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// A span of time for the clock formats, in seconds. Only whole milliseconds
// count: anything finer is dropped, and so are fractions of a second in the
// texts. NaN reads as zero; spans beyond about 29,000 years are clamped there.
using Duration = std::chrono::duration<double>;

// Entries of the idle suffix table: "", K, M, B, T, then Aa..Az, Ba..Bz,
// Ca..Cz, Da..Dz. Index g stands for 10^(3g); the last one lies past the
// largest finite double, so a finite amount never runs off the table.
inline constexpr int IDLE_SUFFIX_COUNT = 109;
const std::array<std::string, IDLE_SUFFIX_COUNT>& IdleSuffixes();

// The idle money text: whole groups of three digits become a suffix and at
// most `digits` decimals are kept, truncated, never rounded (1999 -> "1.9K").
// Below `skipThousand` groups no decimals are shown at all (999.99 -> "999").
// NaN and infinities read as 0.
std::string exFormatCoinsForUi(double amount, int digits, int skipThousand);

std::string exToIdleFormat(int value, int digits, int skipThousand);
std::string exToIdleFormat(int64_t value, int digits, int skipThousand);
std::string exToIdleFormat(float value, int digits, int skipThousand);
std::string exToIdleFormat(double value, int digits, int skipThousand);

// "2.5K/ SEC": the idle text with one decimal, then the unit.
std::string exFormatCoinsSpeed(float speed);

// The shortest decimal text that reads back as the same number ("." as the
// separator, no grouping, never an exponent), cut to `digits` decimals as by
// the text overload. NaN and infinities read as 0.
std::string exDotFormat(double value, int digits);
std::string exDotFormat(float value, int digits);

// Cuts a decimal text whose separator is "," when it holds one, else ".".
std::string exDotFormat(std::string_view value, int digits);

// Keeps the integer part, the separator and at most `digits` decimals (a
// negative count is taken as 0), then trims trailing zeros and the separator
// itself. A text without the separator, or an empty separator, comes back
// unchanged.
std::string exDotFormat(std::string_view value, std::string_view separator, int digits);

// "hh:mm" of the span's hours (0-23) and minutes; days are not shown.
std::string exToHumanTimeFormat(Duration duration);

// Clock text of seconds rounded to the millisecond: "mm:ss", "hh:mm:ss" from
// an hour on, and total hours past a day ("26:03:04").
std::string exToHumanTimeFormat(float seconds);

// Clock text with a day field: "ss", "mm:ss", "hh:mm:ss" or "dd hh:mm:ss".
std::string exToHumanTimeFormat(double seconds);

// Two units, unpadded: "5M 3S", "2H 15M" or "1D 5H".
std::string exToShortTimeFormat(float seconds);
std::string exToShortTimeFormat(Duration duration);

// A space before every A-Z, then both ends trimmed: "HelloWorld" -> "Hello World".
std::string exSplitCamelCase(std::string_view input);

// A space before every A-Z but the first character ("ABC" -> "A B C").
std::string exAddSpaceBetweenCapitalLetters(std::string_view text);

}  // namespace game
