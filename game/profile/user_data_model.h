#pragma once
// The saved player record. Member names and order are the keys and order of the saved JSON
// text; members missing from a loaded text keep the initial values below.
#include <string>
#include <vector>

#include "engine/io/json_record.h"
#include "game/profile/shop_item_data_model.h"
#include "game/profile/song_score_data_model.h"

namespace Harbix {

struct UserDataModel {
    // Index of the level (song) the player is on.
    int CurrentLevel = 0;
    int IDPet = -1;  // -1: none
    int IDWing = -1;
    // Percent towards the next reward wing.
    int PercentRewardProgess = 0;
    ShopItemDataModel WingRewardData;
    // Unlock order; an ID may appear twice.
    std::vector<int> ListWingUnlocked;
    std::vector<int> ListPetUnlocked;
    // Local date-time text of the record's creation.
    std::string FirstTimePlayGame;
    // Ad revenue summed for the retention reports.
    double LTVCurrent = 0.0;
    int D0_AdsCount = 0;  // reserved
    int D7_AdsCount = 0;
    int D7_LevelStartCount = 0;
    // Player level reported with analytics events.
    int Level = 1;
    std::string ID;          // read-only in the game
    std::string FacebookID;  // read-only in the game
    std::string Name;
    // A new record starts with the remote FirstTimeCoin instead.
    int Coin = 0;
    std::vector<int> ListSongOwned;
    std::vector<int> ListSongFavorited;
    bool IsRated = false;
    int CountShowRate = 0;
    std::vector<SongScoreDataModel> ListHighScore;
    // JSON texts owned by the achievements.
    std::string AchievementUserValue;
    std::string AchievementPropertiesValue;

    // Sum of Star over ListHighScore.
    int GetTotalStar() const;
    // Coin from the remote configuration's FirstTimeCoin.
    void CreateDefaultNewData();
    void CreateNewData() { CreateDefaultNewData(); }

    friend bool operator==(const UserDataModel&, const UserDataModel&) = default;
};
GILDRUN_JSON_TEXT(UserDataModel)  // mapped in profile_json.cpp

}  // namespace Harbix
