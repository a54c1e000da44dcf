#pragma once
// Stand-in for the consent SDK: a consent information request (answered later), whether a
// consent form is required and available, loading and showing the form (completed later), and
// the resulting status. Behaviour from AdsSettings::consent (resource "Services/Ads", or given
// directly). Answers come on the SDK's worker thread, never inside the call.
//
// The form is not drawn here: IsFormShowing() and CompleteForm() are what a renderer needs;
// without one, settings complete the shown form by themselves (autoComplete). The answer is
// kept in memory only. The SDK must not be destroyed from inside one of its answers.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "services/ads/ads_settings.h"

namespace services {

class CallbackWorker;

enum class ConsentStatus : std::uint8_t { Unknown, NotRequired, Required, Obtained };

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

struct ConsentFormError {
    int code = 0;  // 1 internal error, 2 network error, 3 invalid operation
    std::string message;
};

using ConsentCallback = std::function<void(std::optional<ConsentFormError>)>;

class ConsentSdk {
  public:
    ConsentSdk();  // settings from the resource "Services/Ads"
    explicit ConsentSdk(ConsentSettings settings);
    ~ConsentSdk();
    ConsentSdk(const ConsentSdk&) = delete;
    ConsentSdk& operator=(const ConsentSdk&) = delete;

    const ConsentSettings& Settings() const { return m_settings; }

    // On success the status becomes Required (a form must be shown) or NotRequired; on failure
    // it is left as it was and the error is answered.
    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                  ConsentCallback onDone);
    ConsentStatus Status() const;
    // NotRequired or Obtained.
    bool CanRequestAds() const;
    bool IsConsentFormAvailable() const;
    bool IsFormRequired() const { return Status() == ConsentStatus::Required; }

    // A form can be loaded once the information says one is available.
    void LoadConsentForm(ConsentCallback onLoaded);
    // Shows the loaded form; answered when it is dismissed, the status then Obtained. Without a
    // loaded form, or while one is showing, answered with an error.
    void ShowConsentForm(ConsentCallback onDismissed);
    bool IsFormShowing() const;
    // The form's button; false when no form is showing.
    bool CompleteForm();
    // Forgets the answer, as a first launch would.
    void Reset();

  private:
    void Dismiss(std::uint64_t token);

    ConsentSettings m_settings;
    mutable std::mutex m_mutex;
    ConsentStatus m_status = ConsentStatus::Unknown;
    bool m_formAvailable = false;
    bool m_formLoaded = false;
    bool m_formShowing = false;
    std::uint64_t m_showToken = 0;
    ConsentCallback m_onDismissed;
    std::unique_ptr<CallbackWorker> m_worker;  // last: stopped first
};

}  // namespace services
