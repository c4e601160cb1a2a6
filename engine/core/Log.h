#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel : int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// One process-wide log. Lines go to stderr (and to a sink, when set, so tests
// can read them). Messages are built from their parts: Log::Info("loaded ", name).
class Log {
public:
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    static bool ParseLevel(std::string_view text, LogLevel& out);

    // Replaces where lines go; pass nullptr to restore stderr.
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static void SetSink(Sink sink);

    static void Write(LogLevel level, const std::string& message);

    template <class... A>
    static void Debug(const A&... parts) {
        Emit(LogLevel::Debug, parts...);
    }
    template <class... A>
    static void Info(const A&... parts) {
        Emit(LogLevel::Info, parts...);
    }
    template <class... A>
    static void Warning(const A&... parts) {
        Emit(LogLevel::Warning, parts...);
    }
    template <class... A>
    static void Error(const A&... parts) {
        Emit(LogLevel::Error, parts...);
    }

private:
    template <class... A>
    static void Emit(LogLevel level, const A&... parts) {
        if (level < Level()) return;
        std::ostringstream s;
        (s << ... << parts);
        Write(level, s.str());
    }
};

}  // namespace engine
