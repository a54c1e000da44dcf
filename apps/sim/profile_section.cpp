/*
 * Copies the profile manager's record and the stored upgrade levels into one JSON object, in a
 * fixed member order, without changing either source.
 */
#include "apps/sim/profile_section.h"

#include <string>

#include "engine/io/player_prefs.h"
#include "game/profile/profile_manager.h"
#include "game/rules/gildrun_config.h"

namespace gildrun::sim {

nlohmann::ordered_json ProfileSection::Read() {
    using json = nlohmann::ordered_json;
    const Harbix::ProfileManager* profile = Harbix::ProfileManager::InstanceIfExists();
    // nullptr converts to a JSON null, not to an empty object.
    if (!profile) return nullptr;
    // The record as it is: the manager's Level() would mend (and save) what it reads.
    const Harbix::UserDataModel& record = profile->UserData();
    json out = json::object();
    out["Coin"] = record.Coin;
    out["Level"] = record.Level;
    out["CurrentLevel"] = record.CurrentLevel;
    out["ListSongOwned"] = record.ListSongOwned;
    out["ListSongFavorited"] = record.ListSongFavorited;
    json scores = json::array();
    for (const Harbix::SongScoreDataModel& score : record.ListHighScore) {
        // Each inner pair starts with a string, so the JSON library reads the braces as an object
        // rather than an array of arrays.
        scores.push_back({{"ID", score.ID}, {"Score", score.Score}, {"Star", score.Star}});
    }
    out[std::string(kHighScores)] = std::move(scores);
    out["IDPet"] = record.IDPet;
    out["IDWing"] = record.IDWing;
    json upgrades = json::object();
    for (std::string_view key : Harbix::Gildrun::GildrunConfig::BASE_UPGRADE) {
        // The 0 is the default for a key with no stored value.
        upgrades[std::string(key)] = engine::PlayerPrefs::GetInt(key, 0);
    }
    out[std::string(kUpgrades)] = std::move(upgrades);
    return out;
}

}  // namespace gildrun::sim
