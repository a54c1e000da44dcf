#pragma once
// String identifiers of the in-run events on the event bus. They are matched exactly, so the
// mixed-case ones and the doubled letter of "onssetupoffset" must stay as they are.
// The payload each listener converts to is noted where there is one.
#include <string_view>

namespace Harbix::Gildrun {

class EventInGameConfig {
  public:
    static constexpr std::string_view OndisableHandTutorial = "ondisablehandtutorial";
    // swing component
    static constexpr std::string_view OnPlayerStartSwing = "onplayerstartswing";
    static constexpr std::string_view OnPlayerStopSwing = "onplayerstopswing";
    static constexpr std::string_view OnStartElastic = "onstartelastic";
    // int: signed money delta in score units
    static constexpr std::string_view OnUpdateScore = "OnUpdateScore";
    static constexpr std::string_view OnPlayerStartDirty = "onplayerstartdirty";
    static constexpr std::string_view OnGamePause = "ongamepause";
    static constexpr std::string_view OnGameContinue = "ongamecontinue";
    static constexpr std::string_view OnOpenPopupContinue = "onsetstatecontinue";
    static constexpr std::string_view OnSelectWeapon = "onselectweapon";
    // none from the road; int from the weapon popup
    static constexpr std::string_view OnPlayMiniGame = "onplayminigame";
    static constexpr std::string_view OnPlayerThrow = "onplayerthrow";
    // weapon scene object
    static constexpr std::string_view OnSetUpWeapon = "onsetupweapon";
    static constexpr std::string_view OnSetUpBallon = "onsetupballon";
    // transform of the end road
    static constexpr std::string_view OnSetRoadEndgame = "onsetroadendgame";
    // int look index: a PlayerState, or 0-9 from a player1..player10 gate
    static constexpr std::string_view OnPlayerChangeState = "onplayerchangestate";
    // transform of the money anchor of the new look
    static constexpr std::string_view OnPlayerChangeAnim = "OnPlayerChangeAnim";
    // railing component
    static constexpr std::string_view OnPlayerHitRailing = "onplayerhitrailing";
    static constexpr std::string_view OnPlayerDance = "onplayerdance";
    // bool: dead
    static constexpr std::string_view OnPlayerDie = "onplayerdie";
    // int
    static constexpr std::string_view OnSetCameraEndGame = "onsetcameraendgame";
    static constexpr std::string_view OnSetCameraReset = "onsetcamerareset";
    static constexpr std::string_view OnSetCameraThrowWeapon = "onsetcamerathrowweapon";
    static constexpr std::string_view OnPauseCamera = "onpausecamera";
    // float
    static constexpr std::string_view OnSetUpOffset = "onssetupoffset";
    static constexpr std::string_view OnOpenPopUpLoseGame = "onopenpopuplosegame";
    static constexpr std::string_view OnClosePopUpUpgrade = "onclosepopupupgrade";
    static constexpr std::string_view OnOpenPopUpSetting = "onopenpopupsetting";
    static constexpr std::string_view OnOpenPopUpReward = "onopenpopupreward";
    // bool
    static constexpr std::string_view OnOpenLevel1 = "onopenlevel1";
    static constexpr std::string_view OnCheckCoin = "oncheckcoin";
    // int: item id
    static constexpr std::string_view OnShowPet = "onshowpet";
    // int: item id
    static constexpr std::string_view OnShowWing = "onshowwing";
    // int
    static constexpr std::string_view OnCheckPetHasUse = "oncheckpethasuse";
    static constexpr std::string_view OnCheckShopPetOrWing = "oncheckshoppetorwing";
    // bool
    static constexpr std::string_view OnCheckEnableSelection = "oncheckenableselection";
    static constexpr std::string_view OnCheckEnableAllButton = "oncheckenableallbutton";
    // bool
    static constexpr std::string_view CheckGameLose = "checkgamelose";
    // int
    static constexpr std::string_view OnPlayerSpreadMoney = "onplayerspreadmoney";
    // 3-component vector
    static constexpr std::string_view OnSetCameraSpreadMoney = "onsetcameraspreadmoney";
    // GameObject: a pooled item a module put on the road by itself (a rich man's drop); whoever
    // sweeps passed items must hear of it, or the item never goes back to the pool.
    static constexpr std::string_view OnItemDropped = "onitemdropped";
    // string: the template path of a popup the run opened (the autoplay watches for its
    // greeting)
    static constexpr std::string_view OnPopUpOpened = "onpopupopened";
    // The progress popup handed over to the reward popup: the result stage puts the finale away.
    static constexpr std::string_view OnProgessPopUpClosed = "onprogesspopupclosed";
    // GameObject: the new-style end road just put on the road, whose staircase needs the runner.
    static constexpr std::string_view OnEndRoadSpawned = "onendroadspawned";
};

}  // namespace Harbix::Gildrun
