// GameManager's song operations: starting a run, the next level, look-ups in the catalogue.
#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/io/player_prefs.h"
#include "engine/platform/network.h"
#include "game/achievements/achievement_id.h"
#include "game/achievements/achievement_manager.h"
#include "game/audio/sound_manager.h"
#include "game/base/hx_scene_manager.h"
#include "game/content/hx_game_config.h"
#include "game/manager/game_manager.h"
#include "game/ports/ports.h"
#include "game/profile/hx_player_prefs_define.h"
#include "game/profile/profile_manager.h"
#include "game/rules/scene_id.h"

namespace Harbix {
namespace {

using TagName = std::pair<std::string_view, SongTag>;

// Serves name look-ups in ParseStringToListTag and value checks in IsDefinedTag, so a tag without
// a row here is dropped in either form. Keep the array size equal to the row count: a spare entry
// would have an empty name and match an empty piece.
constexpr std::array<TagName, 21> SONG_TAG_NAMES{{
    {"None", SongTag::None},
    {"Vocals", SongTag::Vocals},
    {"Instrumentals", SongTag::Instrumentals},
    {"Hot", SongTag::Hot},
    {"New", SongTag::New},
    {"EDM", SongTag::EDM},
    {"Pop", SongTag::Pop},
    {"Rock", SongTag::Rock},
    {"HipHop", SongTag::HipHop},
    {"Classical", SongTag::Classical},
    {"Dance", SongTag::Dance},
    {"Country", SongTag::Country},
    {"RnB", SongTag::RnB},
    {"Folk", SongTag::Folk},
    {"Jazz", SongTag::Jazz},
    {"Blue", SongTag::Blue},
    {"Latin", SongTag::Latin},
    {"NewRelease", SongTag::NewRelease},
    {"Christmas", SongTag::Christmas},
    {"Halloween", SongTag::Halloween},
    {"FNF", SongTag::FNF},
}};

bool IsDefinedTag(int value) {
    return std::any_of(SONG_TAG_NAMES.begin(), SONG_TAG_NAMES.end(), [value](const TagName& tag) {
        return static_cast<int>(tag.second) == value;
    });
}

}  // namespace

// Shared path of PlaySongCustom, PlaySong and LoadSongData. With changeScene the load runs inside
// the scene change and `custom` picks the loader; without it the custom loader is used whatever
// `custom` says.
void GameManager::StartSong(const SongDataModel& songData, std::string_view songPlayType,
                            std::string_view songMode, bool custom, bool changeScene,
                            bool countAchievements) {
    // Set before either load below, since both take the song from CurrentSong and not from
    // songData.
    CurrentSong = songData;
    if (changeScene) {
        // Reads CurrentSong when it runs, as a retry of the loading scene runs it again.
        engine::Handle<GameManager> self(this);
        HxSceneManager::Instance().LoadScene(
            Gildrun::SceneID::MainGame,
            [self, custom] {
                // The callback holds a handle instead of `this`, so it can run after the manager
                // is gone and then does nothing.
                GameManager* game = self.Get();
                if (!game) return;
                if (custom) {
                    SoundManager::Instance().LoadSongCustom(game->CurrentSong);
                } else {
                    SoundManager::Instance().LoadSong(game->CurrentSong);
                }
            },
            true);
    } else {
        SoundManager::Instance().LoadSongCustom(CurrentSong);
    }
    if (countAchievements) {
        Achievement::AchievementManager& achievements = Achievement::AchievementManager::Instance();
        achievements.LogAchievement(Achievement::AchievementID::PLAY_SONG, 1, false);
        achievements.LogAchievement(Achievement::AchievementID::DAILY_PLAY_SONG, 1, false);
    }
    // Logs and stores the song that was asked for. A later FallBackFromCurrentSong changes
    // CurrentSong only, so LAST_SONG_ID keeps this ID.
    Gildrun::Ports::Analytics().LogSongStart(songData.ID, songData.Name, songPlayType, songMode);
    engine::PlayerPrefs::SetInt(HxPlayerPrefsDefine::LAST_SONG_ID, songData.ID);
}

void GameManager::PlaySongCustom(const SongDataModel& songData, std::string_view songPlayType,
                                 std::string_view songMode) {
    StartSong(songData, songPlayType, songMode, true, true, true);
}

// An ID missing from the catalogue starts nothing. The song is copied first, so the run does not
// hold a reference into ListSong while it starts.
void GameManager::PlaySongCustom(int id, std::string_view songPlayType) {
    if (const SongDataModel* song = ListSong.GetSongData(id)) {
        PlaySongCustom(SongDataModel(*song), songPlayType);
    }
}

// Unlike PlaySongCustom, uses the plain loader and counts no play-song achievements.
void GameManager::PlaySong(const SongDataModel& songData, std::string_view songPlayType,
                           std::string_view songMode) {
    StartSong(songData, songPlayType, songMode, false, true, false);
}

void GameManager::PlaySong(int id, std::string_view songPlayType) {
    if (const SongDataModel* song = ListSong.GetSongData(id)) {
        PlaySong(SongDataModel(*song), songPlayType);
    }
}

// Starts the song in the scene already open, and still counts the achievements.
void GameManager::LoadSongData(const SongDataModel& songData, std::string_view songPlayType,
                               std::string_view songMode) {
    StartSong(songData, songPlayType, songMode, true, false, true);
}

// An unknown ID gives 0, the same as the first song, so callers cannot tell the two apart. The
// result is a usable index only when the catalogue is not empty.
int GameManager::GetIndexSong(int id) const {
    const std::vector<SongDataModel>& songs = ListSong.ListSong;
    for (std::size_t i = 0; i < songs.size(); ++i) {
        if (songs[i].ID == id) return static_cast<int>(i);
    }
    return 0;
}

// Prefers the first unowned song in the middle of the catalogue, then falls back on the profile's
// level. An empty catalogue gives a default-built song, not an entry.
SongDataModel GameManager::GetSongNextLevel() const {
    const std::vector<SongDataModel>& songs = ListSong.ListSong;
    const int count = static_cast<int>(songs.size());
    if (count == 0) return {};
    if (count == 1) return songs[0];
    const ProfileManager& profile = ProfileManager::Instance();
    // The first song not yet owned, neither the first nor the last.
    for (int i = 1; i <= count - 2; ++i) {
        if (!profile.IsOwnSong(songs[i])) return songs[i];
    }
    // With 5 songs and songs 1 to 3 owned, level 2 gives song 3 and level 4 stays at song 4. With
    // 2 songs the loop above never runs and song 1 is returned. The early returns for 0 and 1
    // songs keep the clamp's bounds in order.
    return songs[std::clamp(profile.CurrentLevel() + 1, 1, count - 1)];
}

std::optional<SongDataModel> GameManager::GetSongNextSong() const {
    const std::vector<SongDataModel>& songs = ListSong.ListSong;
    auto current = std::find_if(songs.begin(), songs.end(),
                                [this](const SongDataModel& s) { return s.ID == CurrentSong.ID; });
    // The end test comes first because std::next on the end iterator is undefined. The last song
    // has no successor; the search does not wrap round.
    if (current == songs.end() || std::next(current) == songs.end()) return std::nullopt;
    return *std::next(current);
}

// Nothing is shuffled: unowned songs come first in catalogue order, then the rest fill up to
// `count`. With IDs 1 to 4, 1 and 3 owned and a count of 3, the result is 2, 4, 1. A small
// catalogue gives fewer than `count`.
std::vector<SongDataModel> GameManager::GetRandomSongResult(int count) const {
    std::vector<SongDataModel> result;
    if (count <= 0) return result;
    const std::size_t wanted = static_cast<std::size_t>(count);
    const ProfileManager& profile = ProfileManager::Instance();
    for (const SongDataModel& song : ListSong.ListSong) {
        if (result.size() >= wanted) return result;
        if (!profile.IsOwnSong(song)) result.push_back(song);
    }
    for (const SongDataModel& song : ListSong.ListSong) {
        if (result.size() >= wanted) return result;
        // This pass meets the unowned songs again, so those already taken are recognised by ID.
        const bool taken = std::any_of(result.begin(), result.end(),
                                       [&song](const SongDataModel& s) { return s.ID == song.ID; });
        if (!taken) result.push_back(song);
    }
    return result;
}

// Splits at '_' and accepts names or numbers, keeping order and repeats: "Hot_Pop" gives Hot, then
// Pop. An empty string gives no tags.
std::vector<SongTag> GameManager::ParseStringToListTag(std::string_view listString) {
    std::vector<SongTag> tags;
    std::size_t start = 0;
    while (start <= listString.size()) {
        // Without the min, a last piece would leave `end` at npos, `end + 1` would wrap to 0 and
        // the loop would start over for ever.
        const std::size_t end = std::min(listString.find('_', start), listString.size());
        const std::string_view piece = listString.substr(start, end - start);
        start = end + 1;
        auto named = std::find_if(SONG_TAG_NAMES.begin(), SONG_TAG_NAMES.end(),
                                  [piece](const TagName& tag) { return tag.first == piece; });
        if (named != SONG_TAG_NAMES.end()) {
            tags.push_back(named->second);
            continue;
        }
        // A number names a tag by value; one that is not a tag is passed over.
        int value = 0;
        const auto [last, error] =
            std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // A piece that is neither a name nor a whole int ends the parse, keeping the tags found so
        // far: "Hot_abc_Pop" gives only Hot. The `last` test rejects a number with trailing
        // characters, such as "12x".
        if (piece.empty() || error != std::errc{} || last != piece.data() + piece.size()) break;
        if (IsDefinedTag(value)) tags.push_back(static_cast<SongTag>(value));
    }
    return tags;
}

bool GameManager::CanPlaySongNow(const SongDataModel& song) const {
    return engine::Network::IsReachable() || SoundManager::Instance().IsSongOnDevice(song);
}

std::optional<SongDataModel> GameManager::PlayableSongFor(const SongDataModel& wanted,
                                                          int after) const {
    if (CanPlaySongNow(wanted)) return wanted;
    return SongOnDeviceAfter(wanted.ID, after);
}

// With 5 songs and `after` 2 the order is 3, 4, 1, 2, 0; with `after` 4 the first loop is empty
// and the order is 1, 2, 3, 4, 0. The max in the clamp keeps its bounds valid for an empty
// catalogue.
std::optional<SongDataModel> GameManager::SongOnDeviceAfter(int skippedID, int after) const {
    const std::vector<SongDataModel>& songs = ListSong.ListSong;
    const int count = static_cast<int>(songs.size());
    SoundManager& sound = SoundManager::Instance();
    auto usable = [&](int i) {
        const SongDataModel& song = songs[static_cast<std::size_t>(i)];
        return song.ID != skippedID && sound.IsSongOnDevice(song);
    };
    // On from the one after `after`, round from song 1, and song 0 (the first level) last.
    const int start = std::clamp(after + 1, 1, std::max(count, 1));
    for (int i = start; i < count; ++i) {
        if (usable(i)) return songs[static_cast<std::size_t>(i)];
    }
    for (int i = 1; i < start && i < count; ++i) {
        if (usable(i)) return songs[static_cast<std::size_t>(i)];
    }
    if (count > 0 && usable(0)) return songs[0];
    return std::nullopt;
}

// Only picks the level and song and updates the stored level; CurrentSong and the profile are left
// to the caller. Example with 10 songs, offline at level 4, song 5 wanted but not held: another
// song is played as level 5 and 5 is stored.
GameManager::NextLevel GameManager::ChooseNextLevel() {
    NextLevel next;
    next.song = GetSongNextLevel();
    next.level = GetIndexSong(next.song.ID);
    const int last = std::max(static_cast<int>(ListSong.ListSong.size()) - 1, 0);
    // -1 means that no fall-back level is stored.
    const int reached = engine::PlayerPrefs::GetInt(LEVEL_REACHED_WITHOUT_SONG, -1);
    if (CanPlaySongNow(next.song)) {
        if (reached >= 0) {
            // Once the song's own index has caught up, the stored level is no longer needed. Until
            // then it wins: with 6 stored and song 5 playable again, song 5 is played as level 6.
            if (next.level >= reached) {
                engine::PlayerPrefs::DeleteKey(LEVEL_REACHED_WITHOUT_SONG);
            } else {
                // The catalogue may now be shorter than when the level was stored, hence the cap
                // at its last index.
                next.level = std::min(reached, last);
            }
        }
        return next;
    }
    const int current = ProfileManager::Instance().CurrentLevel();
    // The search starts after the song just played, not after the wanted one, so repeated
    // fall-backs move on through the songs held instead of giving the same one each time.
    std::optional<SongDataModel> playable =
        PlayableSongFor(next.song, GetIndexSong(CurrentSong.ID));
    // Nothing on the device either: the loading scene tells the player what is missing.
    if (!playable) return next;
    engine::Log::Info("[GameManager] song " + std::to_string(next.song.ID) +
                      " needs a download and there is no network; playing song " +
                      std::to_string(playable->ID) + " for this level");
    // The level rises by at least one from the current level and never drops below the stored one,
    // but stops at the last index: at level 9 of 10 songs it stays 9.
    next.level = std::min(std::max({current + 1, next.level, reached}), last);
    next.song = *playable;
    next.fellBack = true;
    engine::PlayerPrefs::SetInt(LEVEL_REACHED_WITHOUT_SONG, next.level);
    return next;
}

bool GameManager::FallBackFromCurrentSong(bool force) {
    // After a failed load only what the device holds is sure to play.
    const bool playable =
        force ? SoundManager::Instance().IsSongOnDevice(CurrentSong) : CanPlaySongNow(CurrentSong);
    if (playable) return true;
    // Calls SongOnDeviceAfter directly because PlayableSongFor would hand back the same song
    // whenever the network is reachable, even though its load has just failed.
    std::optional<SongDataModel> other =
        SongOnDeviceAfter(CurrentSong.ID, GetIndexSong(CurrentSong.ID));
    if (!other) return false;
    engine::Log::Info("[GameManager] song " + std::to_string(CurrentSong.ID) +
                      " cannot be had now; the run goes on with song " + std::to_string(other->ID));
    // The loading callback in StartSong reads CurrentSong on each run, so a retry after this loads
    // the replacement.
    CurrentSong = *other;
    return true;
}

// Falls back on the build's FirstSongID when no song was stored, or on ID 0 when there is no build
// configuration either.
void GameManager::ListenLastSong() {
    const HxGameConfig* build = HxGameConfig::InstanceIfExists();
    const int songID = engine::PlayerPrefs::GetInt(HxPlayerPrefsDefine::LAST_SONG_ID,
                                                   build ? build->FirstSongID : 0);
    SoundManager& sound = SoundManager::Instance();
    // Leaves a song that is already playing alone instead of loading it again.
    if (sound.IsPlayingSong(songID)) return;
    const SongDataModel* song = ListSong.GetSongData(songID);
    // The stored ID may not be in the present catalogue; then nothing is played.
    if (!song) return;
    sound.LoadSongListening(*song, {}, true);
    sound.PlaySongListen();
}

}  // namespace Harbix
