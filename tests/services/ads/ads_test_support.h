#pragma once
// Shared by the ad SDK tests: a thread-safe record of callbacks in arrival order, waited on with
// a generous deadline that only guards against hangs.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/ads/ads_settings.h"

namespace services::testing {

class CallbackLog {
  public:
    void Add(std::string entry) {
        {
            std::lock_guard lock(m_mutex);
            m_entries.push_back(std::move(entry));
            if (std::this_thread::get_id() == m_testThread) m_onTestThread = true;
        }
        m_changed.notify_all();
    }
    // True once `count` entries have arrived.
    bool WaitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10),
                                  [&] { return m_entries.size() >= count; });
    }
    bool WaitForEntry(const std::string& entry) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] {
            for (const auto& e : m_entries) {
                if (e == entry) return true;
            }
            return false;
        });
    }
    std::vector<std::string> Entries() const {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    // Whether any callback ran on the thread that made the log (the test's own).
    bool AnyOnTestThread() const {
        std::lock_guard lock(m_mutex);
        return m_onTestThread;
    }

  private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_entries;
    std::thread::id m_testThread = std::this_thread::get_id();
    bool m_onTestThread = false;
};

// Every unit answers within a few milliseconds.
inline AdUnitSettings FastUnit() {
    AdUnitSettings unit;
    unit.loadSeconds = 0.002f;
    return unit;
}

inline MediationSettings FastMediation() {
    MediationSettings settings;
    settings.initSeconds = 0.002f;
    settings.formats.interstitial = FastUnit();
    settings.formats.rewarded = FastUnit();
    settings.formats.banner = FastUnit();
    settings.formats.mrec = FastUnit();
    settings.formats.appOpen = FastUnit();
    return settings;
}

inline NetworkSettings FastNetwork() {
    NetworkSettings settings;
    settings.initSeconds = 0.002f;
    settings.appOpen = FastUnit();
    settings.banner = FastUnit();
    return settings;
}

inline ConsentSettings FastConsent() {
    ConsentSettings settings;
    settings.requestSeconds = 0.002f;
    settings.formLoadSeconds = 0.002f;
    settings.formCompleteSeconds = 0.002f;
    return settings;
}

}  // namespace services::testing
