#pragma once
// The file store: relative names (such as "Music/abc.ogg") fetched from a list of base addresses,
// main first, into the app's private storage folder. StorageManager is the entry point; the
// controller behind IStorageController does the requests. Callbacks run on the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/singleton_mono.h"

namespace Harbix {

class IStorageController {
  public:
    using Callback = std::function<void()>;
    using Progress = std::function<void(float)>;
    // Whether downloaded bytes can be used; false, with the reason, keeps the stored file as it
    // was and fails the download. Runs on the thread that writes the download, so it may look
    // at nothing but its arguments.
    using ContentCheck =
        std::function<bool(const std::vector<std::uint8_t>& bytes, std::string& reason)>;

    virtual ~IStorageController() = default;
    virtual void SetUp(const std::vector<std::string>& urls) = 0;
    virtual void DownloadFile(const std::string& fileName, const std::string& fileDestination,
                              bool isEncryption, Callback donwloadSuccess = {},
                              Callback downloadFailed = {}, Progress downloadProgress = {},
                              bool isUseURLBackup = false, int indexURL = 0,
                              ContentCheck isUsable = {}) = 0;
    virtual void SaveFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                          bool isEncryption = false) = 0;
    virtual void CancelDownloadFile() = 0;
};

class StorageManager : public SingletonMono<StorageManager> {
  public:
    static constexpr std::string_view kTypeName = "StorageManager";
    using Callback = IStorageController::Callback;
    using Progress = IStorageController::Progress;
    using ContentCheck = IStorageController::ContentCheck;

    // The app's private storage folder; empty until Initialize.
    static inline std::string FILE_PATH;

    void Initialize(const std::vector<std::string>& urls);
    void SetupURLBackup(const std::vector<std::string>& urls);
    void DownloadFile(const std::string& fileName, bool isEncryption = false,
                      Callback downloadSuccess = {}, Callback downloadFailed = {},
                      Progress downloadProgress = {}, bool isUseURLBackup = false,
                      ContentCheck isUsable = {});
    void CancelDownloadFile();

    bool m_isInit = false;
    IStorageController* StorageController = nullptr;
};

}  // namespace Harbix
