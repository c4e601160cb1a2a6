#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// One-channel pictures kept on disk between runs (a font's baked distance
// field), each under a key made from everything that shaped it. A missing,
// short or mismatched file reads as absent, so the caller bakes again.
class AtlasCache {
public:
    // $XDG_CACHE_HOME/uptown, else ~/.cache/uptown; empty when neither is known.
    static std::filesystem::path DefaultFolder();
    // FNV-1a over the bytes, chained from `seed`.
    static uint64_t Hash(const void* data, size_t size, uint64_t seed = 14695981039346656037ull);

    explicit AtlasCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // The width * height bytes stored under the key, if the file holds exactly that.
    std::optional<std::vector<uint8_t>> Read(uint64_t key, int32_t width, int32_t height) const;
    // Written whole to a temporary file and then renamed into place, so a
    // reader never sees half a file; false when the folder cannot be written.
    bool Write(uint64_t key, int32_t width, int32_t height,
               const std::vector<uint8_t>& pixels) const;

    std::filesystem::path FileOf(uint64_t key) const;

private:
    std::filesystem::path _folder;
};

}  // namespace engine
