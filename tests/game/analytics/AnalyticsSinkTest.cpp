#include "engine/platform/AnalyticsSink.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using engine::AnalyticsSink;

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(AnalyticsSinkTest, EventsBeforeStartAreHeldThenWrittenInOrder) {
    AnalyticsSink sink = AnalyticsSink::Recording();
    sink.Send("first", {{"a", "1"}});
    sink.Send("second", {});
    EXPECT_EQ(sink.Held().size(), 2u);
    EXPECT_TRUE(sink.Written().empty());
    sink.Start();
    sink.Send("third", {{"b", "x"}});
    EXPECT_TRUE(sink.Held().empty());
    EXPECT_EQ(sink.Written(),
              (std::vector<std::string>{R"({"event":"first","params":{"a":"1"}})",
                                        R"({"event":"second","params":{}})",
                                        R"({"event":"third","params":{"b":"x"}})"}));
}

TEST(AnalyticsSinkTest, StartedFileSinkAppendsOneLinePerEvent) {
    testing_support::TempDir dir;
    {
        AnalyticsSink sink(dir.path());
        sink.Send("gdpr_request", {{"status", "show"}});
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "analytics.jsonl"));
        sink.Start();
        sink.Send("progress", {{"name", "say \"hi\""}});
    }
    {
        AnalyticsSink again(dir.path());
        again.Start();
        again.Send("tutorial", {});
    }
    EXPECT_EQ(ReadAll(dir.path() / "analytics.jsonl"),
              "{\"event\":\"gdpr_request\",\"params\":{\"status\":\"show\"}}\n"
              "{\"event\":\"progress\",\"params\":{\"name\":\"say \\\"hi\\\"\"}}\n"
              "{\"event\":\"tutorial\",\"params\":{}}\n");
}

TEST(AnalyticsSinkTest, EventsNeverStartedAreDropped) {
    testing_support::TempDir dir;
    {
        AnalyticsSink sink(dir.path());
        sink.Send("gdpr_request", {{"status", "show"}});
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "analytics.jsonl"));
}

TEST(AnalyticsSinkTest, UnwritableDirectoryDropsEventsWithoutFailing) {
    testing_support::TempDir dir;
    AnalyticsSink sink(dir.path() / "missing" / "deeper");
    sink.Start();
    sink.Send("progress", {});
    sink.Send("progress", {});
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}
