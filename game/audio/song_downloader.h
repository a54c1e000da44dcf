#pragma once
// The file-store download the sound layer asks for. The storage manager implements it; until one
// is installed every request fails, so the loading flow's failure path is the one that runs.
#include <functional>
#include <string>

namespace Harbix {

class SongDownloader {
  public:
    using Callback = std::function<void()>;
    using Progress = std::function<void(float)>;

    virtual ~SongDownloader() = default;

    // Fetches `fileName` (relative, e.g. "Music/abc.ogg") into the app's private storage folder
    // joined with `fileName`. Callbacks run on the main thread, exactly one of them per request.
    virtual void DownloadFile(const std::string& fileName, bool isEncryption,
                              Callback downloadSuccess, Callback downloadFailed,
                              Progress downloadProgress, bool isUseURLBackup) = 0;
};

// Used while no storage layer exists: reports failure at once.
class UnavailableSongDownloader : public SongDownloader {
  public:
    void DownloadFile(const std::string& fileName, bool isEncryption, Callback downloadSuccess,
                      Callback downloadFailed, Progress downloadProgress,
                      bool isUseURLBackup) override;
};

}  // namespace Harbix
