#include "engine/data/ContentName.h"

#include <algorithm>

namespace engine {
namespace fs = std::filesystem;

namespace {
// Longer than any name the content uses, short enough for every file system.
constexpr size_t kMaxNameLength = 255;

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

bool IsSafeSegment(std::string_view segment) {
    if (segment.empty() || segment == "." || segment == "..") return false;
    return std::all_of(segment.begin(), segment.end(), IsNameChar);
}

// True when `inner` is `outer` or lies below it; both already canonical.
bool IsUnder(const fs::path& inner, const fs::path& outer) {
    auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    // A trailing separator on the root shows up as one empty last element.
    return o == outer.end() || (std::next(o) == outer.end() && o->empty());
}
}  // namespace

bool IsSafeContentName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    size_t start = 0;
    while (true) {
        const size_t slash = name.find('/', start);
        const size_t end = slash == std::string_view::npos ? name.size() : slash;
        if (!IsSafeSegment(name.substr(start, end - start))) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::optional<fs::path> ResolveContentName(const fs::path& root, std::string_view name,
                                           std::string_view extension, std::string& error) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    if (!IsSafeContentName(name)) {
        error = quoted +
                " is not a relative name inside the assets folder (letters, digits, _, - and . "
                "in folders split by /)";
        return std::nullopt;
    }
    fs::path file = root / (std::string(name) + std::string(extension));
    // The name itself cannot climb out, but a symbolic link inside the folder could.
    std::error_code ec;
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    const fs::path realFile = ec ? fs::path() : fs::weakly_canonical(file, ec);
    if (ec || !IsUnder(realFile, realRoot)) {
        error = quoted + " leads outside the assets folder";
        return std::nullopt;
    }
    return file;
}

}  // namespace engine
