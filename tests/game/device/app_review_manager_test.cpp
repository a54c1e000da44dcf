/*
 * Tests the store review flow and the network country lookup with a fake store and a fake phone.
 * The scripted service hands out operations that stay pending until RunStore marks them done, so a
 * test decides when a step ends and with which error. How far the manager got is read from the
 * analytics events that the base fixture records. The country lookup asks an activity from a
 * settable provider for the telephony service's name, then asks for the country with that name.
 */
#include "game/device/app_review_manager.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/device/android_java_uti.h"
#include "tests/game/device/device_services_test_support.h"

namespace {

using Harbix::ReviewErrorCode;
using Harbix::ReviewOperation;

// A store whose operations end a frame after they start, with the errors the test sets.
class ScriptedReviewService : public Harbix::ReviewService {
  public:
    ScriptedReviewService(ReviewErrorCode request, ReviewErrorCode launch)
        : m_request(request), m_launch(launch) {}
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override {
        auto operation = Pending(m_request);
        // Review info exists only after a successful request, and it is what the launch step takes
        // as its argument.
        if (m_request == ReviewErrorCode::NoError) operation->Result = Harbix::ReviewInfo{"info"};
        return operation;
    }
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const Harbix::ReviewInfo&) override {
        return Pending(m_launch);
    }
    // Static because the factory gives the service away in a unique_ptr, so the test holds no
    // pointer to it. The shared pointers also keep an operation alive independently of the
    // service.
    static inline std::vector<std::shared_ptr<ReviewOperation>> pending;

  private:
    static std::shared_ptr<ReviewOperation> Pending(ReviewErrorCode error) {
        auto operation = std::make_shared<ReviewOperation>();
        // The error is in place from the start, so whoever sees IsDone turn true can read the
        // outcome at once.
        operation->Error = error;
        pending.push_back(operation);
        return operation;
    }
    ReviewErrorCode m_request, m_launch;
};

class AppReviewTest : public DeviceServicesTest {
  protected:
    // Frames in which the store finishes whatever is pending.
    void RunStore(int frames) {
        for (int i = 0; i < frames; ++i) {
            for (auto& operation : ScriptedReviewService::pending) operation->IsDone = true;
            // Cleared before the tick because the manager may start the launch during it. That new
            // operation then lands in an empty list and is finished in the next round; clearing
            // after the tick would lose it unfinished.
            ScriptedReviewService::pending.clear();
            Tick();
        }
    }
};

// No factory is set here, and three frames later there is still no finish event.
TEST_F(AppReviewTest, desktop_review_request_fails_after_its_start_report) {
    Harbix::AppReviewManager::Instance().StartRequestReview();
    Tick(3);
    EXPECT_EQ(events, std::vector<std::string>{"app_review_start"});
}

// Only a launch reports a finish, as success or fail. A request that fails ends the flow with
// nothing but the start event.
TEST_F(AppReviewTest, a_store_flow_reports_how_it_ended) {
    struct Case {
        ReviewErrorCode request, launch;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {ReviewErrorCode::NoError,
         ReviewErrorCode::NoError,
         {"app_review_start", "app_review_finish id=success"}},
        {ReviewErrorCode::NoError,
         ReviewErrorCode::ErrorLaunchingFlow,
         {"app_review_start", "app_review_finish id=fail"}},
        {ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::NoError, {"app_review_start"}},
    };
    for (const Case& c : cases) {
        events.clear();
        // The cases differ only through this factory, so the manager has to ask it for a service
        // again on each request and not keep the first one.
        Harbix::ReviewService::SetFactory(
            [&c] { return std::make_unique<ScriptedReviewService>(c.request, c.launch); });
        Harbix::AppReviewManager::Instance().StartRequestReview();
        Tick();
        EXPECT_EQ(events, std::vector<std::string>{"app_review_start"}) << "waits for the store";
        // A full flow needs two rounds, one for the request and one for the launch; four leave
        // some slack.
        RunStore(4);
        EXPECT_EQ(events, c.events);
    }
}

// A phone whose telephony service answers `iso` (empty: no SIM).
class FakeActivity : public Harbix::AndroidJavaUti::Activity {
  public:
    explicit FakeActivity(std::string iso, bool throws = false)
        : m_iso(std::move(iso)), m_throws(throws) {}
    std::optional<std::string> TelephonyServiceName() override {
        // Lets a test show that an exception from the phone's side ends as "no country" and does
        // not reach the caller.
        if (m_throws) throw std::runtime_error("bridge failed");
        return std::string("phone");
    }
    std::optional<std::string> NetworkCountryIso(std::string_view service) override {
        // An answer is given only for the name returned above, so getting "vn" also proves that
        // the name was passed on.
        if (service != "phone" || m_iso.empty()) return std::nullopt;
        return m_iso;
    }

  private:
    std::string m_iso;
    bool m_throws;
};

TEST_F(AppReviewTest, network_country_is_none_without_a_phone) {
    using Harbix::AndroidJavaUti;
    const auto country = [] { return AndroidJavaUti::GetNetworkCountryISO().value_or("none"); };
    EXPECT_EQ(country(), "none") << "the desktop has no activity";

    AndroidJavaUti::SetActivityProvider([] { return std::make_shared<FakeActivity>(""); });
    EXPECT_EQ(country(), "none") << "no SIM";
    AndroidJavaUti::SetActivityProvider([] { return std::make_shared<FakeActivity>("vn", true); });
    EXPECT_EQ(country(), "none") << "a failing bridge";

    int lookups = 0;
    AndroidJavaUti::SetActivityProvider([&lookups] {
        ++lookups;
        return std::make_shared<FakeActivity>("vn");
    });
    // This needs a newly set provider to replace an activity fetched earlier; the ones used above
    // would still answer "none".
    EXPECT_EQ(country(), "vn");
    EXPECT_EQ(country(), "vn");
    EXPECT_EQ(lookups, 1) << "the activity is fetched once";
}

}  // namespace
