#pragma once
// The remote configuration: each member is a parameter of the remote configuration service and
// a key of the JSON texts (cached and packed), in declaration order. The initial values are those
// of a record made without text.
#include <string>

#include "engine/io/json_record.h"

namespace Harbix::Gildrun {

// RemoteConfig builds its starting record and its Reset record from `{}`, so editing an
// initialiser here changes both.
struct RemoteConfigDataModel {
    float PlayerMoveSpeed = 12.0f;
    // The spelling is part of the key, here and in DeltaTimeCameraMopve, CanLoadNewRewardProgess
    // and IDGamePlayVerion. Renaming a member means changing the service parameter and the JSON
    // texts too, or their value no longer reaches it.
    bool IsUseCameraFolow = true;
    float DeltaTimeCameraMopve = 0.12f;
    bool IsUseNewCharacter = false;
    bool CanLoadNewRewardProgess = false;
    int IDGamePlayVerion = 1;
    bool UseEngGameNew = true;
    // The text members from here to LocalizeSupport start empty, so readers must handle an empty
    // string until a configuration is installed.
    std::string ABSegment;
    std::string URLNewGame;
    std::string URLGame;
    std::string URLMoreGame;
    std::string URLPolicy;
    std::string URLTermOfService;
    // A single string here, while HxGameConfig::URLStorages and StorageManager take a list of
    // addresses.
    std::string URLStorages;
    // Holds JSON text, not the parsed table, so it needs a second parse. Inside this struct the
    // bare name means this member and hides the Harbix::LocalizeSupport type.
    std::string LocalizeSupport;
    bool AppOpenEnable = false;
    bool AppOpenEnableGameOpen = false;
    bool AppOpenEnableFirstTime = false;
    bool IsAdsReloadAfterFailed = false;
    float InterstitialTimeWaitLoad = 0.0f;
    bool IsFirstUserShowInterstitial = true;
    float InterstitialFirstTimeShow = 30.0f;
    int InterstitialMaxTimePlay = 3;
    float InterstitialTimeShow = 30.0f;
    bool InterstitialLoadBackup = false;
    float RewardedTimeShow = 15.0f;
    float RewardedAdsTimeWaitLoad = 5.0f;
    bool RewardedAdsKeepLoading = false;
    bool RewardedCanSkip = false;
    int BannerPosition = 0;
    int BannerType = 1;
    // A negative flag: true stands for disabled, the opposite sense of BannerEnableGame below.
    bool BannerDisableDisplay = true;
    bool BannerEnableGame = false;
    bool RewardedContinueForceShow = true;
    float ContinueTimeClose = 5.0f;
    bool IsAutoClosePopupContinue = true;
    float ContinueTimeShowButtonClose = 0.0f;
    int SongIndex = 0;
    bool SongUseRegion = true;
    bool SongUseCountry = true;
    int PopupMenuHomeCountToShow = 0;
    bool PopupDailyReward = true;
    bool PopupRateUs = true;
    int RateMinStar = 3;
    int RateMaxCountShow = 1;
    float MusicTimeLatency = 0.0f;
    float MusicTimeLatencyBluetooth = 0.2f;
    int CustomDuration = 30;
    int CustomAmplitude = 60;
    int GameResultSongDisplay = 10;
    int FirstTimeCoin = 100;
    float TimeSongDisplayImpression = 3.0f;
};

GILDRUN_JSON_TEXT(RemoteConfigDataModel)  // mapped in content_json.cpp

}  // namespace Harbix::Gildrun
