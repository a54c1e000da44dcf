#pragma once
// Application-wide service events on the bus. None carries a payload. The values are fixed
// (gaps included) so that they stay stable wherever they are stored or compared as numbers.
#include <cstdint>

enum class HxEventID : std::int32_t {
    None = 0,
    DeeplinkOpen = 1,
    FirebaseInitSuccess = 2,
    FirebaseLoadRemoteCompleted = 3,
    AdsStatusChange = 14,
    AdsSDKInitSuccess = 15,
    AdsStartWaitToShow = 16,
    AdsWaitCompleted = 17,
    DownloadSongFailed = 22,
    LoadSongDownloadStart = 23,
    LoadSongSuccess = 24,
    LoadSongFailed = 25,
    LoadSongMP3Success = 26,
    AchievementDisplayStatus = 27,
    CoinChanged = 28,
    ListSongRefresh = 29,
    // The ad banner came on screen or went off it; screens make room for it while it shows.
    BannerShown = 30,
    BannerHidden = 31,
};
