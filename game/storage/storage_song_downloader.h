#pragma once
// The sound layer's song downloads, served by the file store. A download is kept only when it
// is a usable song file (IsUsableSongFile), checked on the thread that writes it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/audio/song_downloader.h"

namespace Harbix {

class StorageSongDownloader : public SongDownloader {
  public:
    void DownloadFile(const std::string& fileName, bool isEncryption, Callback downloadSuccess,
                      Callback downloadFailed, Progress downloadProgress,
                      bool isUseURLBackup) override;
    bool IsUsableFile(std::string_view fileName, std::span<const std::uint8_t> bytes,
                      std::string& reason) const override;
};

}  // namespace Harbix
