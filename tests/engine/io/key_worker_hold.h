#pragma once
// Holds the save cipher's key workers before they derive, so that a test decides when a key
// prepared off the main thread becomes ready. Opened (and the cipher's kept keys dropped) when
// it goes, so that no worker outlives the test.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/io/save_cipher.h"

namespace engine::testing {

class KeyWorkerHold {
  public:
    KeyWorkerHold() {
        SaveCipher::ForgetKeys();
        SaveCipher::SetWorkerHold([this] {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_open; });
        });
    }
    ~KeyWorkerHold() {
        Open();
        if (m_opener.joinable()) m_opener.join();
        SaveCipher::SetWorkerHold(nullptr);
        SaveCipher::ForgetKeys();
    }
    KeyWorkerHold(const KeyWorkerHold&) = delete;
    KeyWorkerHold& operator=(const KeyWorkerHold&) = delete;

    void Open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

    // Opens from another thread once a caller waits for a held key (or Open was called), for a
    // test whose own thread is the one that will wait.
    void OpenWhenSomeoneWaits() {
        m_opener = std::thread([this] {
            while (!IsOpen()) {
                if (SaveCipher::CallersWaitingForKeys() > 0) {
                    m_sawWaiter = true;
                    Open();
                }
                std::this_thread::yield();
            }
        });
    }
    // After the opener ended (call Open first): whether a caller was seen waiting.
    bool SawWaiter() {
        Open();
        if (m_opener.joinable()) m_opener.join();
        return m_sawWaiter;
    }

  private:
    bool IsOpen() {
        std::lock_guard lock(m_mutex);
        return m_open;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    std::thread m_opener;
    bool m_sawWaiter = false;  // written by the opener only, read after joining it
};

}  // namespace engine::testing
