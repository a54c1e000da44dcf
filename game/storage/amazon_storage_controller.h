#pragma once
// The file store's one controller: GET requests for base address + "/" + name, tried on the
// backup addresses when an address cannot be reached, written into the app's private storage.
// A component on the storage manager's object; its HTTP client is polled in Update, so every
// callback runs on the main thread. Downloaded data is written on a background thread (a song is
// megabytes, synced to disk) and reported at a later Poll.
//
// A download reports exactly one outcome: success once the file is in place, otherwise failure
// (no network, an unsafe name, an answer other than 2xx, a body cut short, a cancel, a time-out,
// a body that is too large, fails the caller's content check or cannot be written). Files are
// replaced only by a complete, usable download: the data is checked and goes to "<file>.part"
// first, on the writing thread, and is renamed over the previous copy at the end.
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/net/http_client.h"
#include "game/storage/storage_manager.h"

namespace Harbix {

class AmazonStorageController : public engine::Component, public IStorageController {
  public:
    static constexpr std::string_view kTypeName = "AmazonStorageController";
    static constexpr std::string_view LOG_TAG = "[Storage] ";
    // Addresses of the cloud storage service carry its name; there an object's name is a single
    // path segment ("/" encoded) and the content is asked for with "?alt=media".
    static constexpr std::string_view CLOUD_STORAGE_NAME = "firebasestorage";
    // Songs are a few megabytes; anything above this is not one of ours.
    static constexpr std::size_t MAX_BODY_BYTES = 64u * 1024u * 1024u;

    AmazonStorageController();

    std::string_view TypeName() const override { return kTypeName; }
    void Update() override { Poll(); }

    void SetUp(const std::vector<std::string>& urls) override;
    // `fileDestination` must lie inside StorageManager::FILE_PATH.
    void DownloadFile(const std::string& fileName, const std::string& fileDestination,
                      bool isEncryption, Callback donwloadSuccess = {},
                      Callback downloadFailed = {}, Progress downloadProgress = {},
                      bool isUseURLBackup = false, int indexURL = 0,
                      ContentCheck isUsable = {}) override;
    // Failures are logged (and sent as "download_file_failed"); nothing is reported back.
    void SaveFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                  bool isEncryption = false) override;
    // Takes effect at the running downloads' next progress report.
    void CancelDownloadFile() override;

    // Waits for writes still running; no callback runs afterwards.
    ~AmazonStorageController() override;

    // Runs the callbacks of requests that progressed or ended and of finished writes; Update
    // calls it every frame.
    void Poll();
    // Time-outs and body limit of the requests started from now on.
    void SetRequestOptions(const engine::HttpRequestOptions& options) { m_options = options; }
    const std::vector<std::string>& URLs() const { return m_urls; }
    bool IsCancelRequested() const { return isCancelDownload; }

    // The name asked of `baseUrl` for `fileName`.
    static std::string RequestName(std::string_view baseUrl, std::string_view fileName);

  private:
    struct Attempt;
    struct WriteResult {
        bool ok = false;
        std::string error;
    };
    struct PendingWrite {
        std::shared_ptr<Attempt> attempt;
        std::future<WriteResult> result;
    };

    void StartAttempt(const std::shared_ptr<Attempt>& attempt);
    void OnProgress(const std::shared_ptr<Attempt>& attempt, const engine::HttpProgress& progress);
    void OnCompleted(const std::shared_ptr<Attempt>& attempt, engine::HttpResponse response);
    void OnWritten(const std::shared_ptr<Attempt>& attempt, const WriteResult& result);
    void TryNextAddressOrFail(const std::shared_ptr<Attempt>& attempt);
    // Not ok, with the error, when the data is not in place; the previous file is then
    // untouched. Any thread.
    static WriteResult WriteFile(const std::filesystem::path& root,
                                 const std::filesystem::path& destination,
                                 const std::vector<std::uint8_t>& bytes, bool isEncryption);
    // WriteFile of bytes that pass `isUsable` (when given). Any thread.
    static WriteResult CheckAndWriteFile(const std::filesystem::path& root,
                                         const std::filesystem::path& destination,
                                         const std::vector<std::uint8_t>& bytes, bool isEncryption,
                                         const ContentCheck& isUsable);

    std::vector<std::string> m_urls;
    int m_countURL = 0;
    bool isCancelDownload = false;
    engine::HttpRequestOptions m_options;
    std::unique_ptr<engine::HttpClient> m_client;
    std::vector<PendingWrite> m_writes;
    std::vector<PendingWrite> m_finishedWrites;  // reused by Poll
};

}  // namespace Harbix
