/*
 * Runs the HTTP client against a server in the same process and against sockets that stay silent,
 * and checks how requests end. The client transfers on a worker thread and hands progress and
 * completion to its callbacks from Poll, so the tests poll in a loop and read captured variables
 * on their own thread without locks. A request is expected to end in a completion with a status,
 * failures included, unless the client is destroyed first. Limits, body sizes and routes are
 * chosen together: changing one can move a case from one failure state to another.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/net/http_client.h"
#include "tests/support/local_http_server.h"

namespace {

using namespace engine;
using namespace std::chrono_literals;

// Short limits keep the failure cases quick; the polling deadline only guards against hangs.
HttpRequestOptions QuickOptions() {
    // The 64 KiB limit lies between the song (48 KiB), which must fit, and the two big bodies (200
    // and 320 KiB), which must not.
    HttpRequestOptions options;
    options.connectTimeout = 300ms;
    options.totalTimeout = 300ms;
    options.maxBodyBytes = 64 * 1024;
    return options;
}

std::string MakeBody(std::size_t size) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + i % 26);
    return body;
}

// A socket that listens but never accepts or answers: the kernel completes the handshake, so
// a client connects and then waits. With a backlog of 0 and one connection parked in it, the
// next handshake is never completed at all.
class SilentListener {
  public:
    // The port is left at 0, so the kernel picks a free one on the loopback address, and
    // getsockname reads it back for Url.
    explicit SilentListener(int backlog) {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(m_fd, backlog);
        socklen_t length = sizeof(address);
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentListener() {
        for (int fd : m_parked) close(fd);
        close(m_fd);
    }
    void FillBacklog() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(m_port));
        // Linux lets one more connection than the backlog wait, so with 0 the first attempt takes
        // the place and the second finds it taken. The sockets are non-blocking because a connect
        // that gets no answer would hang here.
        for (int i = 0; i < 2; ++i) {
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
            m_parked.push_back(fd);
        }
        // Gives the kernel time to finish the first handshake before the client under test tries
        // its own.
        std::this_thread::sleep_for(50ms);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/x"; }

  private:
    int m_fd = -1;
    int m_port = 0;
    std::vector<int> m_parked;
};

// Holds the server, its routes and what the handlers share with the tests. Handlers run on the
// server's threads, so a test reads what they wrote after the reply has come back.
class HttpClientTest : public ::testing::Test {
  protected:
    // Without a port the URLs lead nowhere; a fatal assertion here skips the test body.
    void SetUp() override { ASSERT_GT(port, 0); }

    void TearDown() override {
        // Set before the server stops, so that a /slow reply still trickling ends at its next call
        // instead of going on during the stop.
        stopSlow = true;
        server.Stop();
    }

    void AddRoutes(httplib::Server& routes) {
        routes.Get("/song.ogg", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(songBody, "application/octet-stream");
        });
        routes.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // Sent with its length of 204,800 bytes, so the client can refuse it from the headers
            // alone.
            res.set_content(MakeBody(200 * 1024), "application/octet-stream");
        });
        // No length announced: only counting the bytes as they arrive can stop it.
        routes.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [sent = 0](size_t, httplib::DataSink& sink) mutable {
                                                 // Twenty chunks make 320 KiB; the fifth takes the
                                                 // sum to 80 KiB, past the 64 KiB limit. The counter
                                                 // lives in the lambda, so each request starts from
                                                 // 0.
                                                 const std::string chunk = MakeBody(16 * 1024);
                                                 if (!sink.write(chunk.data(), chunk.size()))
                                                     return false;
                                                 if (++sent == 20) sink.done();
                                                 return true;
                                             });
        });
        // Sends a little, then trickles until the client goes away or the test ends.
        routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [this](size_t, httplib::DataSink& sink) {
                                                 if (stopSlow) return false;
                                                 const std::string chunk = MakeBody(1024);
                                                 if (!sink.write(chunk.data(), chunk.size()))
                                                     return false;
                                                 std::this_thread::sleep_for(20ms);
                                                 return true;
                                             });
        });
        // Announces more than it sends, then hangs up: the body is cut short.
        routes.Get("/short", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(4096, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The first call sends 100 of the 4096 bytes; the next
                                         // comes with offset 100, and returning false ends the
                                         // reply there.
                                         if (offset > 0) return false;
                                         const std::string part = MakeBody(100);
                                         return sink.write(part.data(), part.size());
                                     });
        });
        routes.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/loop");
        });
        routes.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        routes.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/song.ogg");
        });
        routes.Post("/batch", [this](const httplib::Request& req, httplib::Response& res) {
            postedBody = req.body;
            postedType = req.get_header_value("Content-Type");
            res.set_content("{\"ok\":true}", "application/json");
        });
    }

    std::string Url(const std::string& path) const { return server.Url(path); }

    // Polls as a frame loop would, until `done` or a generous deadline.
    static void PollUntil(HttpClient& client, const std::function<bool()>& done) {
        // A steady clock, so a change of system time can't cut the wait short or stretch it. At
        // the deadline the loop just returns; the caller has to check that its result arrived.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            client.Poll();
            std::this_thread::sleep_for(2ms);
        }
    }

    HttpResponse Fetch(const std::string& url, const HttpRequestOptions& options) {
        // If the deadline passes with the request still open, `result` is destroyed before
        // `client`, so this relies on the client running no callbacks while it is destroyed.
        HttpClient client;
        std::optional<HttpResponse> result;
        client.Get(url, options, [&](HttpResponse r) { result = std::move(r); });
        PollUntil(client, [&] { return result.has_value(); });
        // A request that did not complete becomes NetworkError with code 0. The tests that expect
        // NetworkError still fail on it, since they also expect a code of 200 or 302, or an end
        // within 4 s.
        return result.value_or(HttpResponse{HttpStatus::NetworkError, 0, {}, "no completion"});
    }

    std::string songBody = MakeBody(48 * 1024);
    // Atomic because the test thread sets it while a server thread reads it.
    std::atomic<bool> stopSlow{false};
    std::string postedBody;
    std::string postedType;
    // Last, so that it stops before what its routes use goes away.
    LocalHttpServer server{LocalHttpServer::Connection::KeepAlive,
                           [this](httplib::Server& routes) { AddRoutes(routes); }};
    // Declared after `server`: members are initialised in order, and the port is known once the
    // server exists.
    int port = server.Port();
};

TEST_F(HttpClientTest, body_arrives_with_progress_and_completion_on_the_polling_thread) {
    HttpClient client;
    const auto pollingThread = std::this_thread::get_id();
    std::vector<HttpProgress> progress;
    std::optional<HttpResponse> result;
    // Both flags are gathered with &= and |= in the callbacks, so one wrong call stays recorded
    // whatever follows.
    bool allOnPollingThread = true;
    bool progressAfterCompletion = false;
    client.Get(
        Url("/song.ogg"), QuickOptions(),
        [&](HttpResponse r) {
            allOnPollingThread &= std::this_thread::get_id() == pollingThread;
            result = std::move(r);
        },
        [&](const HttpProgress& p) {
            allOnPollingThread &= std::this_thread::get_id() == pollingThread;
            progressAfterCompletion |= result.has_value();
            progress.push_back(p);
        });
    // Holds even if the transfer has already finished on the worker, as no Poll has run yet.
    EXPECT_FALSE(result.has_value()) << "completion must wait for Poll";
    PollUntil(client, [&] { return result.has_value(); });

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, HttpStatus::Ok);
    EXPECT_EQ(result->httpCode, 200);
    EXPECT_EQ(std::string(result->body.begin(), result->body.end()), songBody);
    EXPECT_TRUE(allOnPollingThread);
    EXPECT_FALSE(progressAfterCompletion);
    ASSERT_FALSE(progress.empty());
    // Equal neighbours are allowed: a report need not bring new bytes.
    for (std::size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GE(progress[i].received, progress[i - 1].received);
    }
    // The last report must cover the whole body, 49,152 of 49,152 bytes.
    EXPECT_EQ(progress.back().received, songBody.size());
    EXPECT_EQ(progress.back().total, songBody.size());
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, redirects_are_followed_to_the_body) {
    const HttpResponse r = Fetch(Url("/moved"), QuickOptions());
    EXPECT_EQ(r.status, HttpStatus::Ok);
    EXPECT_EQ(r.body.size(), songBody.size());
}

TEST_F(HttpClientTest, failures_end_in_their_own_state_without_body) {
    // A backlog of 16 lets the handshake complete, so the wait falls under the total limit and
    // reads as Timeout, not ConnectTimeout.
    SilentListener silent(16);
    struct Case {
        const char* name;
        std::string url;
        HttpStatus status;
        long httpCode;
    };
    // The code is that of the last answer received, even where the transfer then failed: 200 for a
    // body too large or cut short, 302 for a redirect that led nowhere, 0 where nothing was
    // answered.
    const Case cases[] = {
        {"missing file", Url("/nothing-here"), HttpStatus::HttpError, 404},
        {"server never answers", silent.Url(), HttpStatus::Timeout, 0},
        {"announced length above the limit", Url("/big"), HttpStatus::TooLarge, 200},
        {"unannounced length above the limit", Url("/big-chunked"), HttpStatus::TooLarge, 200},
        {"body shorter than its announced length", Url("/short"), HttpStatus::NetworkError, 200},
        {"endless redirects", Url("/loop"), HttpStatus::NetworkError, 302},
        {"redirect to a local file", Url("/to-file"), HttpStatus::NetworkError, 302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpResponse r = Fetch(c.url, QuickOptions());
        EXPECT_EQ(r.status, c.status) << ToString(r.status) << ": " << r.error;
        EXPECT_EQ(r.httpCode, c.httpCode);
        EXPECT_FALSE(r.error.empty());
        // An HTTP error may carry the server's error page, so its body is left unchecked.
        if (c.status != HttpStatus::HttpError) {
            EXPECT_TRUE(r.body.empty());
        }
    }
}

TEST_F(HttpClientTest, a_port_nobody_listens_on_fails_before_the_timeout) {
    int closedPort = 0;
    {
        // Borrows a free port from the kernel and closes it at the end of the block, so a later
        // connect to it is refused. stoi stops at the slash after the number.
        SilentListener gone(1);
        closedPort = std::stoi(gone.Url().substr(std::string("http://127.0.0.1:").size()));
    }
    HttpRequestOptions options = QuickOptions();
    // Both limits lie above the 4 s checked below: a client that waited for a timeout would take 5
    // s and fail.
    options.connectTimeout = 5s;
    options.totalTimeout = 5s;
    const auto started = std::chrono::steady_clock::now();
    const HttpResponse r = Fetch("http://127.0.0.1:" + std::to_string(closedPort) + "/x", options);
    EXPECT_EQ(r.status, HttpStatus::NetworkError) << r.error;
    // A refused connection must not be mistaken for a slow one.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
}

TEST_F(HttpClientTest, a_handshake_that_never_completes_is_a_connect_timeout) {
    SilentListener full(0);
    full.FillBacklog();
    HttpRequestOptions options = QuickOptions();
    // Raised above the 300 ms for connecting, so that the connect limit is the one that runs out
    // first.
    options.totalTimeout = 2s;
    const HttpResponse r = Fetch(full.Url(), options);
    EXPECT_EQ(r.status, HttpStatus::ConnectTimeout) << ToString(r.status) << ": " << r.error;
}

TEST_F(HttpClientTest, cancel_from_progress_ends_aborted_without_body) {
    HttpClient client;
    std::optional<HttpResponse> result;
    int progressCalls = 0;
    // Declared on its own so the progress callback can use it. The callback runs inside Poll, by
    // which time Get has returned and the id is set.
    HttpRequestId id = 0;
    id = client.Get(
        Url("/slow"), [&](HttpResponse r) { result = std::move(r); },
        [&](const HttpProgress&) {
            ++progressCalls;
            EXPECT_EQ(progressCalls, 1) << "no progress after the cancel";
            EXPECT_TRUE(client.Cancel(id));
            // The request is already cancelled, so a second cancel is turned down although the
            // completion is yet to come.
            EXPECT_FALSE(client.Cancel(id));
        });
    // The route doesn't end by itself, so the completion comes from the cancel or from a limit;
    // the status below tells which.
    PollUntil(client, [&] { return result.has_value(); });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, HttpStatus::Aborted);
    EXPECT_TRUE(result->body.empty());
    EXPECT_EQ(progressCalls, 1);
    EXPECT_FALSE(client.Cancel(id)) << "a delivered request is no longer cancellable";
}

TEST_F(HttpClientTest, cancel_right_after_the_request_still_reads_as_aborted) {
    HttpClient client;
    std::optional<HttpResponse> result;
    const HttpRequestId id =
        client.Get(Url("/song.ogg"), [&](HttpResponse r) { result = std::move(r); });
    // Let the transfer finish on the worker first: the cancel must still win.
    std::this_thread::sleep_for(100ms);
    // Until Poll delivers the completion the request counts as open, so the cancel is accepted and
    // the body already received is dropped.
    EXPECT_TRUE(client.Cancel(id));
    EXPECT_FALSE(client.Cancel(id + 100));
    PollUntil(client, [&] { return result.has_value(); });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, HttpStatus::Aborted);
    EXPECT_TRUE(result->body.empty());
}

TEST_F(HttpClientTest, addresses_other_than_web_ones_are_refused_and_never_sent) {
    // Other schemes, a missing host, a missing scheme, and characters that could split the request
    // or cut the address short. The last entry gives its length, 20, to keep the zero byte and the
    // b after it.
    const std::string refused[] = {
        "file:///etc/passwd",
        "ftp://127.0.0.1:" + std::to_string(port) + "/song.ogg",
        "gopher://127.0.0.1/",
        "",
        "http://",
        "https:///song.ogg",
        "127.0.0.1:" + std::to_string(port) + "/song.ogg",
        Url("/song.ogg\r\nX-Injected: 1"),
        Url("/song.ogg x"),
        std::string("http://127.0.0.1/a\0b", 20),
    };
    HttpClient client;
    int completions = 0;
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(HttpClient::IsAllowedUrl(url));
        client.Get(url, [&](HttpResponse r) {
            ++completions;
            EXPECT_EQ(r.status, HttpStatus::InvalidUrl);
            EXPECT_FALSE(r.error.empty());
        });
    }
    EXPECT_EQ(completions, 0) << "refusals are delivered by Poll, not inside Get";
    PollUntil(client, [&] { return completions == static_cast<int>(std::size(refused)); });
    EXPECT_EQ(completions, static_cast<int>(std::size(refused)));
    // Several of the addresses name this route on the running server, so a request sent in spite
    // of the refusal would be counted.
    EXPECT_EQ(server.Hits("/song.ogg"), 0);
    // The scheme is matched without regard to case, and a query is allowed.
    EXPECT_TRUE(HttpClient::IsAllowedUrl("HTTPS://example.com/Music/abc.ogg?alt=media"));
}

TEST_F(HttpClientTest, post_sends_body_and_content_type) {
    HttpClient client;
    std::optional<HttpResponse> result;
    client.Post(Url("/batch"), "application/json", "[{\"event\":\"start\"}]", QuickOptions(),
                [&](HttpResponse r) { result = std::move(r); });
    PollUntil(client, [&] { return result.has_value(); });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, HttpStatus::Ok);
    EXPECT_EQ(std::string(result->body.begin(), result->body.end()), "{\"ok\":true}");
    // Read without a lock: the handler set both strings before the reply that has now arrived was
    // sent.
    EXPECT_EQ(postedBody, "[{\"event\":\"start\"}]");
    EXPECT_EQ(postedType, "application/json");
}

TEST_F(HttpClientTest, destroying_the_client_mid_request_cancels_without_callbacks) {
    SilentListener silent(16);
    // Atomic, as a callback that wrongly ran could come from the worker thread.
    std::atomic<int> callbacks{0};
    HttpRequestOptions longWait;
    // With 30 s limits, an end within the 10 s checked below shows that the transfers were broken
    // off, not waited out.
    longWait.connectTimeout = 30s;
    longWait.totalTimeout = 30s;
    const auto started = std::chrono::steady_clock::now();
    {
        auto client = std::make_unique<HttpClient>(longWait);
        // This request waits for a first byte while the next one is receiving, so the worker has
        // to be interrupted in both states.
        client->Get(
            silent.Url(), [&](HttpResponse) { ++callbacks; },
            [&](const HttpProgress&) { ++callbacks; });
        client->Get(
            Url("/slow"), [&](HttpResponse) { ++callbacks; },
            [&](const HttpProgress&) { ++callbacks; });
        std::this_thread::sleep_for(100ms);  // both transfers under way
        // No Poll has run, so progress from /slow may be waiting for delivery here and must be
        // dropped with the client.
        client.reset();
    }
    EXPECT_EQ(callbacks, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << "the worker must not wait out "
                                                                  "the timeouts";
}

TEST_F(HttpClientTest, callbacks_may_start_new_requests) {
    HttpClient client;
    std::optional<HttpResponse> second;
    // The inner Get runs while Poll is still delivering the first completion, so Poll has to cope
    // with a request added under it. The lambdas capture locals by reference, which live until the
    // polling below is over.
    client.Get(Url("/nothing-here"), QuickOptions(), [&](HttpResponse first) {
        EXPECT_EQ(first.status, HttpStatus::HttpError);
        client.Get(Url("/song.ogg"), QuickOptions(),
                   [&](HttpResponse r) { second = std::move(r); });
    });
    PollUntil(client, [&] { return second.has_value(); });
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->status, HttpStatus::Ok);
}

}  // namespace
