#pragma once
// The loading scene's bar as one number: first the song (its download, when it has one), then
// the run's scene. Each stage fills its share of the bar by its own fraction; the value shown
// never goes back, and it is full once the scene may open.
//
//   LoadingProgress bar;
//   bar.Begin(/*downloading=*/true);
//   bar.SetSongFraction(received / total);   // while the song downloads
//   bar.SongDone();
//   bar.SetSceneFraction(operation.Progress());
//   bar.Complete();                          // the scene opens: 100 %
namespace Harbix::Gildrun {

class LoadingProgress {
  public:
    // A download takes most of the wait; a song already on the device takes next to none.
    static constexpr float DOWNLOAD_SHARE = 0.8f;
    static constexpr float LOCAL_SONG_SHARE = 0.1f;
    // A background scene load reports 0.9 when all that is left is to open it.
    static constexpr float SCENE_READY = 0.9f;

    // Starts again from an empty bar.
    void Begin(bool downloading);
    // The song's download: received / total, 0 to 1.
    void SetSongFraction(float fraction);
    void SongDone();
    // The scene load's own progress, 0 to SCENE_READY.
    void SetSceneFraction(float progress);
    void Complete();

    // 0 to 1, never less than the last value.
    float Value() const { return m_shown; }
    // Whole percent, 0 to 100.
    int Percent() const;

  private:
    void Show(float value);

    float m_songShare = LOCAL_SONG_SHARE;
    float m_song = 0.0f;
    float m_shown = 0.0f;
};

}  // namespace Harbix::Gildrun
