// Event lines posted to a collector in batches: what is posted, what is kept when a post fails,
// and which addresses are used at all.
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/io/json_text.h"
#include "tests/services/analytics/analytics_test_support.h"
#include "tests/support/log_capture.h"

namespace services::testing {
namespace {

using Json = nlohmann::json;

// A collector that answers each post with the next status of a script (then 200), and keeps
// the bodies it received.
class Collector {
  public:
    // The handler runs on the server's thread while the test reads from its own, so the recorded
    // posts are guarded by m_mutex. Since m_server is declared last it is also built last, and the
    // members the handler uses exist before a request can arrive.
    explicit Collector(std::vector<int> statuses = {}, std::string answer = "{}")
        : m_statuses(std::move(statuses)),
          m_answer(std::move(answer)),
          m_server(LocalHttpServer::Connection::Close, [this](httplib::Server& server) {
              server.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
                  const std::lock_guard lock(m_mutex);
                  // Recorded before the status is chosen, so refused posts show up in Bodies()
                  // too.
                  m_bodies.push_back(req.body);
                  m_types.push_back(req.get_header_value("Content-Type"));
                  // With the script {503, 500} the first post gets 503, the second 500, and later
                  // ones 200, as m_next stops at the end of the list.
                  res.status = m_next < m_statuses.size() ? m_statuses[m_next++] : 200;
                  res.set_content(m_answer, "application/octet-stream");
              });
          }) {}

    std::string Url() const { return m_server.Url("/collect"); }
    void Stop() { m_server.Stop(); }
    std::vector<std::string> Bodies() const {
        const std::lock_guard lock(m_mutex);
        return m_bodies;
    }
    std::vector<std::string> Types() const {
        const std::lock_guard lock(m_mutex);
        return m_types;
    }

  private:
    std::vector<int> m_statuses;
    std::string m_answer;
    mutable std::mutex m_mutex;
    std::size_t m_next = 0;
    std::vector<std::string> m_bodies;
    std::vector<std::string> m_types;
    LocalHttpServer m_server;  // last: stopped before the rest goes
};

class CollectorTest : public AnalyticsTest {
  protected:
    // Configure replaces the settings as a whole, so whatever is not set here takes the
    // AnalyticsSettings default.
    static void UseCollector(std::string url, int batchSize = 2, int maxBuffered = 100) {
        AnalyticsSettings settings;
        settings.dependencyCheckSeconds = 0.0f;
        settings.fetchTimeoutMs = 2000;
        settings.collectorUrl = std::move(url);
        settings.collectorBatchSize = batchSize;
        settings.collectorFlushSeconds = 0.0f;  // partial batches and retries go at once
        settings.collectorMaxBuffered = maxBuffered;
        Service().Configure(settings);
    }
    // Logs a half-open range: Log(0, 3) sends e0, e1 and e2, and Log(3, 3) would send nothing.
    static void Log(int from, int to) {
        for (int i = from; i < to; ++i) Service().LogEvent("e" + std::to_string(i));
    }
    // The event names in a posted body, which must be a JSON array of event lines.
    static std::vector<std::string> Names(const std::string& body) {
        std::vector<std::string> names;
        Json batch;
        engine::ParseJsonText(body, batch);
        EXPECT_TRUE(batch.is_array()) << body;
        // EXPECT_TRUE only records the failure and carries on, so a body that is no array has to
        // leave here before the loop reads members from it.
        if (!batch.is_array()) return names;
        for (const Json& line : batch) names.push_back(line.value("event", std::string()));
        return names;
    }

    // Constructed with the fixture, so it already listens when a test calls Configure and catches
    // the warnings given there.
    LogCapture log;
};

TEST_F(CollectorTest, lines_are_posted_in_batches_in_order) {
    Collector collector;
    UseCollector(collector.Url());
    Log(0, 3);
    // Waits for the backlog, not for the bodies: a body is recorded before its answer is sent,
    // whereas lines leave the backlog only once their post has succeeded.
    PollUntil([&] { return Service().CollectorBacklog() == 0; });
    const std::vector<std::string> bodies = collector.Bodies();
    // Three lines with a batch size of 2 make one full batch and one partial batch.
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(Names(bodies[0]), (std::vector<std::string>{"e0", "e1"}));
    EXPECT_EQ(Names(bodies[1]), (std::vector<std::string>{"e2"}));
    EXPECT_EQ(collector.Types()[0], "application/json");
    // The local file has them too.
    std::ifstream in(dataDir / "analytics.jsonl");
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    EXPECT_EQ(lines, 3);
}

TEST_F(CollectorTest, a_failed_batch_is_kept_and_posted_again_ahead_of_newer_lines) {
    // A refusal, then an answer that is no HTTP success at all but has a garbage body.
    Collector collector({503, 500}, std::string("\x00\xff<html>", 8));
    // The answer text is built with an explicit length because it starts with a zero byte; without
    // the length the string would end there and be empty.
    UseCollector(collector.Url());
    Log(0, 2);
    // e2 is logged only after the first post has arrived, so it has to queue behind a batch that
    // is already on its way.
    PollUntil([&] { return collector.Bodies().size() >= 1; });
    Log(2, 3);
    PollUntil([&] { return Service().CollectorBacklog() == 0; });
    const std::vector<std::string> bodies = collector.Bodies();
    // Posts one and two carry e0 and e1 and meet 503 and 500, the third carries them again and
    // gets 200, and only then does e2 go out as the fourth.
    ASSERT_EQ(bodies.size(), 4u);
    EXPECT_EQ(Names(bodies[0]), (std::vector<std::string>{"e0", "e1"}));
    EXPECT_EQ(Names(bodies[1]), (std::vector<std::string>{"e0", "e1"}));
    EXPECT_EQ(Names(bodies[2]), (std::vector<std::string>{"e0", "e1"}));
    EXPECT_EQ(Names(bodies[3]), (std::vector<std::string>{"e2"}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "HTTP 503"));
}

TEST_F(CollectorTest, a_success_with_a_garbage_body_counts_as_delivered) {
    Collector collector({}, std::string("\x00\x01 not json \xfe", 14));
    UseCollector(collector.Url());
    Log(0, 2);
    PollUntil([&] { return Service().CollectorBacklog() == 0; });
    EXPECT_EQ(collector.Bodies().size(), 1u);
    // The status alone decides about delivery; a body that is no JSON causes neither a second post
    // nor a warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(CollectorTest, while_the_collector_is_down_a_bounded_backlog_is_kept) {
    Collector collector;
    // The address is taken while the server still runs; after Stop, posts to it fail without any
    // HTTP status.
    const std::string url = collector.Url();
    collector.Stop();
    UseCollector(url, 2, 3);
    Log(0, 2);
    PollUntil([&] { return log.Has(engine::LogLevel::Warning, "collector post failed"); });
    // The failed batch goes on counting towards the backlog, since its two lines are still to be
    // delivered.
    EXPECT_EQ(Service().CollectorBacklog(), 2u);
    Log(2, 6);
    // Two kept lines and four new ones would make six, but the limit passed above is 3. There is
    // no Poll in between, so the limit is applied while logging.
    EXPECT_EQ(Service().CollectorBacklog(), 3u);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "backlog full"));
}

TEST_F(CollectorTest, only_http_addresses_are_used_and_bad_numbers_fall_back) {
    for (const char* url : {"ftp://127.0.0.1/collect", "file:///etc/passwd", "http://",
                            "http://host/a b", "127.0.0.1:80/collect"}) {
        SCOPED_TRACE(url);
        // The capture spans the whole test; clearing it makes each address produce its own
        // warning.
        log.lines.clear();
        UseCollector(url);
        // A refused address is stored as empty, which is the same as having none: the event logged
        // below is not buffered.
        EXPECT_TRUE(Service().Settings().collectorUrl.empty());
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "not an http(s) address"));
        Log(0, 1);
        EXPECT_EQ(Service().CollectorBacklog(), 0u);
    }

    AnalyticsSettings settings;
    settings.collectorBatchSize = 0;
    settings.collectorFlushSeconds = -1.0f;
    settings.collectorMaxBuffered = 1'000'000'000;
    Service().Configure(settings);
    // Compared with a default-constructed object and not with literals, so the test still holds
    // when a default changes.
    const AnalyticsSettings defaults;
    EXPECT_EQ(Service().Settings().collectorBatchSize, defaults.collectorBatchSize);
    EXPECT_FLOAT_EQ(Service().Settings().collectorFlushSeconds, defaults.collectorFlushSeconds);
    EXPECT_EQ(Service().Settings().collectorMaxBuffered, defaults.collectorMaxBuffered);
}

TEST_F(CollectorTest, without_an_address_nothing_is_buffered) {
    // The packed resource ships without one.
    EXPECT_TRUE(Service().Settings().collectorUrl.empty());
    // Events are still logged as usual, but none is queued for posting, so the backlog cannot grow
    // when there is nowhere to send it.
    Log(0, 3);
    Service().Poll();
    EXPECT_EQ(Service().CollectorBacklog(), 0u);
}

}  // namespace
}  // namespace services::testing
