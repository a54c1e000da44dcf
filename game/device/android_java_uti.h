#pragma once
// The phone's network country code through the platform bridge: the current activity, its
// telephony system service and that service's network country ISO code. The desktop has no
// activity, so the code is none there and the caller's fallback (the system language's
// country, then "US") applies.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Harbix {

class AndroidJavaUti {
  public:
    // What the platform bridge reaches on a phone. Any call may throw; that reads as none.
    class Activity {
      public:
        virtual ~Activity() = default;
        virtual std::optional<std::string> TelephonyServiceName() = 0;
        // getSystemService(name).getNetworkCountryIso(); none without such a service.
        virtual std::optional<std::string> NetworkCountryIso(std::string_view serviceName) = 0;
    };
    using ActivityProvider = std::function<std::shared_ptr<Activity>()>;

    static std::optional<std::string> GetNetworkCountryISO();

    // The bridge's current-activity lookup (the desktop's gives none). Clears the cached
    // activity; back to the desktop's on a process restart.
    static void SetActivityProvider(ActivityProvider provider);

  private:
    // The bridge's activity (m_activity), fetched once, on the first question.
    static std::shared_ptr<Activity> CachedActivity();
};

}  // namespace Harbix
