#pragma once

#include "support/TempDir.h"

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace e2e {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the game binary with arguments (already quoted where needed).
inline RunResult RunGame(const std::string& args, const std::filesystem::path& scratch) {
    auto out = scratch / "output.txt";
    std::string cmd =
        std::string("\"") + UPTOWN_BINARY + "\" " + args + " > \"" + out.string() + "\" 2>&1";
    int status = std::system(cmd.c_str());
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.output = ReadFile(out);
    return r;
}

inline nlohmann::json DumpSave(const std::filesystem::path& dataDir,
                               const std::filesystem::path& scratch) {
    auto out = scratch / "dump.json";
    std::string cmd = std::string("\"") + UPTOWN_BINARY +
                      "\" --dump-save --log-level error --data-dir \"" + dataDir.string() +
                      "\" > \"" + out.string() + "\"";
    if (std::system(cmd.c_str()) != 0) return nullptr;
    return nlohmann::json::parse(ReadFile(out), nullptr, false);
}

inline std::filesystem::path WriteInput(const std::filesystem::path& dir, const std::string& name,
                                        const std::string& json) {
    auto p = dir / name;
    std::ofstream(p) << json;
    return p;
}

inline size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace e2e
