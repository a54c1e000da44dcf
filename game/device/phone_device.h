#pragma once
// The device and review ports over the phone's services.
#include "game/ports/device.h"
#include "game/ports/review.h"
#include "game/ports/stand_ins.h"

namespace Harbix::Gildrun {

class PhoneDevice : public IDevice {
  public:
    std::string NetworkCountryISO() override;
    // This build has no system link handler yet: the link is refused as the stand-in does.
    bool OpenLink(std::string_view url) override;

  private:
    StandInDevice m_standIn;
};

class StoreReview : public IReview {
  public:
    void RequestReview() override;
};

}  // namespace Harbix::Gildrun
