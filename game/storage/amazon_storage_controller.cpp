/*
 * Downloads named files over HTTP from a list of addresses and stores them under the storage
 * folder. SetUp has to supply the addresses first; DownloadFile then checks its arguments, packs
 * them into an Attempt and starts a request. A received body is checked and written on a
 * background thread, and Poll, which has to be called repeatedly, drives the client and hands
 * finished writes to OnWritten. When an address cannot be reached, the same Attempt moves on to
 * the next one if backups are allowed. The cancel flag is shared by the controller's downloads.
 */
#include "game/storage/amazon_storage_controller.h"

#include <chrono>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/durable_file.h"
#include "engine/io/safe_path.h"
#include "engine/io/save_file.h"
#include "engine/platform/network.h"
#include "game/base/event_dispatcher.h"
#include "game/content/hx_game_config.h"
#include "game/ports/ports.h"

namespace Harbix {

// One request of a download: the caller's arguments, kept as given so that every attempt
// builds its name afresh, and the address the attempt went to.
struct AmazonStorageController::Attempt {
    std::string fileName;
    std::string fileDestination;
    bool isEncryption = false;
    Callback downloadSuccess;
    Callback downloadFailed;
    Progress downloadProgress;
    bool isUseURLBackup = false;
    // Index into m_urls; TryNextAddressOrFail raises it when the attempt moves on.
    int indexURL = 0;
    ContentCheck isUsable;

    std::string baseUrl;
    std::string requestName;
    // Kept so that OnProgress can cancel this very request.
    engine::HttpRequestId id = 0;
};

namespace {

// Callers may leave a callback empty; it is then skipped.
void Run(const IStorageController::Callback& callback) {
    if (callback) callback();
}

// Names come from catalogues and servers: they become part of an address and of a path.
bool IsSafeFileName(const std::string& fileName, std::string& reason) {
    if (!engine::IsSafeRelativePath(fileName, &reason)) return false;
    for (char c : fileName) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as below
        // 0x20 without the cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            reason = "control character in name";
            return false;
        }
    }
    return true;
}

// `destination` relative to `root`, or empty when it is not strictly inside it.
std::filesystem::path InsideRoot(const std::filesystem::path& root,
                                 const std::filesystem::path& destination) {
    if (root.empty() || !destination.is_absolute()) return {};
    // Works on the text of the paths, so the destination need not exist yet. With root
    // /data/files, /data/files/a/../b gives "b", while /data/files/../x gives "../x" and is
    // refused below.
    std::filesystem::path relative =
        destination.lexically_normal().lexically_relative(root.lexically_normal());
    // "." is the root itself. The first path component is compared as a whole, so a file named
    // "..a" still passes.
    if (relative.empty() || relative == "." || *relative.begin() == "..") return {};
    return relative;
}

// Reads the sequence length from the lead byte's high bits, then adds six bits per following byte.
// E2 82 AC starts with 2, becomes 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364, which is U+20AC.
bool IsValidUtf8(const std::vector<std::uint8_t>& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xe0) == 0xc0) {
            length = 2;
            code = lead & 0x1f;
        } else if ((lead & 0xf0) == 0xe0) {
            length = 3;
            code = lead & 0x0f;
        } else if ((lead & 0xf8) == 0xf0) {
            length = 4;
            code = lead & 0x07;
        } else {
            // A continuation byte (0x80 to 0xBF) in the lead position ends here, as do 0xF8 and
            // above.
            return false;
        }
        // A sequence cut off by the end of the data is refused before its missing bytes are read.
        if (bytes.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xc0) != 0x80) return false;
            code = (code << 6) | (bytes[i + k] & 0x3f);
        }
        // Smallest code that needs each length, indexed by length. C0 80 decodes to 0, below the
        // 0x80 that two bytes require, so this overlong form is refused; so are surrogates and
        // codes past U+10FFFF.
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += length;
    }
    return true;
}

}  // namespace

AmazonStorageController::AmazonStorageController()
    : m_client(std::make_unique<engine::HttpClient>()) {
    m_options.maxBodyBytes = MAX_BODY_BYTES;
}

void AmazonStorageController::SetUp(const std::vector<std::string>& urls) {
    m_urls = urls;
    // Has to match m_urls: the index checks in DownloadFile and TryNextAddressOrFail use this
    // count, and StartAttempt then indexes the vector without a check of its own.
    m_countURL = static_cast<int>(m_urls.size());
}

// For a base address containing CLOUD_STORAGE_NAME, "songs/a.mp3" becomes
// "songs%2Fa.mp3?alt=media"; for others the name stays as it is. Only slashes are escaped.
std::string AmazonStorageController::RequestName(std::string_view baseUrl,
                                                 std::string_view fileName) {
    if (baseUrl.find(CLOUD_STORAGE_NAME) == std::string_view::npos) return std::string(fileName);
    std::string name;
    // Room for the ten characters of "?alt=media" and two more for each of three escaped slashes;
    // longer names simply grow the string.
    name.reserve(fileName.size() + 16);
    for (char c : fileName) {
        if (c == '/') {
            name += "%2F";
        } else {
            name += c;
        }
    }
    name += "?alt=media";
    return name;
}

// Refuses a bad name, destination or address index before anything is sent. In those cases, and
// without a network, downloadFailed runs before this call returns, so callers have to be ready for
// it by then.
void AmazonStorageController::DownloadFile(const std::string& fileName,
                                           const std::string& fileDestination, bool isEncryption,
                                           Callback donwloadSuccess, Callback downloadFailed,
                                           Progress downloadProgress, bool isUseURLBackup,
                                           int indexURL, ContentCheck isUsable) {
    std::string reason;
    if (!IsSafeFileName(fileName, reason)) {
        engine::Log::Warning(std::string(LOG_TAG) + "refused file name (" + reason + ")");
        Run(downloadFailed);
        return;
    }
    if (InsideRoot(StorageManager::FILE_PATH, fileDestination).empty()) {
        engine::Log::Warning(std::string(LOG_TAG) + "refused " + fileName +
                             ": destination outside the storage folder");
        Run(downloadFailed);
        return;
    }
    if (indexURL < 0 || indexURL >= m_countURL) {
        engine::Log::Warning(std::string(LOG_TAG) + "no storage address " +
                             std::to_string(indexURL) + " for " + fileName);
        Run(downloadFailed);
        return;
    }

    // Shared, because the request's callbacks and later the pending write keep the attempt alive
    // after this call has returned.
    auto attempt = std::make_shared<Attempt>();
    attempt->fileName = fileName;
    attempt->fileDestination = fileDestination;
    attempt->isEncryption = isEncryption;
    attempt->downloadSuccess = std::move(donwloadSuccess);
    attempt->downloadFailed = std::move(downloadFailed);
    attempt->downloadProgress = std::move(downloadProgress);
    attempt->isUseURLBackup = isUseURLBackup;
    attempt->indexURL = indexURL;
    attempt->isUsable = std::move(isUsable);
    StartAttempt(attempt);
}

void AmazonStorageController::StartAttempt(const std::shared_ptr<Attempt>& attempt) {
    // Asked again for every address, so losing the network between two attempts ends the download
    // instead of trying the remaining backups.
    if (!engine::Network::IsReachable()) {
        engine::Log::Warning(std::string(LOG_TAG) + "no network; " + attempt->fileName +
                             " not downloaded");
        Gildrun::Ports::Analytics().LogEvent("download_file_no_network");
        Run(attempt->downloadFailed);
        return;
    }
    attempt->baseUrl = m_urls[static_cast<std::size_t>(attempt->indexURL)];
    if (attempt->indexURL > 0) {
        Gildrun::Ports::Analytics().LogEvent("download_file_backup_url_start",
                                             {{"id", attempt->baseUrl}});
    }
    // A cancel left over from before must not stop this attempt at its first progress report.
    isCancelDownload = false;
    // Built per attempt, since a backup address may need the other form of the name.
    attempt->requestName = RequestName(attempt->baseUrl, attempt->fileName);

    engine::HttpClient::ProgressCallback onProgress;
    if (attempt->downloadProgress) {
        onProgress = [this, attempt](const engine::HttpProgress& p) { OnProgress(attempt, p); };
    }
    attempt->id = m_client->Get(
        attempt->baseUrl + "/" + attempt->requestName, m_options,
        [this, attempt](engine::HttpResponse r) { OnCompleted(attempt, std::move(r)); },
        std::move(onProgress));
}

void AmazonStorageController::OnProgress(const std::shared_ptr<Attempt>& attempt,
                                         const engine::HttpProgress& progress) {
    // 3 MB of 4 MB gives 0.75; with an unknown total the fraction stays 0.
    const float fraction = progress.totalKnown() ? static_cast<float>(progress.received) /
                                                       static_cast<float>(progress.total)
                                                 : 0.f;
    // Not empty here: StartAttempt installs this handler only when the caller gave a progress
    // callback.
    attempt->downloadProgress(fraction);
    if (!isCancelDownload) return;
    // Lowered by the first report that sees it, so one cancel call stops one request.
    isCancelDownload = false;
    m_client->Cancel(attempt->id);
    // Listeners learn of the cancel through this event; downloadFailed is not called from here.
    EventDispatcher::Instance().PostEvent(HxEventID::DownloadSongFailed);
    Gildrun::Ports::Analytics().LogEvent("download_file_cancel", {{"id", attempt->requestName}});
}

void AmazonStorageController::OnCompleted(const std::shared_ptr<Attempt>& attempt,
                                          engine::HttpResponse response) {
    const std::string what = std::string(LOG_TAG) + attempt->requestName + " from address " +
                             std::to_string(attempt->indexURL);
    switch (response.status) {
        case engine::HttpStatus::Ok: {
            // The root is read here, on the main thread, where it is set. A song is megabytes:
            // it is checked on the writing thread too.
            m_writes.push_back(PendingWrite{
                attempt, std::async(std::launch::async,
                                    [root = std::filesystem::path(StorageManager::FILE_PATH),
                                     destination = std::filesystem::path(attempt->fileDestination),
                                     body = std::move(response.body),
                                     encrypt = attempt->isEncryption, check = attempt->isUsable] {
                                        // Works on values captured on the main thread, so it reads
                                        // neither StorageManager nor the attempt. The content
                                        // check runs on this thread too and must not rely on
                                        // main-thread state.
                                        return CheckAndWriteFile(root, destination, body, encrypt,
                                                                 check);
                                    })});
            // No callback has run yet; OnWritten calls one after Poll finds the write finished.
            return;
        }
        case engine::HttpStatus::ConnectTimeout:
        case engine::HttpStatus::NetworkError:
            engine::Log::Warning(what + ": " + engine::ToString(response.status) + " " +
                                 response.error);
            // The address itself could not be reached, so another one may still have the file.
            TryNextAddressOrFail(attempt);
            return;
        case engine::HttpStatus::HttpError:
        case engine::HttpStatus::Timeout:
        case engine::HttpStatus::Aborted:
        case engine::HttpStatus::TooLarge:
        case engine::HttpStatus::InvalidUrl:
            engine::Log::Warning(
                what + ": " + engine::ToString(response.status) + " " +
                (response.httpCode ? std::to_string(response.httpCode) + " " : std::string()) +
                response.error);
            // These results end the download even when backups are allowed: a 404 from address 0
            // does not lead to address 1.
            Run(attempt->downloadFailed);
            return;
    }
    // A state this code does not know: treat it as an unreachable address.
    TryNextAddressOrFail(attempt);
}

void AmazonStorageController::OnWritten(const std::shared_ptr<Attempt>& attempt,
                                        const WriteResult& result) {
    const std::string what = std::string(LOG_TAG) + attempt->requestName + " from address " +
                             std::to_string(attempt->indexURL);
    // A body refused by the content check arrives here as well, and no other address is tried for
    // it.
    if (!result.ok) {
        engine::Log::Error(what + ": could not be stored: " + result.error);
        Gildrun::Ports::Analytics().LogEvent("download_file_failed", {{"id", result.error}});
        Run(attempt->downloadFailed);
        return;
    }
    engine::Log::Info(what + ": downloaded");
    Run(attempt->downloadSuccess);
    if (attempt->indexURL > 0) {
        Gildrun::Ports::Analytics().LogEvent("download_file_backup_url_success",
                                             {{"id", attempt->baseUrl}});
    }
}

// Moves forward only. With three addresses, an attempt at index 1 goes on to 2, and one at 2
// fails, as 2 < 2 is false; one started at 1 does not return to 0.
void AmazonStorageController::TryNextAddressOrFail(const std::shared_ptr<Attempt>& attempt) {
    if (attempt->isUseURLBackup && attempt->indexURL < m_countURL - 1) {
        ++attempt->indexURL;
        StartAttempt(attempt);
        return;
    }
    Run(attempt->downloadFailed);
}

// Writes on the calling thread. The name has to be a full path inside the storage folder, because
// InsideRoot refuses relative ones; a failure shows only in the log and analytics.
void AmazonStorageController::SaveFile(const std::string& fileName,
                                       const std::vector<std::uint8_t>& bytes, bool isEncryption) {
    const WriteResult result = WriteFile(StorageManager::FILE_PATH, fileName, bytes, isEncryption);
    if (!result.ok) {
        engine::Log::Error(std::string(LOG_TAG) + "saving failed: " + result.error);
        Gildrun::Ports::Analytics().LogEvent("download_file_failed", {{"id", result.error}});
    }
}

AmazonStorageController::WriteResult AmazonStorageController::CheckAndWriteFile(
    const std::filesystem::path& root, const std::filesystem::path& destination,
    const std::vector<std::uint8_t>& bytes, bool isEncryption, const ContentCheck& isUsable) {
    // Without a check any content is accepted. A refused body is not written, so a file already
    // stored under that name stays.
    if (std::string reason; isUsable && !isUsable(bytes, reason)) {
        return {false, InsideRoot(root, destination).generic_string() + ": unusable: " + reason};
    }
    return WriteFile(root, destination, bytes, isEncryption);
}

AmazonStorageController::WriteResult AmazonStorageController::WriteFile(
    const std::filesystem::path& root, const std::filesystem::path& destination,
    const std::vector<std::uint8_t>& bytes, bool isEncryption) {
    const std::filesystem::path relative = InsideRoot(root, destination);
    if (relative.empty()) return {false, "destination outside the storage folder"};
    if (isEncryption) {
        // Encrypted content is stored as a text entry of a save file, so binary data is refused.
        if (!IsValidUtf8(bytes)) return {false, relative.generic_string() + ": not UTF-8 text"};
        engine::SaveSettings settings = HxGameConfig::SaveSetting();
        // The game's usual save settings apply except for the folder, which makes the relative
        // path count from root.
        settings.directory = root;
        const std::string text(bytes.begin(), bytes.end());
        if (!engine::SaveFile::SaveEntry(engine::SaveFile::kDefaultKey, text,
                                         relative.generic_string(), settings)) {
            return {false, relative.generic_string() + ": save file not written"};
        }
        return {true, {}};
    }

    // Two downloads of one name must not interleave in its temporary file.
    static std::mutex writeMutex;
    // Held until the function returns, so it covers the rename too; plain writes therefore run one
    // at a time, whatever their names.
    std::lock_guard lock(writeMutex);

    const std::filesystem::path target = root / relative;
    std::error_code ec;
    // An existing folder is not an error here.
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) return {false, relative.generic_string() + ": " + ec.message()};
    std::filesystem::path part = target;
    // Appends to the name itself: "a.mp3" becomes "a.mp3.part" in the same folder, so the rename
    // below stays within one folder.
    part += ".part";
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string error;
    // The data goes to the side file first, so a failed write leaves an earlier target untouched.
    if (!engine::DurableFile::WriteAndSync(part, data, error)) {
        std::filesystem::remove(part, ec);
        return {false, error};
    }
    // Replaces an existing target.
    std::filesystem::rename(part, target, ec);
    if (ec) {
        // The message is built before the clean-up, because remove overwrites ec.
        error = relative.generic_string() + ": " + ec.message();
        std::filesystem::remove(part, ec);
        return {false, error};
    }
    return {true, {}};
}

// Only raises the flag. The request is stopped by the next OnProgress call, which happens for
// downloads that were given a progress callback.
void AmazonStorageController::CancelDownloadFile() {
    if (!isCancelDownload) isCancelDownload = true;
}

AmazonStorageController::~AmazonStorageController() {
    // Lets running writes finish; their callbacks are not called.
    for (PendingWrite& write : m_writes) write.result.wait();
}

void AmazonStorageController::Poll() {
    // Comes first, as completed requests add their writes to the list examined below.
    m_client->Poll();
    if (m_writes.empty()) return;
    // Callbacks may start downloads, so finished writes leave the list before any runs.
    m_finishedWrites.clear();
    for (auto it = m_writes.begin(); it != m_writes.end();) {
        // A zero wait only asks whether the task is done, so a slow write does not hold up the
        // caller.
        if (it->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            m_finishedWrites.push_back(std::move(*it));
            it = m_writes.erase(it);
        } else {
            ++it;
        }
    }
    // Each future gives its result once, and get() rethrows what the task threw. A callback must
    // not call Poll, which could clear the list this loop is walking.
    for (PendingWrite& write : m_finishedWrites) OnWritten(write.attempt, write.result.get());
    m_finishedWrites.clear();
}

}  // namespace Harbix
