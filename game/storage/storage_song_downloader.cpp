/*
 * Connects the sound layer's download interface to StorageManager and adds the song check to each
 * request. The same check is offered through IsUsableFile for bytes the caller already holds.
 */
#include "game/storage/storage_song_downloader.h"

#include <utility>
#include <vector>

#include "game/storage/song_file_check.h"
#include "game/storage/storage_manager.h"

namespace Harbix {

void StorageSongDownloader::DownloadFile(const std::string& fileName, bool isEncryption,
                                         Callback downloadSuccess, Callback downloadFailed,
                                         Progress downloadProgress, bool isUseURLBackup) {
    StorageManager::Instance().DownloadFile(
        fileName, isEncryption, std::move(downloadSuccess), std::move(downloadFailed),
        std::move(downloadProgress), isUseURLBackup,
        [fileName](const std::vector<std::uint8_t>& bytes, std::string& reason) {
            // fileName is captured by copy because the check runs later on the writing thread,
            // when the caller's string may be gone.
            return IsUsableSongFile(fileName, bytes, reason);
        });
}

bool StorageSongDownloader::IsUsableFile(std::string_view fileName,
                                         std::span<const std::uint8_t> bytes,
                                         std::string& reason) const {
    return IsUsableSongFile(fileName, bytes, reason);
}

}  // namespace Harbix
