#pragma once
// The sound layer's song downloads, served by the file store.
#include <string>

#include "game/audio/song_downloader.h"

namespace Harbix {

class StorageSongDownloader : public SongDownloader {
  public:
    void DownloadFile(const std::string& fileName, bool isEncryption, Callback downloadSuccess,
                      Callback downloadFailed, Progress downloadProgress,
                      bool isUseURLBackup) override;
};

}  // namespace Harbix
