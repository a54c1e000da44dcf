/*
 * Walks the consent SDK through its states: unknown, not required, required and obtained. A status
 * request comes first, then a form is loaded, shown and completed where one is needed. Each call
 * answers through a callback that logs one line from another thread, so the tests wait for that
 * line before they read the status. Failed steps must answer with an error and leave the status as
 * it was.
 */
#include "services/ads/consent_sdk.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/services/ads/ads_test_support.h"

namespace services::testing {
namespace {

// "ok" or "error <code>" for one answer.
ConsentCallback Into(CallbackLog& log, const std::string& what) {
    // The label is copied because the callback runs after this function has returned; the log is
    // held by reference, so it must outlive the SDK.
    return [&log, what](std::optional<ConsentFormError> error) {
        log.Add(what + (error ? " error " + std::to_string(error->code) : " ok"));
    };
}

TEST(ConsentSdk, WhereNoFormIsNeededAdsMayBeRequestedAfterTheAnswer) {
    CallbackLog log;  // outlives the SDK's worker
    ConsentSdk sdk(FastConsent());
    EXPECT_EQ(sdk.Status(), ConsentStatus::Unknown);
    EXPECT_FALSE(sdk.CanRequestAds());
    sdk.RequestConsentInfoUpdate({}, Into(log, "info"));
    ASSERT_TRUE(log.WaitFor(1));
    EXPECT_FALSE(log.AnyOnTestThread());
    EXPECT_EQ(log.Entries()[0], "info ok");
    EXPECT_EQ(sdk.Status(), ConsentStatus::NotRequired);
    EXPECT_TRUE(sdk.CanRequestAds());
    EXPECT_FALSE(sdk.IsConsentFormAvailable());
    // With no form needed there is nothing to load, so the answer is an error and not a silent
    // success.
    sdk.LoadConsentForm(Into(log, "load"));
    ASSERT_TRUE(log.WaitFor(2));
    EXPECT_EQ(log.Entries()[1], "load error 3");
}

TEST(ConsentSdk, RequiredFormIsLoadedShownAndCompleted) {
    ConsentSettings settings = FastConsent();
    settings.formRequired = true;
    // Keeps the form open until CompleteForm is called, so the showing state can be checked
    // without racing a timer.
    settings.autoComplete = false;
    CallbackLog log;
    ConsentSdk sdk(settings);
    sdk.ShowConsentForm(Into(log, "early show"));  // nothing loaded yet
    sdk.RequestConsentInfoUpdate({}, Into(log, "info"));
    // Waits for the early show's refusal and the status answer together; the final list expects
    // them in that order.
    ASSERT_TRUE(log.WaitFor(2));
    EXPECT_TRUE(sdk.IsFormRequired());
    EXPECT_TRUE(sdk.IsConsentFormAvailable());
    EXPECT_FALSE(sdk.CanRequestAds());

    sdk.LoadConsentForm(Into(log, "load"));
    ASSERT_TRUE(log.WaitFor(3));
    sdk.ShowConsentForm(Into(log, "dismissed"));
    // True straight after the call, with no wait for a callback: the dismissed answer comes only
    // once the form is completed.
    EXPECT_TRUE(sdk.IsFormShowing());
    EXPECT_TRUE(sdk.CompleteForm());
    ASSERT_TRUE(log.WaitFor(4));
    EXPECT_FALSE(sdk.IsFormShowing());
    EXPECT_EQ(sdk.Status(), ConsentStatus::Obtained);
    EXPECT_TRUE(sdk.CanRequestAds());
    // The form is already closed, so completing it again is refused and adds no second "dismissed"
    // entry.
    EXPECT_FALSE(sdk.CompleteForm());
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"early show error 3", "info ok", "load ok",
                                                       "dismissed ok"}));
}

// Leaves autoComplete at its default, so the form has to finish after its short delay with no call
// to CompleteForm.
TEST(ConsentSdk, ShownFormCompletesByItselfWithAutoComplete) {
    ConsentSettings settings = FastConsent();
    settings.formRequired = true;
    CallbackLog log;
    ConsentSdk sdk(settings);
    sdk.RequestConsentInfoUpdate({}, Into(log, "info"));
    ASSERT_TRUE(log.WaitFor(1));
    sdk.LoadConsentForm(Into(log, "load"));
    ASSERT_TRUE(log.WaitFor(2));
    sdk.ShowConsentForm(Into(log, "dismissed"));
    ASSERT_TRUE(log.WaitForEntry("dismissed ok"));
    EXPECT_EQ(sdk.Status(), ConsentStatus::Obtained);
}

TEST(ConsentSdk, FailuresAnswerWithAnErrorAndChangeNothing) {
    ConsentSettings settings = FastConsent();
    settings.requestSucceeds = false;
    // Shared by both SDKs below and declared ahead of them. The counts therefore run on: the
    // second SDK's first answer is entry 1.
    CallbackLog log;
    ConsentSdk failingRequest(settings);
    failingRequest.RequestConsentInfoUpdate({}, Into(log, "info"));
    ASSERT_TRUE(log.WaitFor(1));
    EXPECT_EQ(log.Entries()[0], "info error 2");
    EXPECT_EQ(failingRequest.Status(), ConsentStatus::Unknown);

    settings = FastConsent();
    settings.formRequired = true;
    settings.formLoadSucceeds = false;
    ConsentSdk failingForm(settings);
    failingForm.RequestConsentInfoUpdate({}, Into(log, "info"));
    ASSERT_TRUE(log.WaitFor(2));
    failingForm.LoadConsentForm(Into(log, "load"));
    ASSERT_TRUE(log.WaitFor(3));
    EXPECT_EQ(log.Entries()[2], "load error 1");
    // The failed load left no form behind, so showing gives the same code 3 as a show without any
    // load, and the status stays Required.
    failingForm.ShowConsentForm(Into(log, "show"));
    ASSERT_TRUE(log.WaitFor(4));
    EXPECT_EQ(log.Entries()[3], "show error 3");
    EXPECT_EQ(failingForm.Status(), ConsentStatus::Required);
}

}  // namespace
}  // namespace services::testing
