/*
 * Forwards song requests unchanged to the StorageManager singleton, whose name checks and failure
 * callbacks therefore apply to songs too.
 */
#include "game/content/storage_song_downloader.h"

#include <utility>

#include "game/content/storage_manager.h"

namespace Harbix {

void StorageSongDownloader::DownloadFile(const std::string& fileName, bool isEncryption,
                                         Callback downloadSuccess, Callback downloadFailed,
                                         Progress downloadProgress, bool isUseURLBackup) {
    // The callbacks arrive by value, so moving them avoids another copy.
    StorageManager::Instance().DownloadFile(fileName, isEncryption, std::move(downloadSuccess),
                                            std::move(downloadFailed), std::move(downloadProgress),
                                            isUseURLBackup);
}

}  // namespace Harbix
