#pragma once
// The store's in-app review dialog.

namespace Harbix::Gildrun {

class IReview {
  public:
    virtual ~IReview() = default;

    // Asks the store for a review; the outcome is reported as analytics events.
    virtual void RequestReview() = 0;
};

}  // namespace Harbix::Gildrun
