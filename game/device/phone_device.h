#pragma once
// The device and review ports over the phone's services.
#include "game/ports/review.h"
#include "game/ports/stand_ins.h"

namespace Harbix::Gildrun {

// This build has no system link handler yet: links are refused as the stand-in does.
class PhoneDevice : public StandInDevice {
  public:
    std::string NetworkCountryISO() override;
};

class StoreReview : public IReview {
  public:
    void RequestReview() override;
};

}  // namespace Harbix::Gildrun
