// Member names are the keys of the data files, the cached copies and the remote parameters, in
// their order.
#include "game/content/content_json.h"

#include "game/rules/rules_json.h"

namespace Harbix {

// Ties a record's fields to JSON keys of the same spelling, so renaming a field here renames its
// key, and data written under the old key no longer fills it. A field added to a struct needs its
// name here too, or it is neither read nor written. HxDebugDataModel, for example, is saved by
// HxGameConfig with the keys IsSkipAds, IsAutoPlay, CurrentCountry and DisableUI.
GILDRUN_JSON_RECORD(GameConfigVersion, Version, VersionSongServes)

GILDRUN_JSON_RECORD(ListSongServersConfig, Version, MinVersionSupport, ListSong)

GILDRUN_JSON_RECORD(HxDebugDataModel, IsSkipAds, IsAutoPlay, CurrentCountry, DisableUI)

GILDRUN_JSON_RECORD(RegionDataModel, ID, ListCountry)

GILDRUN_JSON_RECORD(LocalizeSupport, ListCountry, ListRegion)

}  // namespace Harbix

namespace Harbix::Gildrun {

// The keys are matched as spelled, so a name such as IsUseCameraFolow has to agree with the struct
// and with the data that carries it.
GILDRUN_JSON_RECORD(RemoteConfigDataModel, PlayerMoveSpeed, IsUseCameraFolow, DeltaTimeCameraMopve,
                    IsUseNewCharacter, CanLoadNewRewardProgess, IDGamePlayVerion, UseEngGameNew,
                    ABSegment, URLNewGame, URLGame, URLMoreGame, URLPolicy, URLTermOfService,
                    URLStorages, LocalizeSupport, AppOpenEnable, AppOpenEnableGameOpen,
                    AppOpenEnableFirstTime, IsAdsReloadAfterFailed, InterstitialTimeWaitLoad,
                    IsFirstUserShowInterstitial, InterstitialFirstTimeShow, InterstitialMaxTimePlay,
                    InterstitialTimeShow, InterstitialLoadBackup, RewardedTimeShow,
                    RewardedAdsTimeWaitLoad, RewardedAdsKeepLoading, RewardedCanSkip,
                    BannerPosition, BannerType, BannerDisableDisplay, BannerEnableGame,
                    RewardedContinueForceShow, ContinueTimeClose, IsAutoClosePopupContinue,
                    ContinueTimeShowButtonClose, SongIndex, SongUseRegion, SongUseCountry,
                    PopupMenuHomeCountToShow, PopupDailyReward, PopupRateUs, RateMinStar,
                    RateMaxCountShow, MusicTimeLatency, MusicTimeLatencyBluetooth, CustomDuration,
                    CustomAmplitude, GameResultSongDisplay, FirstTimeCoin,
                    TimeSongDisplayImpression)

}  // namespace Harbix::Gildrun
