#pragma once
// Asks the store for its in-app review dialog (after a high rating): "app_review_start", then
// the review flow; "app_review_finish" with "id" = "success" or "fail" once a launched flow
// ends. A request that fails reports nothing more, which is what happens on the desktop.
#include <memory>
#include <string_view>

#include "engine/core/routine.h"
#include "game/base/singleton_mono.h"
#include "game/device/review_service.h"

namespace Harbix {

class AppReviewManager : public SingletonMono<AppReviewManager> {
  public:
    static constexpr std::string_view kTypeName = "AppReviewManager";

    // The routine; the caller starts it.
    engine::Routine RequestReview();
    // Starts RequestReview on this manager.
    void StartRequestReview();

    std::string_view TypeName() const override { return kTypeName; }

  private:
    std::unique_ptr<ReviewService> m_reviewManager;
    std::shared_ptr<ReviewOperation> m_playReviewInfo;
};

}  // namespace Harbix
