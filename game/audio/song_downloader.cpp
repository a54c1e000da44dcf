/*
 * Refuses a download by logging the file name and running the failure callback inside the call, so
 * the caller's failure handling has already run when DownloadFile returns.
 */
#include "game/audio/song_downloader.h"

#include "engine/core/log.h"

namespace Harbix {

void UnavailableSongDownloader::DownloadFile(const std::string& fileName, bool /*isEncryption*/,
                                             Callback /*downloadSuccess*/, Callback downloadFailed,
                                             Progress /*downloadProgress*/,
                                             bool /*isUseURLBackup*/) {
    engine::Log::Warning("SoundManager: no file store set up; cannot download " + fileName);
    if (downloadFailed) downloadFailed();
}

}  // namespace Harbix
