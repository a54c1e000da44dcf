/*
 * Plays the consent flow as timed steps on a CallbackWorker. A successful request with
 * formRequired set makes a form available, loading marks it loaded, showing uses up that load, and
 * Dismiss records the consent as Obtained. State shared between callers and the worker is guarded
 * by m_mutex, which is released before a caller's callback runs, so callbacks may call back into
 * the SDK.
 */
#include "services/ads/consent_sdk.h"

#include <utility>

#include "engine/core/log.h"
#include "services/ads/callback_worker.h"

namespace services {

namespace {

ConsentFormError Error(int code, std::string message) {
    return {code, std::move(message)};
}

}  // namespace

ConsentSdk::ConsentSdk() : ConsentSdk(LoadAdsSettings().consent) {}

ConsentSdk::ConsentSdk(ConsentSettings settings) {
    // The sanitizer takes a whole AdsSettings, so the consent part is wrapped in one and taken out
    // again. m_settings does not change after construction, which lets the methods read delays
    // without the lock.
    AdsSettings all;
    all.consent = std::move(settings);
    SanitizeAdsSettings(all);
    m_settings = std::move(all.consent);
    m_worker = std::make_unique<CallbackWorker>();
}

ConsentSdk::~ConsentSdk() {
    // Lets a running answer finish and drops the rest, so no posted lambda uses this object after
    // it is gone.
    m_worker.reset();
}

void ConsentSdk::RequestConsentInfoUpdate(const ConsentRequestParameters& /*parameters*/,
                                          ConsentCallback onDone) {
    m_worker->Post(m_settings.requestSeconds, [this, onDone = std::move(onDone)] {
        std::optional<ConsentFormError> error;
        {
            std::lock_guard lock(m_mutex);
            if (!m_settings.requestSucceeds) {
                error = Error(2, "Consent information request failed.");
            } else if (m_status != ConsentStatus::Obtained) {
                m_status =
                    m_settings.formRequired ? ConsentStatus::Required : ConsentStatus::NotRequired;
                m_formAvailable = m_settings.formRequired;
            }
        }
        if (error) engine::Log::Warning("Ads: " + error->message);
        if (onDone) onDone(error);
    });
}

ConsentStatus ConsentSdk::Status() const {
    std::lock_guard lock(m_mutex);
    return m_status;
}

bool ConsentSdk::CanRequestAds() const {
    const ConsentStatus status = Status();
    // Unknown counts as no, so a first request that fails leaves ads blocked.
    return status == ConsentStatus::NotRequired || status == ConsentStatus::Obtained;
}

bool ConsentSdk::IsConsentFormAvailable() const {
    std::lock_guard lock(m_mutex);
    return m_formAvailable;
}

void ConsentSdk::LoadConsentForm(ConsentCallback onLoaded) {
    // Availability is judged when the delay has passed, not at the call. With equal delays, a load
    // called right after a request is answered after it and sees its result.
    m_worker->Post(m_settings.formLoadSeconds, [this, onLoaded = std::move(onLoaded)] {
        std::optional<ConsentFormError> error;
        {
            std::lock_guard lock(m_mutex);
            if (!m_formAvailable) {
                error = Error(3, "No consent form is available.");
            } else if (!m_settings.formLoadSucceeds) {
                error = Error(1, "Consent form failed to load.");
            } else {
                m_formLoaded = true;
            }
        }
        if (error) engine::Log::Warning("Ads: " + error->message);
        if (onLoaded) onLoaded(error);
    });
}

void ConsentSdk::ShowConsentForm(ConsentCallback onDismissed) {
    std::lock_guard lock(m_mutex);
    if (!m_formLoaded || m_formShowing) {
        const char* message =
            m_formShowing ? "A consent form is already showing." : "No consent form is loaded.";
        engine::Log::Warning(std::string("Ads: ") + message);
        // Posted so that the error also arrives outside this call and its lock. The message
        // pointer stays valid because it refers to a string literal.
        m_worker->Post(0.0, [onDismissed = std::move(onDismissed), message] {
            if (onDismissed) onDismissed(Error(3, message));
        });
        return;
    }
    m_formLoaded = false;  // a form is shown once
    m_formShowing = true;
    m_onDismissed = std::move(onDismissed);
    // Ties a pending completion to this showing. If this one gets 1, Reset moves the counter to 2
    // and the next showing gets 3, so the old timer's Dismiss(1) does nothing.
    const std::uint64_t token = ++m_showToken;
    if (m_settings.autoComplete) {
        m_worker->Post(m_settings.formCompleteSeconds, [this, token] { Dismiss(token); });
    }
}

bool ConsentSdk::IsFormShowing() const {
    std::lock_guard lock(m_mutex);
    return m_formShowing;
}

bool ConsentSdk::CompleteForm() {
    std::lock_guard lock(m_mutex);
    if (!m_formShowing) return false;
    const std::uint64_t token = m_showToken;
    // Calling twice, or shortly before the automatic completion, is harmless: the first Dismiss
    // clears m_formShowing and later ones return early.
    m_worker->Post(0.0, [this, token] { Dismiss(token); });
    return true;
}

void ConsentSdk::Dismiss(std::uint64_t token) {
    ConsentCallback callback;
    {
        std::lock_guard lock(m_mutex);
        if (!m_formShowing || token != m_showToken) return;
        m_formShowing = false;
        // From here a load is answered with error 3 until Reset and a new successful request that
        // requires a form.
        m_formAvailable = false;
        m_status = ConsentStatus::Obtained;
        callback = std::move(m_onDismissed);
        m_onDismissed = nullptr;
    }
    if (callback) callback(std::nullopt);
}

void ConsentSdk::Reset() {
    std::lock_guard lock(m_mutex);
    m_status = ConsentStatus::Unknown;
    m_formAvailable = m_formLoaded = m_formShowing = false;
    ++m_showToken;  // a form still on its way to completing is dropped
    // The waiting dismissal callback is discarded without being called.
    m_onDismissed = nullptr;
}

}  // namespace services
