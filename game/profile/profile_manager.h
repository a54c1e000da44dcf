#pragma once
// Everything the game remembers about the player: one UserDataModel in memory, loaded once at
// start-up from the encrypted save file "user_data" (entry "MyData") and written back shortly
// after each change.
//
// Saves: a request is turned away while one was accepted less than MIN_TIME_SAVE ago, because
// the write that request started serialises the record when it runs, 0.2 s later, and so carries
// every change made up to then. A request turned away when that write has already gone out gets
// a write of its own when the window closes. Ordinary requests are held back while the main game
// scene is active and made when it is left; forced ones never are. Both the throttle and the
// wait follow real time, so slow motion or a paused game does not hold saves back.
//
// Loading falls back from "user_data" to the copy the save-file library kept from before the
// last save, and only then to a new record.
//
// Main thread only, except CurrencyCoinEarn and CurrencyCoinSpend, which hand their work to the
// main thread.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "game/ads/hx_ad_info.h"
#include "game/base/singleton_mono.h"
#include "game/profile/shop_item_data_model.h"
#include "game/profile/song_score_data_model.h"
#include "game/profile/user_data_model.h"
#include "game/rules/song_data_model.h"

namespace Harbix {

class ProfileManager : public SingletonMono<ProfileManager> {
  public:
    static constexpr std::string_view kTypeName = "ProfileManager";
    static constexpr std::string_view LOG_TAG = "[ProfileManager] ";
    static constexpr double MIN_TIME_SAVE = 0.2;
    // Sources of earned coins.
    static constexpr std::string_view CURRENCY_ADS = "ads";
    static constexpr std::string_view CURRENCY_LEVEL = "level";
    static constexpr std::string_view CURRENCY_ACHIEVEMENT = "achievement";
    // The save file of the record, relative to the app's data folder.
    static constexpr std::string_view USER_DATA = "user_data";

    // Starts deriving the key of "user_data" off the main thread; a launch calls it as soon as
    // the data folder is set, so that the first load or save does not spend the derivation.
    static void PrepareSaveKey();
    // Once per app run: loads the record, then posts AdsStatusChange. Later calls do nothing.
    void Initialize();
    void LoadUserData();
    // A fresh record with the starting coins, saved at once.
    void CreateNewUserData();
    void SaveLocalUserData(bool forceSave = false);
    // Replaces the record (ordinary save); with isReloadGame the game reloads to the home menu.
    void SyncData(UserDataModel userData, bool isReloadGame = false);

    // Setters whose value equals the stored one change nothing and request nothing.
    const UserDataModel& UserData() const { return m_userData; }
    void SetUserData(UserDataModel userData);  // no save
    // The coin balance. Setting it posts CoinChanged and saves: at once (forced; what the screens
    // use), or later (an ordinary save, throttled and held back during a run). No bound is
    // enforced: callers check the balance before spending.
    int Coin() const { return m_userData.Coin; }
    void SetCoinSavedNow(int value);
    void SetCoinSavedLater(int value);
    int CurrentLevel() const { return m_userData.CurrentLevel; }
    void SetCurrentLevel(int value);
    int PetID() const { return m_userData.IDPet; }
    void SetPetID(int value);
    int WingID() const { return m_userData.IDWing; }
    void SetWingID(int value);
    int PercentRewardProges() const { return m_userData.PercentRewardProgess; }
    void SetPercentRewardProges(int value);
    const ShopItemDataModel& WingRewardData() const { return m_userData.WingRewardData; }
    void SetWingRewardData(ShopItemDataModel value);
    const std::vector<int>& ListWingUnlocked() const { return m_userData.ListWingUnlocked; }
    void SetListWingUnlocked(std::vector<int> value);
    const std::vector<int>& ListPetUnlocked() const { return m_userData.ListPetUnlocked; }
    void SetListPetUnlocked(std::vector<int> value);
    // A negative stored level reads (and is stored) as 1.
    int Level();
    void SetLevel(int value);
    const std::string& Name() const { return m_userData.Name; }
    void SetName(std::string value);
    bool IsRated() const { return m_userData.IsRated; }
    void SetIsRated(bool value);
    // The achievements save these themselves.
    const std::string& AchievementUserValue() const { return m_userData.AchievementUserValue; }
    void SetAchievementUserValue(std::string value);
    const std::string& AchievementPropertiesValue() const {
        return m_userData.AchievementPropertiesValue;
    }
    void SetAchievementPropertiesValue(std::string value);
    const std::string& UserID() const { return m_userData.ID; }
    const std::string& FacebookID() const { return m_userData.FacebookID; }
    const std::vector<int>& ListSongFavorite() const { return m_userData.ListSongFavorited; }

    // Reported to analytics, then applied on the main thread with a forced save. The balance
    // saturates at the limits of a 32-bit int. level <= 0 reports the player's Level.
    void CurrencyCoinEarn(int value, std::string source, int level = 0);
    void CurrencyCoinSpend(int value, std::string itemID, int level = 0);

    // No duplicate check; forced save.
    void AddItemWing(int ID);
    void AddItemPet(int ID);
    bool IsWingUnlocked(int ID) const;
    bool IsPetUnlocked(int ID) const;
    // Catalogue position of the first item with that WingID; -1 if none.
    int GetWingOderById(int id) const;
    int GetPetOderById(int id) const;
    // A uniformly random wing that is not unlocked; none when every wing is.
    std::optional<ShopItemDataModel> GetNewRandomRewardWing() const;

    bool IsOwnSong(const SongDataModel& songData) const;
    void UnlockSong(const SongDataModel& song);
    bool IsFavoritedSong(int songID) const;
    // Removes the ID if present, else appends it; ordinary save.
    void ChangeSongFavoriteStatus(int songID);
    std::optional<SongScoreDataModel> GetSongHighScore(int id) const;
    int GetStarOfSong(int songID) const;
    int GetScoreOfSong(int songID) const;
    // Keeps the best score and the best stars of each song.
    void SaveSongScore(const SongScoreDataModel& scoreData);
    int GetTotalStar() const { return m_userData.GetTotalStar(); }

    // Daily checks. A stored date counts as today when its day of the year is not before
    // today's (years are not compared).
    bool IsTodayShowDailyRewardAuto() const;
    bool IsTodayShowRateBox() const;
    bool CanShowPopupRate() const;
    void UpdateRateUsCheck();
    // Whole days since the record was created; 0 (and the creation time set to now) when that
    // time is unknown.
    int CountDayPlayGame();

    // Revenue checkpoints reported on the build's reporting days.
    void TrackingUserData();
    void LTVCheckDay();
    void LTVCheckCheckpoint();
    void LTVAddRevenue(double revenue);
    void LTVCheckCheckpointPassed();
    // First-week level and ad counters.
    void TrackingLevelFirst7Day();
    void CheckLevelStartCount();
    void OnLevelStart();
    void TrackingAdsFirst7Day();
    void CheckAdsCount();
    void OnAdsShow(const Ads::HxAdInfo& adInfo);

    // A delayed write is waiting to run.
    bool IsSavePending() const { return m_pendingWrites > 0; }
    // An ordinary request was held back by the main game scene and not yet made.
    bool IsSaveDeferred() const { return m_deferredSave; }

    void OnDisable() override;
    void OnDestroy() override;

  protected:
    void OnAwake() override;

  private:
    // Serialises loading and the decision on save requests.
    static inline std::recursive_mutex m_lockSaveData;

    void ChangeCoin(int value, bool forceSave);
    void AddCoinsSaturated(long long delta);
    // Writes the record after `delay` real seconds, or at once when no routine can run.
    void ScheduleWrite(double delay);
    engine::Routine IESaveLocalData(double delay);
    void WriteUserData();
    void OnActiveSceneChanged(int nextBuildIndex);

    UserDataModel m_userData;
    // Real time of the last accepted save request; none yet, so the first is always accepted.
    double m_lastTimeSave = -1.0e300;
    bool m_isInit = false;
    int m_pendingWrites = 0;
    bool m_deferredSave = false;
    int m_sceneListener = 0;

    bool m_isNeedCheckLTV = false;
    bool m_isLTVDayAvailable = false;
    double m_ltvCurrentCheckpoint = 0.0;
    double m_ltvPassed = 0.0;
    int m_dayCountLTV = 0;
    int m_levelCurrentCheckpoint = 0;
    bool m_levelNeedCheck = false;
    std::vector<int> m_levelCountTrack;
    int m_adsCurrentCheckpoint = 0;
    bool m_adsNeedCheck = false;
    std::vector<int> m_adsCountTrack;
    bool m_adsSubscribed = false;
};

}  // namespace Harbix
