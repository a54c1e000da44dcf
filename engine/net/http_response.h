#pragma once
// What one HTTP request ended with, as the HTTP client hands it to its owner.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

using HttpRequestId = std::uint64_t;

enum class HttpStatus {
    Ok,              // a 2xx answer
    HttpError,       // the server answered with another code; see httpCode
    ConnectTimeout,  // no connection within the connect timeout
    Timeout,         // connected, but the whole request took longer than the total timeout
    Aborted,         // cancelled by the owner
    NetworkError,    // refused connection, name lookup, TLS, broken transfer, too many redirects
    TooLarge,        // the body was, or announced itself as, above the size limit
    InvalidUrl,      // not an http:// or https:// address; never sent
};

struct HttpResponse {
    HttpStatus status = HttpStatus::NetworkError;
    long httpCode = 0;  // 0 when no answer arrived
    std::vector<std::uint8_t> body;
    std::string error;  // empty on Ok

    bool Succeeded() const { return status == HttpStatus::Ok; }
};

struct HttpProgress {
    std::uint64_t received = 0;
    std::uint64_t total = 0;  // 0 while the server has not said how much is coming
    bool totalKnown() const { return total > 0; }
};

const char* ToString(HttpStatus status);

}  // namespace engine
