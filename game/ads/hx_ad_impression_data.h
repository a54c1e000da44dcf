#pragma once
// One paid impression as a revenue callback reports it. A value: copied wherever it goes.
#include <string>

namespace Harbix::Ads {

struct HxAdImpressionData {
    double Revenue = 0.0;  // in Currency units
    std::string Platform;
    std::string Source;    // the network that served the ad
    std::string UnitName;  // ad unit
    std::string Format;
    std::string Currency;
    std::string Placement;

    // "[AdInfo adUnitIdentifier: <unit>, networkName: <source>, placement: <placement>,
    // revenue: <revenue>]", the revenue in its shortest exact decimal form.
    std::string ToString() const;
};

}  // namespace Harbix::Ads
