#pragma once
// What the run asks of subsystems that join later (popups, ads, analytics, the result stage).
// Each entry defaults to a stand-in that logs what would happen; the owning subsystem replaces
// its entries when it exists, and tests replace them to observe the calls. Reset on a process
// restart.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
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

struct RunServices {
    // Popup manager: open by template path; null when no popup could be made.
    std::function<engine::GameObject*(std::string_view path, bool hasBlackBG)> CreatePopUp;
    // The revive popup's SetupDisplay, the progress popup's Init(onClose), the weapon popup's
    // SetUpScore(score, star), on the object CreatePopUp returned (may be null).
    std::function<void(engine::GameObject* popup)> SetupRevivePopup;
    std::function<void(engine::GameObject* popup, std::function<void()> onClose)> InitProgressPopup;
    std::function<void(engine::GameObject* popup, int score, int star)> SetUpWeaponScore;
    // The upgrade popup's close button, for players without a screen (the headless bot).
    std::function<void()> CloseUpgradePopUp;

    // Result stage.
    std::function<void()> OnOpenPopupReward;
    // The end-of-run popup's static flag, once the road clock passes 15 s.
    std::function<void()> SetCanTrackingFirstResult;
    // CutSceneEndGame.Init(player, moneyController) on the new-style end road; the money stack
    // may be null (classic gameplay, or a scene without one).
    std::function<void(engine::GameObject* endRoad, engine::GameObject* player,
                       engine::Component* moneyController)>
        InitEndRoad;

    static RunServices& Get();
    // Back to the stand-ins.
    static void Reset();
};

}  // namespace Harbix::Gildrun
