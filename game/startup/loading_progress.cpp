/*
 * Merges song and scene progress into one bar value. Updates go through Show, which keeps the
 * highest value so far, so only Begin lowers the bar.
 */
#include "game/startup/loading_progress.h"

#include <algorithm>

namespace Harbix::Gildrun {
namespace {

// NaN and out-of-range fractions read as the nearest end.
float Clamp01(float value) {
    // Comparisons with NaN are false, so NaN ends up as 0.
    return value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
}

}  // namespace

void LoadingProgress::Begin(bool downloading) {
    m_songShare = downloading ? DOWNLOAD_SHARE : LOCAL_SONG_SHARE;
    m_song = 0.0f;
    m_shown = 0.0f;
}

void LoadingProgress::SetSongFraction(float fraction) {
    m_song = std::max(m_song, Clamp01(fraction));
    Show(m_songShare * m_song);
}

void LoadingProgress::SongDone() {
    SetSongFraction(1.0f);
}

void LoadingProgress::SetSceneFraction(float progress) {
    // After a finished download, a progress of 0.45 gives 0.45 / 0.9 = 0.5 and a bar of 0.8 + 0.2
    // * 0.5 = 0.9.
    const float scene = Clamp01(Clamp01(progress) / SCENE_READY);
    Show(m_songShare * m_song + (1.0f - m_songShare) * scene);
}

void LoadingProgress::Complete() {
    m_song = 1.0f;
    Show(1.0f);
}

int LoadingProgress::Percent() const {
    // Rounded down, so that 100 % means done.
    return std::clamp(static_cast<int>(m_shown * 100.0f), 0, 100);
}

void LoadingProgress::Show(float value) {
    m_shown = std::max(m_shown, Clamp01(value));
}

}  // namespace Harbix::Gildrun
