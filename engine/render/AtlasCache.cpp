/*
 * Keeps one-channel pictures as files, one per key: a fixed header, then width * height bytes.
 * FileOf maps a key to its name in the folder, so Write and Read meet at the same path, and Read
 * accepts a file only if its header and exact length match the request. With an empty folder both
 * give up at once.
 */
#include "engine/render/AtlasCache.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

namespace engine {

namespace {
constexpr std::array<char, 8> kMagic{'U', 'P', 'T', 'A', 'T', 'L', 'S', '1'};

// Written and read as raw memory, 8 + 8 + 4 + 4 = 24 bytes in the machine's own byte order. If the
// layout changes, change kMagic too, so that older files are turned away.
struct Header {
    std::array<char, 8> Magic = kMagic;
    uint64_t Key = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};
}  // namespace

std::filesystem::path AtlasCache::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "uptown";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "uptown";
    return {};
}

uint64_t AtlasCache::Hash(const void* data, size_t size, uint64_t seed) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint64_t h = seed;
    for (size_t i = 0; i < size; ++i) {
        // The multiplication wraps modulo 2^64, which is well defined for unsigned numbers. No
        // bytes return the seed unchanged. Chained calls equal one call over the joined bytes, so
        // the order of the pieces matters but not where they are split.
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

std::filesystem::path AtlasCache::FileOf(uint64_t key) const {
    char name[32];
    // Padded to 16 hex digits: key 255 gives atlas-00000000000000ff.bin, 26 characters, which fits
    // the buffer.
    std::snprintf(name, sizeof(name), "atlas-%016llx.bin", static_cast<unsigned long long>(key));
    return _folder / name;
}

std::optional<std::vector<uint8_t>> AtlasCache::Read(uint64_t key, int32_t width,
                                                     int32_t height) const {
    if (_folder.empty() || width <= 0 || height <= 0) return std::nullopt;
    std::ifstream file(FileOf(key), std::ios::binary);
    if (!file) return std::nullopt;
    Header header;
    if (!file.read(reinterpret_cast<char*>(&header), sizeof(header)) || header.Magic != kMagic ||
        header.Key != key || header.Width != width || header.Height != height) {
        return std::nullopt;
    }
    // Both sides are widened before multiplying, so the product is not limited to 32 bits.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (!file.read(reinterpret_cast<char*>(pixels.data()),
                   static_cast<std::streamsize>(pixels.size())))
        return std::nullopt;
    // Trailing bytes mean the file is not one this wrote.
    if (file.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
    return pixels;
}

bool AtlasCache::Write(uint64_t key, int32_t width, int32_t height,
                       const std::vector<uint8_t>& pixels) const {
    if (_folder.empty() || width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return false;
    }
    std::error_code ec;
    // The result is not checked here: if the folder is unusable, the temporary file fails to open
    // and the flush below reports it.
    std::filesystem::create_directories(_folder, ec);
    const std::filesystem::path target = FileOf(key);
    // Two runs may bake at once; each writes its own temporary file.
    std::filesystem::path temp = target;
    temp += ".tmp" + std::to_string(std::random_device{}());
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        Header header;
        header.Key = key;
        header.Width = width;
        header.Height = height;
        file.write(reinterpret_cast<const char*>(&header), sizeof(header));
        file.write(reinterpret_cast<const char*>(pixels.data()),
                   static_cast<std::streamsize>(pixels.size()));
        // Flushing pushes out buffered bytes, so a full disk shows up now, before the rename. The
        // file is closed before removal because some systems refuse to delete an open one.
        if (!file.flush()) {
            file.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // The block above has closed the stream by now, so the whole file is in place before it takes
    // the final name.
    std::filesystem::rename(temp, target, ec);
    // Saved before the cleanup, which overwrites ec.
    const bool renamed = !ec;
    if (!renamed) std::filesystem::remove(temp, ec);
    return renamed;
}

}  // namespace engine
