#pragma once
// The game's data: the remote configuration in effect, the song catalogue, the pet and wing
// catalogues, the country tables, the file store's address and the data version; and the song
// operations (start a run, next level, look-ups). Main thread only.
//
//   GameManager& game = GameManager::Instance();
//   game.Initialize();                       // once, at start-up, before the profile loads
//   game.LoadSongData(game.ListSong.ListSong[level]);
//   game.PlaySongCustom(game.GetSongNextLevel());
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http_client.h"
#include "game/audio/vibration_setting.h"
#include "game/base/singleton_mono.h"
#include "game/content/game_config_version.h"
#include "game/content/list_song_servers_config.h"
#include "game/content/localize_support.h"
#include "game/content/remote_config_data_model.h"
#include "game/profile/shop_item_data_model.h"
#include "game/rules/song_tag.h"
#include "game/ui/button_back_stack.h"

namespace Harbix {

class GameManager : public SingletonMono<GameManager> {
  public:
    static constexpr std::string_view kTypeName = "GameManager";
    static constexpr std::string_view DATA_EXTENSION = ".json";

    void Initialize();
    void InitializeBasic();

    // The configuration in effect (RemoteConfig::Current()), loaded first if none is.
    Gildrun::RemoteConfigDataModel& RemoteConfigData();
    void LoadLocalRemoteConfig();
    void UpdateNewRemoteconfig(const Gildrun::RemoteConfigDataModel* newRemoteData,
                               bool isSaveFile = false);
    void UpdateStorageURL();
    void LoadLocalizeSupport();
    void LoadGameDataVersion();
    void LoadListSongServers();
    void LoadListsCharacterData();
    std::string GetFileNameSpecificLocation(std::string_view fileName);
    std::string GetCountryCode() const;
    void DownloadGameDataVersion();
    bool CheckVersionToDownloadFile(const GameConfigVersion& newConfigVersion);
    void DownloadSongServers();
    bool IsConnectionOnline() const;

    // Song operations.
    void PlaySongCustom(const SongDataModel& songData, std::string_view songPlayType = {},
                        std::string_view songMode = {});
    void PlaySongCustom(int id, std::string_view songPlayType = {});
    void PlaySong(const SongDataModel& songData, std::string_view songPlayType = {},
                  std::string_view songMode = {});
    void PlaySong(int id, std::string_view songPlayType = {});
    void LoadSongData(const SongDataModel& songData, std::string_view songPlayType = {},
                      std::string_view songMode = {});
    int GetIndexSong(int id) const;
    // Song 0 when the catalogue is empty or has one song.
    SongDataModel GetSongNextLevel() const;
    std::optional<SongDataModel> GetSongNextSong() const;
    std::vector<SongDataModel> GetRandomSongResult(int count) const;
    static std::vector<SongTag> ParseStringToListTag(std::string_view listString);
    void ListenLastSong();

    // Whether the song can be played now: its files are on the device, or the network is there
    // to fetch them.
    bool CanPlaySongNow(const SongDataModel& song) const;
    // The song to play in place of `wanted`: `wanted` itself when it can be played now, else the
    // first song whose files are on the device, looking on from the one after `after` (an index
    // in ListSong) to the end and then from song 1 on, song 0 last. None when no song is.
    std::optional<SongDataModel> PlayableSongFor(const SongDataModel& wanted, int after) const;
    // The level after a won run and the song played for it. Without network a song the device
    // does not hold is passed over for the next playable one (fellBack), but the level still
    // moves on; a later level never goes below one reached that way.
    struct NextLevel {
        int level = 0;
        SongDataModel song;
        bool fellBack = false;
    };
    NextLevel ChooseNextLevel();
    // CurrentSong becomes a song that can be played now when it cannot be, or `force`d when its
    // load has just failed; the level stays. False when nothing can be played.
    bool FallBackFromCurrentSong(bool force);
    // The highest level a fall-back reached, kept until the songs catch up with it.
    static constexpr std::string_view LEVEL_REACHED_WITHOUT_SONG = "level_reached_without_song";

    // Vibration switch owned here (read at Initialize).
    VibrationSetting& Vibration() { return m_vibration; }
    // The back-key action stack; emptied at every scene load, its top runs on a back press.
    Gildrun::ButtonBackStack& BackStack() { return m_buttonBack; }

    // System language name (engine DeviceInfo) -> country code; "US" when absent.
    static std::string_view CountryCodeOfLanguage(std::string_view language);

    ListSongServersConfig ListSong;
    ListPetDataModel ListPetsData;
    ListWingDataModel ListWingsData;
    SongDataModel CurrentSong;

    std::string m_urlStorage;
    LocalizeSupport m_localizeSupport;
    bool m_isNewerConfigInAPK = true;
    std::optional<GameConfigVersion> m_gameDataVersion;

  protected:
    void Update() override;  // delivers this manager's HTTP completions
    void OnDestroy() override;

  private:
    engine::HttpClient& Http();
    void SubscribeSceneLoaded();
    void SaveRemoteConfig() const;
    void InstallCatalogue(ListSongServersConfig catalogue, std::string_view source);
    bool LoadPackedCatalogue(const std::string& regionalName);
    void OnGameDataVersionDownloaded(const engine::HttpResponse& response);
    void OnSongServersDownloaded(const std::string& fileName, const engine::HttpResponse& response);
    void StartSong(const SongDataModel& songData, std::string_view songPlayType,
                   std::string_view songMode, bool custom, bool changeScene,
                   bool countAchievements);
    // The first song on the device other than `skippedID`, in PlayableSongFor's order.
    std::optional<SongDataModel> SongOnDeviceAfter(int skippedID, int after) const;

    bool m_isRemoteConfigLoaded = false;
    VibrationSetting m_vibration;
    Gildrun::ButtonBackStack m_buttonBack;
    int m_sceneLoadedListener = 0;
    std::unique_ptr<engine::HttpClient> m_http;
};

}  // namespace Harbix
