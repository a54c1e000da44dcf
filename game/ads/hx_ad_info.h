#pragma once
// What an ad callback carries about the ad it concerns: made per callback by the mediation
// controller, or once per format object by the separately managed formats.
#include <string>

namespace Harbix::Ads {

struct HxAdInfo {
    std::string AdID;  // ad unit
    std::string Platform;
    std::string Format;
    std::string Mediation;
    double Revenue = 0.0;  // known at the callback, else 0
    std::string Placement;
};

}  // namespace Harbix::Ads
