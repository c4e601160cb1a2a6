/*
 * Filters messages by a process-wide level and hands what passes to the sink if one is set,
 * otherwise to stderr.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
LogLevel g_level = LogLevel::Info;
Log::Sink g_sink;
// Indexed by the LogLevel value, so the order must match the enum; ParseLevel relies on it to turn
// "warning", at index 2, into LogLevel::Warning.
const char* kLevelNames[] = {"debug", "info", "warning", "error", "off"};
}  // namespace

void Log::SetLevel(LogLevel level) {
    g_level = level;
}
LogLevel Log::Level() {
    return g_level;
}

bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    for (int i = 0; i < 5; ++i) {
        if (text == kLevelNames[i]) {
            out = static_cast<LogLevel>(i);
            return true;
        }
    }
    return false;
}

void Log::SetSink(Sink sink) {
    g_sink = std::move(sink);
}

void Log::Write(LogLevel level, const std::string& message) {
    if (level < g_level) return;
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", kLevelNames[static_cast<int>(level)], message.c_str());
}

}  // namespace engine
