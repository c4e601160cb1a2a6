/*
 * Shared helpers for end-to-end tests that run the game as a separate process and look at it only
 * from outside: its exit code, its output and its save. Callers pass a scratch folder, where
 * output and dumps go under fixed names, so each call replaces the previous files and two calls
 * must not share a folder at the same time.
 */
#pragma once

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace e2e {

// An exitCode of -1 means that no normal exit was seen.
struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// A file that cannot be opened reads as an empty string.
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
    // system returns a wait status, not an exit code; the code can be taken out only after a
    // normal exit.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.output = ReadFile(out);
    return r;
}

// Only stdout goes to the file, so messages on stderr cannot spoil the JSON. A failed command
// gives null, unreadable output a discarded value.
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

// The search moves on by one character, so overlapping matches count: "aa" occurs twice in "aaa".
inline size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Starts the game and kills it with SIGKILL after it printed `lines`
// progress lines (each is a game minute); 0 kills it as soon as it talks.
inline void RunAndKill(const std::filesystem::path& data, int lines) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        std::string dir = data.string();
        execl(UPTOWN_BINARY, UPTOWN_BINARY, "--headless", "--autoplay", "--seed", "1", "--seconds",
              "1800", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit leaves without running the test process's own exit
        // handlers in the child.
        _exit(127);
    }
    // While the parent held this end open, read would never report the end of output.
    close(fds[1]);
    std::string seen;
    char buf[4096];
    int progress = 0;
    while (progress < lines || seen.empty()) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<size_t>(n));
        // All text so far is recounted, as a marker may be split between two reads.
        progress = static_cast<int>(Count(seen, "autoplay "));
    }
    kill(pid, SIGKILL);
    close(fds[0]);
    int status = 0;
    // Waiting reaps the child, so it is gone before the caller touches its data.
    waitpid(pid, &status, 0);
}

}  // namespace e2e
