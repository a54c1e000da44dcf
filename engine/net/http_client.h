#pragma once
// Asynchronous HTTP GET and POST on one worker thread. The owner only enqueues and calls Poll()
// (once a frame); progress and completion callbacks run inside Poll(), on the owner's thread,
// so nothing here ever blocks the main thread or calls back from the worker.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/http_response.h"

namespace engine {

struct HttpRequestOptions {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{120'000};
    // A server can lie about, or never state, the body's length; the transfer stops here.
    std::size_t maxBodyBytes = 64u * 1024u * 1024u;
};

class HttpClient {
  public:
    using CompletionCallback = std::function<void(HttpResponse)>;
    using ProgressCallback = std::function<void(const HttpProgress&)>;

    explicit HttpClient(HttpRequestOptions defaults = {});
    // Cancels whatever is still running and joins the worker; no callback runs afterwards.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Completion always arrives through a later Poll(), never from inside these calls, even for
    // an address that is refused at once.
    HttpRequestId Get(std::string url, CompletionCallback onDone, ProgressCallback onProgress = {});
    HttpRequestId Get(std::string url, const HttpRequestOptions& options, CompletionCallback onDone,
                      ProgressCallback onProgress = {});
    HttpRequestId Post(std::string url, std::string contentType, std::string body,
                       CompletionCallback onDone);
    HttpRequestId Post(std::string url, std::string contentType, std::string body,
                       const HttpRequestOptions& options, CompletionCallback onDone);

    // The request completes as Aborted, without body, at a later Poll(); no progress is reported
    // for it any more. False when the id is unknown or its completion was already delivered.
    // Safe to call from inside this client's callbacks.
    bool Cancel(HttpRequestId id);

    // Runs the progress and completion callbacks that arrived since the last call. Callbacks may
    // start or cancel requests; they must not destroy the client.
    void Poll();

    // Requests whose completion has not been delivered yet.
    std::size_t PendingCount() const;

    // True for http:// and https:// addresses with a host and no control characters or spaces.
    static bool IsAllowedUrl(std::string_view url);

  private:
    struct Impl;
    HttpRequestId Enqueue(bool post, std::string url, std::string contentType, std::string body,
                          const HttpRequestOptions& options, CompletionCallback onDone,
                          ProgressCallback onProgress);

    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
