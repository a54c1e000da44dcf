#pragma once
// The store's in-app review service: requesting the review flow gives an operation that ends
// with an error code and, on success, the review information; launching the flow with that
// information gives an operation that ends with an error code. Operations end on the main
// thread. The desktop has no store: its service fails every request at once.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Harbix {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow };

struct ReviewInfo {
    std::string Token;
};

struct ReviewOperation {
    bool IsDone = false;
    ReviewErrorCode Error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> Result;  // a finished, successful request's information
};

class ReviewService {
  public:
    using Factory = std::function<std::unique_ptr<ReviewService>()>;

    virtual ~ReviewService() = default;
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;

    // The platform's service (the desktop's unless a factory was set).
    static std::unique_ptr<ReviewService> Create();
    // Replaces what Create makes; an empty factory goes back to the platform's. Back to the
    // platform's on a process restart.
    static void SetFactory(Factory factory);
};

}  // namespace Harbix
