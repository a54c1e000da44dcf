#pragma once
// The popups the run opens and the run's preference keys.
#include <string_view>

namespace engine {
class GameObject;
}  // namespace engine

namespace Harbix::Gildrun {

// Popup templates the run opens.
struct RunPopupPath {
    static constexpr std::string_view Upgrade = "UI/UI_PopUp_Upgrade";
    static constexpr std::string_view Earning = "UI/UI_PopUp_Earning";
    static constexpr std::string_view Revive = "UI/UI_PopUp_Revive";
    static constexpr std::string_view Progess = "UI/UI_PopUp_Endgame_Progess";
    static constexpr std::string_view VFXPhaoHoa = "ui_fx_phao_giay";
    static constexpr std::string_view SelectWeapon = "UI/UI_PopUp_SelectWeapon";
    static constexpr std::string_view LoseGame = "UI/UI_PopUp_Endgame_Lose";
    static constexpr std::string_view Setting = "UI/UI_PopUp_Setting";
};

// Preference keys of the run that belong to the player profile's key table.
struct RunPrefKeys {
    static constexpr std::string_view FIRST_TIME_CHECK_GAME_START = "first_time_check_start_game";
    static constexpr std::string_view FIRST_TIME_CHECK_PLAY_MAIN_GAME =
        "first_time_check_play_main_game";
    static constexpr std::string_view IS_START_GAME_BY_REPLAY = "is_start_game_by_replay";
};

// Opens a popup the run shows on the popup layer, and posts EventInGameConfig::OnPopUpOpened
// with its path whether or not it could be made. Null without a popup layer or template.
engine::GameObject* OpenRunPopUp(std::string_view path, bool hasBlackBG);

}  // namespace Harbix::Gildrun
