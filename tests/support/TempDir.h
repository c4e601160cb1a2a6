/*
 * Gives a test its own scratch folder: two random numbers set its name apart, Write fills it, and
 * destruction deletes the whole tree.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace testing_support {

// A fresh folder under the system temp dir, removed when the test ends.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        _path = std::filesystem::temp_directory_path() /
                ("uptown-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor, which would terminate the test run.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& path() const { return _path; }
    void Write(const std::string& relative, const std::string& text) const {
        auto file = _path / relative;
        // An ofstream does not make missing folders, so "a/b.txt" needs "a" first.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    std::filesystem::path _path;
};

}  // namespace testing_support
