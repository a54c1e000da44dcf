#pragma once
// The HTTP client's worker: one thread driving every transfer through one curl multi handle.
// It never runs owner callbacks; it only queues events that the client hands out in Poll().
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/net/http_response.h"

namespace engine {

struct HttpJob {
    HttpRequestId id = 0;
    bool post = false;
    std::string url;
    std::string contentType;
    std::string body;
    HttpRequestOptions options;
    bool wantsProgress = false;
};

struct HttpEvent {
    HttpRequestId id = 0;
    bool done = false;  // false: a progress report
    HttpProgress progress;
    HttpResponse response;
};

class HttpWorker {
  public:
    HttpWorker();
    ~HttpWorker();  // drops running transfers and joins; queued events are discarded
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Start(HttpJob job);
    void Cancel(HttpRequestId id);
    // Queues a completion that never reached the network (a refused address).
    void Finish(HttpRequestId id, HttpResponse response);
    // Swaps the queued events into `into` (cleared first); no allocation when nothing is queued.
    void TakeEvents(std::vector<HttpEvent>& into);

    struct Transfer;  // one running request; defined in the .cpp
    // From curl's progress callback, on the worker thread.
    void PostProgress(Transfer& transfer, std::uint64_t received, std::uint64_t total);

  private:
    void Run();
    void Begin(HttpJob job);
    void FinishCompleted(Transfer& transfer, int curlCode);

    void* m_multi = nullptr;  // CURLM*, kept opaque so that users of the header need no curl
    std::thread m_thread;

    std::mutex m_mutex;  // guards everything below
    bool m_stopping = false;
    std::vector<HttpJob> m_incoming;
    std::vector<HttpRequestId> m_cancels;
    std::vector<HttpEvent> m_events;
    std::uint64_t m_eventGeneration = 0;  // bumped whenever m_events is handed out

    // Worker thread only.
    std::map<HttpRequestId, std::unique_ptr<Transfer>> m_running;
};

}  // namespace engine
