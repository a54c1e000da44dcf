/*
 * Numbers HTTP requests, keeps their callbacks on the owner's side and leaves the transfers to
 * HttpWorker. Get and Post both go through Enqueue, which stores the callbacks in `pending` and
 * then either starts a job or has the worker finish the id as InvalidUrl. Poll takes the worker's
 * events, matches them to `pending` by id and runs the callbacks. Nothing in Impl is locked here,
 * so calls on one client belong on one thread.
 */
#include "engine/net/http_client.h"

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/http_worker.h"

namespace engine {

struct HttpClient::Impl {
    // An entry lives from Enqueue until Poll handles the completion event for its id, also when
    // the request is cancelled in between.
    struct Pending {
        CompletionCallback onDone;
        ProgressCallback onProgress;
        bool cancelled = false;
    };

    HttpRequestOptions defaults;
    HttpRequestId nextId = 1;
    std::unordered_map<HttpRequestId, Pending> pending;
    std::vector<HttpEvent> dispatching;  // reused by every Poll
    // Also protects `dispatching`: a nested Poll would refill the vector that the outer one is
    // still looping over.
    bool polling = false;
    // Declared last: destroyed first, so the thread is joined before the rest goes away.
    HttpWorker worker;
};

const char* ToString(HttpStatus status) {
    switch (status) {
        case HttpStatus::Ok:
            return "Ok";
        case HttpStatus::HttpError:
            return "HttpError";
        case HttpStatus::ConnectTimeout:
            return "ConnectTimeout";
        case HttpStatus::Timeout:
            return "Timeout";
        case HttpStatus::Aborted:
            return "Aborted";
        case HttpStatus::NetworkError:
            return "NetworkError";
        case HttpStatus::TooLarge:
            return "TooLarge";
        case HttpStatus::InvalidUrl:
            return "InvalidUrl";
    }
    // Reached only by a value outside the enumerators, for example one made by a cast.
    return "Unknown";
}

HttpClient::HttpClient(HttpRequestOptions defaults) : m_impl(std::make_unique<Impl>()) {
    m_impl->defaults = defaults;
}

HttpClient::~HttpClient() = default;

bool HttpClient::IsAllowedUrl(std::string_view url) {
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and fall under the `<= 0x20`
        // test without this cast.
        const auto byte = static_cast<unsigned char>(c);
        // Control characters could smuggle headers or a second request; spaces are never valid.
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    std::size_t hostStart = 0;
    if (startsWithNoCase("http://")) {
        hostStart = 7;
    } else if (startsWithNoCase("https://")) {
        hostStart = 8;
    } else {
        return false;
    }
    return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' &&
           url[hostStart] != '#';
}

HttpRequestId HttpClient::Get(std::string url, CompletionCallback onDone,
                              ProgressCallback onProgress) {
    return Enqueue(false, std::move(url), {}, {}, m_impl->defaults, std::move(onDone),
                   std::move(onProgress));
}

HttpRequestId HttpClient::Get(std::string url, const HttpRequestOptions& options,
                              CompletionCallback onDone, ProgressCallback onProgress) {
    return Enqueue(false, std::move(url), {}, {}, options, std::move(onDone),
                   std::move(onProgress));
}

HttpRequestId HttpClient::Post(std::string url, std::string contentType, std::string body,
                               CompletionCallback onDone) {
    return Enqueue(true, std::move(url), std::move(contentType), std::move(body), m_impl->defaults,
                   std::move(onDone), {});
}

HttpRequestId HttpClient::Post(std::string url, std::string contentType, std::string body,
                               const HttpRequestOptions& options, CompletionCallback onDone) {
    return Enqueue(true, std::move(url), std::move(contentType), std::move(body), options,
                   std::move(onDone), {});
}

HttpRequestId HttpClient::Enqueue(bool post, std::string url, std::string contentType,
                                  std::string body, const HttpRequestOptions& options,
                                  CompletionCallback onDone, ProgressCallback onProgress) {
    const HttpRequestId id = m_impl->nextId++;
    // Read now because the next statement moves the callback away.
    const bool wantsProgress = static_cast<bool>(onProgress);
    // Poll drops events whose id it does not know, so the entry is made before the worker hears of
    // the id. This holds for refused requests too.
    m_impl->pending.emplace(id, Impl::Pending{std::move(onDone), std::move(onProgress), false});

    // A header could break the request line apart; nothing outside one header line is allowed.
    bool contentTypeOk = true;
    for (const char c : contentType) {
        const auto byte = static_cast<unsigned char>(c);
        // Unlike in an address, a space is fine here: "text/plain; charset=utf-8" passes, while a
        // CR or LF does not. The empty type that Get passes is accepted.
        if (byte < 0x20 || byte == 0x7f) contentTypeOk = false;
    }
    if (!IsAllowedUrl(url) || !contentTypeOk) {
        // The address may carry tokens, so it stays out of the log.
        Log::Warning(
            "http: request refused: only http:// and https:// addresses without "
            "control characters are sent");
        // Finishing through the worker instead of calling onDone here keeps the completion inside
        // a later Poll, after the caller has received the id.
        m_impl->worker.Finish(id, {HttpStatus::InvalidUrl, 0, {}, "refused address"});
        return id;
    }

    HttpJob job;
    job.id = id;
    job.post = post;
    job.url = std::move(url);
    job.contentType = std::move(contentType);
    job.body = std::move(body);
    job.options = options;
    job.wantsProgress = wantsProgress;
    m_impl->worker.Start(std::move(job));
    return id;
}

bool HttpClient::Cancel(HttpRequestId id) {
    auto it = m_impl->pending.find(id);
    // The entry stays in the map after a cancel, so the flag is what makes a second call return
    // false. PendingCount goes on counting the request until its completion is delivered.
    if (it == m_impl->pending.end() || it->second.cancelled) return false;
    it->second.cancelled = true;
    m_impl->worker.Cancel(id);
    return true;
}

void HttpClient::Poll() {
    Impl& impl = *m_impl;
    if (impl.polling) return;  // a callback polling again would reorder deliveries
    impl.polling = true;
    impl.worker.TakeEvents(impl.dispatching);
    for (HttpEvent& event : impl.dispatching) {
        // Looked up afresh for each event, because a callback may start requests and the resulting
        // rehash would invalidate a kept iterator.
        auto it = impl.pending.find(event.id);
        if (it == impl.pending.end()) continue;
        if (!event.done) {
            // The callback runs while still stored in its entry. Cancel from inside it only sets a
            // flag, and a rehash leaves references to elements valid, so the entry outlives the
            // call.
            if (!it->second.cancelled && it->second.onProgress)
                it->second.onProgress(event.progress);
            continue;
        }
        // The callback is moved out and the entry erased before the call. Inside onDone the
        // request thus counts as finished: Cancel on its id returns false and PendingCount no
        // longer includes it.
        CompletionCallback onDone = std::move(it->second.onDone);
        const bool cancelled = it->second.cancelled;
        impl.pending.erase(it);
        // A cancel always reads as one, even when the transfer had already ended on the worker.
        if (cancelled) event.response = {HttpStatus::Aborted, 0, {}, "cancelled"};
        if (onDone) onDone(std::move(event.response));
    }
    impl.dispatching.clear();
    impl.polling = false;
}

std::size_t HttpClient::PendingCount() const {
    return m_impl->pending.size();
}

}  // namespace engine
