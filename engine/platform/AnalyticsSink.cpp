#include "engine/platform/AnalyticsSink.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

namespace engine {

AnalyticsSink::AnalyticsSink(std::filesystem::path dataDirectory)
    : _file(std::move(dataDirectory) / "analytics.jsonl") {}

AnalyticsSink AnalyticsSink::Recording() {
    AnalyticsSink sink;
    sink._recording = true;
    return sink;
}

AnalyticsSink::~AnalyticsSink() {
    if (!_held.empty()) Log::Debug("analytics: ", _held.size(), " events never started, dropped");
}

void AnalyticsSink::Start() {
    if (_started) return;
    _started = true;
    std::vector<Event> held = std::move(_held);
    _held.clear();
    for (const Event& e : held) Write(e);
}

void AnalyticsSink::Send(std::string_view name, const Params& params) {
    Event event{std::string(name), params};
    if (!_started) {
        _held.push_back(std::move(event));
        return;
    }
    Write(event);
}

std::string AnalyticsSink::FormatLine(const Event& event) {
    nlohmann::ordered_json line;
    line["event"] = event.Name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.Parameters) params[key] = value;
    line["params"] = std::move(params);
    // Texts that are not UTF-8 are written with replacement characters, not refused.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsSink::Write(const Event& event) {
    std::string line = FormatLine(event);
    if (_recording) {
        _written.push_back(std::move(line));
        return;
    }
    if (_failed) return;
    if (!_out.is_open()) {
        // The queue is the player's own: created owner-only, and a file left by
        // an earlier version is tightened.
        int fd = ::open(_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::fchmod(fd, 0600);
            ::close(fd);
        }
        _out.open(_file, std::ios::app | std::ios::binary);
        if (!_out) {
            Log::Error("analytics: cannot open ", _file.string(), "; events are dropped");
            _failed = true;
            return;
        }
    }
    // One flushed line per event, so a crash loses at most the line being written.
    _out << line << '\n';
    _out.flush();
    if (!_out) {
        Log::Error("analytics: writing ", _file.string(), " failed; events are dropped");
        _failed = true;
    }
}

}  // namespace engine
