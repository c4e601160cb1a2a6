#pragma once

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

// Pieces of parametrized case names. Test names may hold only letters, digits and
// underscores, and must read the same on every build, so values are spelled out.
namespace testing_support {

// Rewrites a number or short text into name characters: "." as "_", "-" as "minus",
// "," as "comma", a space or any other sign as "_". An empty text is "Empty".
inline std::string NameText(std::string_view text) {
    if (text.empty()) return "Empty";
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            name += c;
        } else if (c == '-') {
            name += "minus";
        } else if (c == ',') {
            name += "comma";
        } else if (c != '+') {
            name += '_';
        }
    }
    return name;
}

// The shortest text that reads back as the value: 12.5 is "12_5", -3 is "minus3",
// 2.5e15 is "2_5e15". Taking the float keeps 59.4f from reading as 59.40000152.
template <typename Number>
std::string NumberName(Number value) {
    char text[64];
    const auto format =
        std::abs(value) < Number(1e15) ? std::chars_format::fixed : std::chars_format::scientific;
    const auto result = std::to_chars(text, text + sizeof text, value, format);
    return NameText(std::string_view(text, static_cast<size_t>(result.ptr - text)));
}

}  // namespace testing_support
