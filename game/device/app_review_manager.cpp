/*
 * Runs the store's review dialog as a coroutine in two waits, one for the review information and
 * one for the dialog itself. The service and the request are kept in members because the work
 * spans several frames. A failed request ends the routine before the launch, so its start event
 * has no finish event.
 */
#include "game/device/app_review_manager.h"

#include <string>

#include "engine/core/log.h"
#include "game/ports/ports.h"

namespace Harbix {
namespace {

constexpr std::string_view kTag = "[AppReviewManager] ";

// A null operation counts as finished, which ends the wait loops; the checks after them treat null
// as a failure.
bool Finished(const std::shared_ptr<ReviewOperation>& operation) {
    return !operation || operation->IsDone;
}

}  // namespace

engine::Routine AppReviewManager::RequestReview() {
    Gildrun::Ports::Analytics().LogEvent("app_review_start");
    m_reviewManager = ReviewService::Create();
    std::shared_ptr<ReviewOperation> request = m_reviewManager->RequestReviewFlow();
    while (!Finished(request)) co_await engine::NextFrame();
    // Result is tested as well as the error code, because the launch below dereferences it.
    if (!request || request->Error != ReviewErrorCode::NoError || !request->Result) {
        engine::Log::Info(std::string(kTag) + "the review flow could not be requested");
        co_return;
    }
    // The launch gets a reference to the Result inside this operation, so the operation is held
    // until the launch has ended.
    m_playReviewInfo = request;
    std::shared_ptr<ReviewOperation> launch =
        m_reviewManager->LaunchReviewFlow(*m_playReviewInfo->Result);
    while (!Finished(launch)) co_await engine::NextFrame();
    m_playReviewInfo.reset();
    const bool failed = !launch || launch->Error != ReviewErrorCode::NoError;
    Gildrun::Ports::Analytics().LogEvent("app_review_finish",
                                         {{"id", failed ? "fail" : "success"}});
}

void AppReviewManager::StartRequestReview() {
    StartCoroutine(RequestReview());
}

}  // namespace Harbix
