#pragma once
// Why an ad failed to load or show: the unit and the SDK's or network's message.
#include <string>
#include <utility>

namespace Harbix::Ads {

class HxAdError {
  public:
    HxAdError(std::string adID, std::string message)
        : AdID(std::move(adID)), Message(std::move(message)) {}

    // "ID: <unit>\n Error by: <message>"
    std::string ToString() const;

    std::string AdID;
    std::string Message;
};

}  // namespace Harbix::Ads
