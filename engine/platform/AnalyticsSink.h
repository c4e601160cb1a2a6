#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The analytics SDK: a local sink, nothing leaves the device. Events sent
// before Start are held in memory; Start writes them, and every later event
// goes straight out, one JSON object a line: {"event": NAME, "params": {...}}.
// Events still held when the sink goes are dropped. A file sink appends to
// analytics.jsonl in its data directory; the recording twin keeps the lines
// in memory for tests. Main thread only.
class AnalyticsSink {
public:
    using Params = std::map<std::string, std::string>;
    struct Event {
        std::string Name;
        Params Parameters;
    };

    // Writes to DIR/analytics.jsonl once started.
    explicit AnalyticsSink(std::filesystem::path dataDirectory);
    // The recording twin: written events stay in memory (Written()).
    static AnalyticsSink Recording();
    ~AnalyticsSink();
    AnalyticsSink(AnalyticsSink&&) = default;
    AnalyticsSink& operator=(AnalyticsSink&&) = default;

    // Lets events out, the held ones first. Starting twice does nothing.
    void Start();
    bool IsStarted() const { return _started; }

    void Send(std::string_view name, const Params& params);

    const std::vector<Event>& Held() const { return _held; }
    // Every line written since start (the recording twin only).
    const std::vector<std::string>& Written() const { return _written; }
    const std::filesystem::path& FilePath() const { return _file; }

    // The line an event is written as, without the line break.
    static std::string FormatLine(const Event& event);

private:
    AnalyticsSink() = default;
    void Write(const Event& event);

    std::filesystem::path _file;  // empty for the recording twin
    std::ofstream _out;
    bool _recording = false;
    bool _started = false;
    bool _failed = false;
    std::vector<Event> _held;
    std::vector<std::string> _written;
};

}  // namespace engine
