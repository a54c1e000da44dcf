/*
 * Runs HTTP transfers on a background thread and hands back progress and results as queued events.
 * Start and Cancel only append to lists under m_mutex and wake the thread; Run takes those lists,
 * turns each job into a curl handle through Begin and lets curl advance the transfers. The curl
 * callbacks gather the body and post progress, FinishCompleted maps curl's result to a status, and
 * Finish queues the final event for TakeEvents. m_running belongs to the worker thread alone,
 * while the incoming, cancel and event lists are shared and need the lock.
 */
#include "engine/net/http_worker.h"

#include <curl/curl.h>

#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {

// A long, not an int, because curl_easy_setopt is variadic and reads this option as a long.
constexpr long kMaxRedirects = 5;
constexpr int kIdleWaitMs = 1000;  // woken earlier by curl_multi_wakeup when work arrives

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The static local makes initialisation run once per process, even if several threads get here
// together. A failure is logged but not passed on to the caller.
void InitCurlOnce() {
    static const bool ok = [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) {
            Log::Error(std::string("http: curl initialisation failed: ") +
                       curl_easy_strerror(code));
        }
        return code == CURLE_OK;
    }();
    (void)ok;
}

}  // namespace

// State of one request while curl works on it. It stays on the heap behind a unique_ptr because
// curl keeps raw pointers to it and into its members, so its address must not change while the
// transfer runs.
struct HttpWorker::Transfer {
    HttpWorker* worker = nullptr;
    HttpJob job;
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::unique_ptr<curl_slist, HeaderListDeleter> headers;
    std::vector<std::uint8_t> body;
    bool tooLarge = false;
    std::uint64_t lastReported = 0;
    std::uint64_t lastTotal = 0;
    bool reportedOnce = false;
    // Where this transfer's unread progress event sits in m_events, so that a burst of chunks
    // between two polls becomes one event rather than a growing queue.
    std::uint64_t queuedGeneration = ~std::uint64_t{0};
    std::size_t queuedIndex = 0;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// Any return value other than the byte count makes curl abort the transfer. With a limit of 100
// and 90 bytes stored, a chunk of 16 exceeds the remaining 10: nothing is added, and tooLarge lets
// FinishCompleted tell this write error from others.
size_t OnBodyData(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<HttpWorker::Transfer*>(user);
    const size_t bytes = size * count;
    // body never exceeds the limit, so the subtraction cannot wrap.
    if (bytes > transfer.job.options.maxBodyBytes - transfer.body.size()) {
        transfer.tooLarge = true;
        return 0;  // curl stops with a write error
    }
    transfer.body.insert(transfer.body.end(), data, data + bytes);
    return bytes;
}

int OnTransferInfo(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t,
                   curl_off_t) {
    auto& transfer = *static_cast<HttpWorker::Transfer*>(user);
    const auto now = static_cast<std::uint64_t>(downloadNow < 0 ? 0 : downloadNow);
    const auto total = static_cast<std::uint64_t>(downloadTotal < 0 ? 0 : downloadTotal);
    // curl calls this often while idle; only real changes are worth a callback.
    if (transfer.reportedOnce && now == transfer.lastReported && total == transfer.lastTotal) {
        return 0;
    }
    // Nothing to report yet: no byte has arrived and no length is known.
    if (now == 0 && total == 0) return 0;
    transfer.reportedOnce = true;
    transfer.lastReported = now;
    transfer.lastTotal = total;
    transfer.worker->PostProgress(transfer, now, total);
    return 0;
}

}  // namespace

HttpWorker::HttpWorker() {
    InitCurlOnce();
    m_multi = curl_multi_init();
    if (!m_multi) {
        Log::Error("http: could not create the transfer handle; requests will fail");
        return;
    }
    m_thread = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    {
        // The order matters: set the flag, wake the thread, join it, and only then free the multi
        // handle, because Run still detaches the remaining transfers from it on its way out.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    if (m_multi) curl_multi_wakeup(Multi(m_multi));
    if (m_thread.joinable()) m_thread.join();
    if (m_multi) curl_multi_cleanup(Multi(m_multi));
}

void HttpWorker::Start(HttpJob job) {
    // Without a multi handle there is no thread either, so the failure is queued right here and
    // still reaches the caller through TakeEvents.
    if (!m_multi) {
        Finish(job.id, {HttpStatus::NetworkError, 0, {}, "no transfer handle"});
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_incoming.push_back(std::move(job));
    }
    if (m_multi) curl_multi_wakeup(Multi(m_multi));
}

// Only a request: the Aborted event appears once the worker thread has handled it. An id that is
// no longer running by then is skipped, so a finished request does not get a second final event.
void HttpWorker::Cancel(HttpRequestId id) {
    if (!m_multi) return;
    {
        std::lock_guard lock(m_mutex);
        m_cancels.push_back(id);
    }
    if (m_multi) curl_multi_wakeup(Multi(m_multi));
}

void HttpWorker::TakeEvents(std::vector<HttpEvent>& into) {
    into.clear();
    std::lock_guard lock(m_mutex);
    if (m_events.empty()) return;
    // The caller's emptied vector becomes the new m_events, so its capacity is reused. Raising the
    // generation invalidates the indices that running transfers hold into the old list.
    std::swap(into, m_events);
    ++m_eventGeneration;
}

void HttpWorker::PostProgress(Transfer& transfer, std::uint64_t received, std::uint64_t total) {
    std::lock_guard lock(m_mutex);
    // If this transfer's event sits at index 2 of generation 3, another report in generation 3
    // overwrites slot 2; once TakeEvents has moved on to generation 4, the next report appends a
    // new event. The initial all-ones generation does not match, so the first report appends too.
    if (transfer.queuedGeneration == m_eventGeneration && transfer.queuedIndex < m_events.size()) {
        m_events[transfer.queuedIndex].progress = {received, total};
        return;
    }
    HttpEvent event;
    event.id = transfer.job.id;
    event.progress = {received, total};
    transfer.queuedGeneration = m_eventGeneration;
    transfer.queuedIndex = m_events.size();
    m_events.push_back(std::move(event));
}

void HttpWorker::Finish(HttpRequestId id, HttpResponse response) {
    HttpEvent event;
    event.id = id;
    event.done = true;
    event.response = std::move(response);
    std::lock_guard lock(m_mutex);
    m_events.push_back(std::move(event));
}

void HttpWorker::Begin(HttpJob job) {
    const HttpRequestId id = job.id;
    auto transfer = std::make_unique<Transfer>();
    transfer->worker = this;
    // Must come before the options below, because curl does not copy the post body and needs a
    // pointer into the long-lived Transfer.
    transfer->job = std::move(job);
    transfer->easy.reset(curl_easy_init());
    if (!transfer->easy) {
        Finish(id, {HttpStatus::NetworkError, 0, {}, "could not create a transfer"});
        return;
    }
    CURL* easy = transfer->easy.get();
    const HttpRequestOptions& options = transfer->job.options;
    curl_easy_setopt(easy, CURLOPT_URL, transfer->job.url.c_str());
    // Nothing but web addresses, also after a redirect: a server must not send us to file://.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Keeps curl from using signals for timeouts, which would be process-wide and do not suit a
    // worker thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    // Refuses an announced length above the limit before any of the body arrives.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBodyData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "gildrun");
    if (transfer->job.wantsProgress) {
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnTransferInfo);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    }
    if (transfer->job.post) {
        const std::string header = "Content-Type: " + transfer->job.contentType;
        // curl stores only the list pointer, so the Transfer has to own the list for the whole
        // request.
        transfer->headers.reset(curl_slist_append(nullptr, header.c_str()));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers.get());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->job.body.data());
        // With an explicit size the body may contain zero bytes; otherwise curl would measure it
        // as a C string.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer->job.body.size()));
    }
    const CURLMcode added = curl_multi_add_handle(Multi(m_multi), easy);
    // On failure the local unique_ptr frees the handle on return, and the request still gets its
    // final event.
    if (added != CURLM_OK) {
        Finish(id, {HttpStatus::NetworkError, 0, {}, curl_multi_strerror(added)});
        return;
    }
    m_running.emplace(id, std::move(transfer));
}

void HttpWorker::FinishCompleted(Transfer& transfer, int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    CURL* easy = transfer.easy.get();
    HttpResponse response;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.httpCode);
    const std::string detail =
        transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(code);
    if (code == CURLE_OK) {
        // A 204 counts as Ok, while a 404 becomes HttpError with the text "HTTP 404"; both keep
        // the body that arrived.
        if (response.httpCode >= 200 && response.httpCode < 300) {
            response.status = HttpStatus::Ok;
        } else {
            response.status = HttpStatus::HttpError;
            response.error = "HTTP " + std::to_string(response.httpCode);
        }
        response.body = std::move(transfer.body);
    } else if (code == CURLE_FILESIZE_EXCEEDED ||
               (code == CURLE_WRITE_ERROR && transfer.tooLarge)) {
        response.status = HttpStatus::TooLarge;
        response.error =
            "response body above " + std::to_string(transfer.job.options.maxBodyBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        curl_off_t connectedAfter = 0;
        curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connectedAfter);
        // A connect time still at 0 is taken to mean that the time ran out before a connection
        // existed.
        response.status = connectedAfter == 0 ? HttpStatus::ConnectTimeout : HttpStatus::Timeout;
        response.error = detail;
    } else {
        response.status = HttpStatus::NetworkError;
        response.error = detail;
    }
    Finish(transfer.job.id, std::move(response));
}

void HttpWorker::Run() {
    std::vector<HttpJob> starting;
    std::vector<HttpRequestId> cancelling;
    for (;;) {
        {
            // Held only for the swaps: Begin, Finish and the progress callback lock this
            // non-recursive mutex themselves further down.
            std::lock_guard lock(m_mutex);
            if (m_stopping) break;
            std::swap(starting, m_incoming);
            std::swap(cancelling, m_cancels);
        }
        // Starts go before cancels, so a job queued and cancelled in the same pass is found in
        // m_running and ends as Aborted.
        for (HttpJob& job : starting) Begin(std::move(job));
        starting.clear();
        for (HttpRequestId id : cancelling) {
            auto it = m_running.find(id);
            if (it == m_running.end()) continue;
            curl_multi_remove_handle(Multi(m_multi), it->second->easy.get());
            m_running.erase(it);
            Finish(id, {HttpStatus::Aborted, 0, {}, "cancelled"});
        }
        cancelling.clear();

        int stillRunning = 0;
        curl_multi_perform(Multi(m_multi), &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(m_multi), &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            char* user = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &user);
            auto& transfer = *static_cast<Transfer*>(static_cast<void*>(user));
            const CURLcode result = message->data.result;  // message dies with the removal
            curl_multi_remove_handle(Multi(m_multi), transfer.easy.get());
            // Copied because the erase below destroys the transfer that holds it. The erase comes
            // last, since FinishCompleted still reads from the handle.
            const HttpRequestId id = transfer.job.id;
            FinishCompleted(transfer, result);
            m_running.erase(id);
        }
        curl_multi_poll(Multi(m_multi), nullptr, 0, kIdleWaitMs, nullptr);
    }
    // Each easy handle must leave the multi handle before it is cleaned up. These transfers get no
    // final event.
    for (auto& [id, transfer] : m_running) {
        curl_multi_remove_handle(Multi(m_multi), transfer->easy.get());
    }
    m_running.clear();
}

}  // namespace engine
