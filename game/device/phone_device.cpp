/*
 * Forwards both ports to the phone helpers: a missing country code becomes an empty string, and a
 * review is started without waiting for its end.
 */
#include "game/device/phone_device.h"

#include "game/device/android_java_uti.h"
#include "game/device/app_review_manager.h"

namespace Harbix::Gildrun {

std::string PhoneDevice::NetworkCountryISO() {
    return AndroidJavaUti::GetNetworkCountryISO().value_or(std::string());
}

void StoreReview::RequestReview() {
    AppReviewManager::Instance().StartRequestReview();
}

}  // namespace Harbix::Gildrun
