/*
 * Gives store tests a scratch directory, a recorder for warnings and whole-file binary reads and
 * writes.
 */
#pragma once

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace store_test {

// A fresh directory for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "uptown-store-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs the string's writable buffer, and the
        // finished name is what gets stored.
        _path = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Collects log lines of warning level and above while alive.
class LogCapture {
public:
    LogCapture() {
        // The sink keeps a pointer to this object, so the destructor has to remove it before
        // _lines is gone.
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Warning) _lines.push_back(line);
        });
    }
    ~LogCapture() { engine::Log::SetSink(nullptr); }
    const std::vector<std::string>& Lines() const { return _lines; }
    std::string All() const {
        std::string all;
        for (const std::string& line : _lines) all += line + "\n";
        return all;
    }

private:
    std::vector<std::string> _lines;
};

// Gives an empty string for a file that can't be opened, the same as for an empty file.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace store_test
