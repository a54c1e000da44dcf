#pragma once
// Every data file and popup template the game names. Resource paths are packed text assets or
// templates (folder and name, no extension); the others are save files.
#include <string_view>

namespace Harbix {

struct GameDataFilePath {
    // Catalogue resources; the file name is also the cached file's stem.
    static constexpr std::string_view WING_DATA_PATH = "Database/ShopWingData";
    static constexpr std::string_view PET_DATA_PATH = "Database/ShopPetData";
    static constexpr std::string_view HAT_DATA_PATH = "Database/ShopHatData";  // not used
    // Resource folder of the pet and wing catalogues.
    static constexpr std::string_view Foder_Shop_Data = "Database/";
    static constexpr std::string_view ResourcePathUIVFXPhaoHoa = "ui_fx_phao_giay";
    static constexpr std::string_view OLD_MUSIC_PATH = "Music_old";
    static constexpr std::string_view ResourcePathUIPopUpProgess = "UI/UI_PopUp_Endgame_Progess";
    static constexpr std::string_view ResourcePathUIPopUpReward = "UI/UI_PopUp_Endgame_Reward";
    static constexpr std::string_view ResourcePathUIPopUpSelectWeapon = "UI/UI_PopUp_SelectWeapon";
    static constexpr std::string_view ResourcePathUIPopUpSideGame = "UI/UI_PopUp_SideGame";
    static constexpr std::string_view ResourcePathUIPopUpLoseGame = "UI/UI_PopUp_Endgame_Lose";
    static constexpr std::string_view ResourcePathUIPopUpUpgrade = "UI/UI_PopUp_Upgrade";
    static constexpr std::string_view ResourcePathUIPopUpSetting = "UI/UI_PopUp_Setting";
    static constexpr std::string_view ResourcePathUIPopUpEarning = "UI/UI_PopUp_Earning";
    static constexpr std::string_view ResourcePathUIPopUpRevive = "UI/UI_PopUp_Revive";
    // Resource name; with ".json" the cached save file's name and the download name.
    static constexpr std::string_view GAME_CONFIG_VERSION_PATH = "GameConfigVersion";
    static constexpr std::string_view GAME_CONFIG_PATH = "GameConfig";  // not used
    // Song catalogue stem: resource, cached save file and download (regional suffix, ".json").
    static constexpr std::string_view LIST_SONG_SERVERS_PATH = "ListSongServers";
    static constexpr std::string_view USER_DATA = "user_data";
    static constexpr std::string_view DEBUG_DATA = "debug_data";
    static constexpr std::string_view MUSIC_PATH = "Music";
    // Remote configuration: resource and cached save file.
    static constexpr std::string_view REMOTE_CONFIG_PATH = "RemoteConfigData";
    static constexpr std::string_view ACHIEVEMENT_DATA = "Database/Achievement";
    static constexpr std::string_view ACHIEVEMENT_PROPERTY = "Database/AchievementProperty";
    static constexpr std::string_view UI_POPUP_DAILY_REWARD = "Prefabs/UI_PopUp_DailyReward";
    static constexpr std::string_view UI_POPUP_RATE_US = "Prefabs/UI_PopUp_RateUs";
    static constexpr std::string_view UI_POPUP_ACCOUNT_SYNC = "Prefabs/UI_PopUp_Account_Sync";
    static constexpr std::string_view UI_POPUP_UPDATE_GAME = "Prefabs/UI_PopUp_UpdateGame";
    static constexpr std::string_view LEADERBOARD_SONG = "leaderboard_song";  // not used
};

}  // namespace Harbix
