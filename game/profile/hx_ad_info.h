#pragma once
// What an ad callback carries about the ad it concerns. Here until the ad layer joins; the
// first-week ad counter only needs to receive it.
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
