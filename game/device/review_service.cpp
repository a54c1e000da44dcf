/*
 * Chooses the review service: the one a factory makes, or else a desktop one whose operations have
 * already failed. Create asks the current factory on each call, so SetFactory affects later calls
 * and not services already handed out.
 */
#include "game/device/review_service.h"

#include <utility>

#include "engine/core/process_statics.h"

namespace Harbix {
namespace {

std::shared_ptr<ReviewOperation> Failed(ReviewErrorCode error) {
    auto operation = std::make_shared<ReviewOperation>();
    // Done from the start, so a caller that polls IsDone goes straight on to the error without
    // waiting a frame.
    operation->IsDone = true;
    operation->Error = error;
    return operation;
}

// No store on the desktop.
class DesktopReviewService final : public ReviewService {
  public:
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override {
        return Failed(ReviewErrorCode::PlayStoreNotFound);
    }
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo&) override {
        return Failed(ReviewErrorCode::PlayStoreNotFound);
    }
};

ReviewService::Factory& CurrentFactory() {
    static ReviewService::Factory factory;
    static const bool resetRegistered = [] {
        // Runs on a static reset and leaves an empty function, which Create reads as no factory.
        engine::RegisterStaticReset([] { factory = nullptr; });
        return true;
    }();
    (void)resetRegistered;
    return factory;
}

}  // namespace

std::unique_ptr<ReviewService> ReviewService::Create() {
    if (const Factory& factory = CurrentFactory()) {
        // A factory may give null; the desktop service then takes its place, so callers get a
        // service in either case.
        if (std::unique_ptr<ReviewService> service = factory()) return service;
    }
    return std::make_unique<DesktopReviewService>();
}

void ReviewService::SetFactory(Factory factory) {
    CurrentFactory() = std::move(factory);
}

}  // namespace Harbix
