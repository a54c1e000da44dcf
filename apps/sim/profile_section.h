#pragma once
// The report's "profile" section: what the game's own profile holds at the moment, under the
// saved record's member names, plus the upgrade levels the preference store keeps by their keys.
//
//   {"Coin": 700, "Level": 1, "CurrentLevel": 2, "ListSongOwned": [1, 2], "ListSongFavorited": [],
//    "ListHighScore": [{"ID": 1, "Score": 420, "Star": 3}], "IDPet": -1, "IDWing": -1,
//    "upgrades": {"base_strength": 1, "base_offlineearning": 0, "base_distance": 0}}
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gildrun::sim {

struct ProfileSection {
    // Members holding a whole number.
    static constexpr std::array<std::string_view, 5> kNumbers = {"Coin", "Level", "CurrentLevel",
                                                                 "IDPet", "IDWing"};
    // Members holding song IDs.
    static constexpr std::array<std::string_view, 2> kIdLists = {"ListSongOwned",
                                                                 "ListSongFavorited"};
    static constexpr std::string_view kHighScores = "ListHighScore";  // {"ID", "Score", "Star"}
    static constexpr std::string_view kUpgrades = "upgrades";         // by preference key

    // Null when the game has no profile manager (it never booted that far).
    static nlohmann::ordered_json Read();
};

}  // namespace gildrun::sim
