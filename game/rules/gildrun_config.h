#pragma once
// The run's tuning constants, pool item names, animator parameters, captions and preference
// keys, plus the lane helpers every gameplay component shares. Read-only, no state.
#include <array>
#include <span>
#include <string_view>

#include "game/rules/gameplay_enums.h"

namespace Harbix::Gildrun {

class GildrunConfig {
  public:
    // Lateral limits: the x of the outer lanes and of the steering range.
    static constexpr float RightPosLimit = 3.0f;
    static constexpr float LeftPosLimit = -3.0f;
    // Road-clock seconds by which a note is spawned ahead of its time.
    static constexpr float TimePreViewSpawn = 6.0f;
    // Road clock = song clock + this.
    static constexpr float FirstTimeToPlay = 1.0f;
    // The run ends when the road clock passes song length + this.
    static constexpr float EndTimeToFinish = 2.0f;
    // No run lasts longer, whatever a song's file claims: it bounds everything a run sizes by
    // a song length or a note time.
    static constexpr float MaxSongLength = 3600.0f;
    static constexpr float TimeRewindWhenPauseGame = 2.0f;
    // Extra steering width on both sides of the limits.
    static constexpr float RangeAddToPlayerPos = 0.0f;
    // World z behind which a road plate is moved to the front.
    static constexpr float BackPositionLimitTree = -70.0f;
    static constexpr float GamePlaySpeed = 1.0f;
    // Road distance units per road-clock second.
    static constexpr float RoadSpeed = 13.0f;
    static constexpr float ObjectRotationSpeed = 1.2f;
    static constexpr float DistanceEachRoad = 10.82f;
    // Index into RoadName of the plate in use.
    static constexpr int IdRoad = 2;
    // Height of items whose time falls inside a swing.
    static constexpr float PositionInSwings = 1.8f;
    static constexpr float LimitDistanceBetweenTwoBox = 0.2f;

    static constexpr std::string_view TagPlayer = "Player";
    static constexpr std::string_view TagWeapon = "Weapon";
    static constexpr std::string_view FxCollectMoney = "main_fx_tien";
    static constexpr std::string_view FxAddMoney = "main_fx_tien";
    static constexpr std::string_view FxSubMoney = "main_fx_tru_tien";
    static constexpr std::string_view FxCollectPortTrue = "main_fx_nv_chon_dung";
    static constexpr std::string_view FxCollectPortFalse = "main_fx_nv_chon_sai";
    static constexpr std::string_view FxCoinTrail = "money_fly";
    static constexpr std::string_view NameMoneyCollect = "Modul_Money_Collect";
    static constexpr std::string_view TutInGame = "Tut_InGame";

    // Pool item of each note kind, indexed by SoundType.
    static constexpr std::array<std::string_view, SoundTypeCount> ListPropsName = {
        "Modul_Money",         "Modul_Apple",      "Modul_Avocado", "Modul_Cake",
        "Modul_True",          "Modul_False",      "Modul_Carrot",  "Modul_ChickenLeg",
        "Modul_Cylinder_Blue", "Modul_Jump",       "Modul_RichMan", "Modul_Funny_Road",
        "Modul_Swing",         "Modul_Dirty_Road", "Modul_Thief",   "Modul_Television",
        "Modul_Books",         "Modul_Cart",       "Modul_Clock",   "Modul_ATM",
        "Modul_Casino",        "Modul_Bill",       "Modul_Railing", "Modul_Saw",
    };
    static constexpr std::array<std::string_view, 5> RoadName = {
        "Road_Gray", "Road_Yellow", "Road_Purple", "Road_Blue", "Road_Gray_End",
    };
    // Indexed by TypeOfWeapon.
    static constexpr std::array<std::string_view, TypeOfWeaponCount> WeaponName = {
        "Dinosaur_Toy",
        "Chicken_Toy",
        "Football",
    };
    static constexpr std::array<std::string_view, 3> PathPetName = {
        "Pet/pet1",
        "Pet/pet2",
        "Pet/pet3",
    };
    static constexpr std::array<std::string_view, 10> PathWingName = {
        "Pet/wing",  "Pet/wing1", "Pet/wing2", "Pet/wing3", "Pet/wing4",
        "Pet/wing5", "Pet/wing6", "Pet/wing7", "Pet/wing8", "Pet/wing9",
    };

    // Animator parameters of the runner, the thief and the spring.
    static constexpr std::string_view AnimPlayerStartMove = "StartMove";
    static constexpr std::string_view AnimPlayerSitting = "Sitting";
    static constexpr std::string_view AnimPlayerDie = "IsDie";
    static constexpr std::string_view AnimPlayerThrow = "Throw";
    static constexpr std::string_view AnimPlayerDance = "Dance";
    static constexpr std::string_view AnimWalk = "Walk";
    static constexpr std::string_view AnimEnemyAttack = "Attack";
    static constexpr std::string_view AnimSpring = "trigger";

    static constexpr std::string_view text_Level = "Level";
    static constexpr std::string_view text_Space = " ";
    static constexpr std::string_view text_Multiple = "x";
    static constexpr std::string_view text_Zero = "00";
    static constexpr std::string_view TextPercent = "%";
    static constexpr std::string_view TextPer = "/";
    static constexpr std::string_view text_DIstance = "DISTANCE X";
    // Field separator of the stored open time.
    static constexpr std::string_view text_gachDuoi = "_";
    static constexpr std::string_view text_ReasonUnlockCoin = "Not Enought Coin!";
    static constexpr std::string_view TextRandomUnlock = "RANDOM UNLOCK";
    static constexpr std::string_view TextUnlock = "Unlock";
    static constexpr std::string_view TextCoin = "$";
    static constexpr std::string_view TextLoading = "Loading";
    static constexpr std::string_view TextDot = ".";

    // Preference keys. Upgrade levels: 0 strength, 1 offline earning, 2 distance; missing = 0.
    static constexpr std::array<std::string_view, 3> BASE_UPGRADE = {
        "base_strength",
        "base_offlineearning",
        "base_distance",
    };
    // 0 or missing: song playback on, 1: off.
    static constexpr std::string_view MUSIC_STATUS = "music_status";
    // Text: local date and time of the latest start, and the one before it.
    static constexpr std::string_view TIME_OPEN_GAME = "time_open_game";
    static constexpr std::string_view TIME_OPEN_GAME_OlD = "time_open_game_old";
    static constexpr std::string_view COIN_OFFLINE = "coin_offline";
    // Prefix of the per-item counters of watched rewarded ads.
    static constexpr std::string_view ADS_WATCHED = "ads_watched";
    static constexpr std::string_view OPENPAGESHOP = "openpageshop";

    // Lanes: 0 left, 1 centre, 2 right; an unknown index means the centre.
    static float GetXPositionByIndex(int index);
    // Boundaries belong to the lane on their left.
    static int GetIndexByXPosition(float position);
    // Uniform x across the road, redrawn while strictly inside (minRange, maxRange).
    static float RandomDifferentInRange(float minRange, float maxRange);
    // Uniform integer in [minValue, maxValue], redrawn while it is one of element.
    static int RandomDifferentElements(int minValue, int maxValue, std::span<const int> element);
};

}  // namespace Harbix::Gildrun
