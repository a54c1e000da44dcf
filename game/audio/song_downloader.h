#pragma once
// The file-store download the sound layer asks for. The storage manager implements it; until one
// is installed every request fails, so the loading flow's failure path is the one that runs.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Harbix {

class SongDownloader {
  public:
    using Callback = std::function<void()>;
    using Progress = std::function<void(float)>;

    virtual ~SongDownloader() = default;

    // Fetches `fileName` (relative, e.g. "Music/abc.ogg") into the app's private storage folder
    // joined with `fileName`. Callbacks run on the main thread, exactly one of them per request.
    // A download that is not a usable file of its kind fails and leaves no file behind.
    virtual void DownloadFile(const std::string& fileName, bool isEncryption,
                              Callback downloadSuccess, Callback downloadFailed,
                              Progress downloadProgress, bool isUseURLBackup) = 0;

    // Whether the contents of `fileName` (as named for DownloadFile) can be used; false with the
    // reason when not. The sound layer asks it of a cached note file before reading it, and
    // removes one that fails so that the next load downloads it again. Any thread.
    virtual bool IsUsableFile(std::string_view /*fileName*/,
                              std::span<const std::uint8_t> /*bytes*/,
                              std::string& /*reason*/) const {
        return true;
    }
};

// Used while no storage layer exists: reports failure at once.
class UnavailableSongDownloader : public SongDownloader {
  public:
    void DownloadFile(const std::string& fileName, bool isEncryption, Callback downloadSuccess,
                      Callback downloadFailed, Progress downloadProgress,
                      bool isUseURLBackup) override;
};

}  // namespace Harbix
