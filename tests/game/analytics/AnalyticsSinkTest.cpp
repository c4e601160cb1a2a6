/*
 * Checks how the analytics sink queues, writes and protects its events, both in recording mode and
 * with a real file in a temporary folder. Events sent before Start are held, and Start releases
 * them in order. The file tests put the sink in an inner scope, so it is destroyed before the file
 * is read or a second sink opens it.
 */
#include "engine/platform/AnalyticsSink.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

using engine::AnalyticsSink;

namespace {

// Gives an empty string if the file cannot be opened, so a missing file and an empty one look the
// same here.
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
        // Holding an event must not even create the file; that waits for Start.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "analytics.jsonl"));
        sink.Start();
        sink.Send("progress", {{"name", "say \"hi\""}});
    }
    {
        // A second sink on the same folder must add to the lines already there rather than replace
        // them.
        AnalyticsSink again(dir.path());
        again.Start();
        again.Send("tutorial", {});
    }
    EXPECT_EQ(ReadAll(dir.path() / "analytics.jsonl"),
              "{\"event\":\"gdpr_request\",\"params\":{\"status\":\"show\"}}\n"
              "{\"event\":\"progress\",\"params\":{\"name\":\"say \\\"hi\\\"\"}}\n"
              "{\"event\":\"tutorial\",\"params\":{}}\n");
}

TEST(AnalyticsSinkTest, FileIsOwnerOnlyInAFolderThatAlreadyExists) {
    testing_support::TempDir dir;
    std::filesystem::path file = dir.path() / "analytics.jsonl";
    // Only the permission bits are kept. A file that cannot be read gives 0, which can never match
    // the expected 0600.
    auto mode = [&] {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 0777 : 0u;
    };
    // With no mask, the mode seen is the one the sink asks for, not one narrowed by the process.
    // The mask is process-wide, so it is restored before the test ends.
    mode_t previous = ::umask(0);
    {
        AnalyticsSink sink(dir.path());
        sink.Start();
        sink.Send("first", {});
    }
    EXPECT_EQ(mode(), 0600u);
    // A queue left world-readable by an earlier version is tightened, and kept.
    ::chmod(file.c_str(), 0644);
    {
        AnalyticsSink sink(dir.path());
        sink.Start();
        sink.Send("second", {});
    }
    ::umask(previous);
    EXPECT_EQ(mode(), 0600u);
    EXPECT_EQ(ReadAll(file),
              "{\"event\":\"first\",\"params\":{}}\n"
              "{\"event\":\"second\",\"params\":{}}\n");
}

TEST(AnalyticsSinkTest, EventsNeverStartedAreDropped) {
    testing_support::TempDir dir;
    {
        AnalyticsSink sink(dir.path());
        // The sink is destroyed without Start, and destruction must not flush what it holds.
        sink.Send("gdpr_request", {{"status", "show"}});
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "analytics.jsonl"));
}

TEST(AnalyticsSinkTest, UnwritableDirectoryDropsEventsWithoutFailing) {
    testing_support::TempDir dir;
    // Two folder levels are absent and the sink must not create them. The second Send checks that
    // it still copes after the first one had nowhere to go.
    AnalyticsSink sink(dir.path() / "missing" / "deeper");
    sink.Start();
    sink.Send("progress", {});
    sink.Send("progress", {});
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}
