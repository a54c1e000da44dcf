// The record's properties, coins, skins, songs and scores.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/base/event_dispatcher.h"
#include "game/base/main_thread_dispatcher.h"
#include "game/ports/ports.h"
#include "game/profile/profile_manager.h"
#include "game/profile/skin_catalogues.h"

namespace Harbix {
namespace {

// Linear search; an empty list gives false.
bool Contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// T is deduced from both arguments, so field and value must have the same type. An equal value
// returns false, which lets the setters below skip the save and any event.
template <class T>
bool Assign(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}

// The result is a position in the catalogue's display order, not an id: with ids 7, 3, 9, looking
// up 9 gives 2. A missing id gives -1, and of two equal ids the first wins.
int OrderById(const std::vector<ShopItemDataModel>& items, int id) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].WingID == id) return static_cast<int>(i);
    }
    return -1;
}

void PostCoinChanged() {
    EventDispatcher::Instance().PostEvent(HxEventID::CoinChanged);
}

}  // namespace

// Replaces the whole record in memory; unlike most setters below, it neither posts an event nor
// saves.
void ProfileManager::SetUserData(UserDataModel userData) {
    m_userData = std::move(userData);
}

// The new balance is in place before the event is posted, so a listener that reads the coins sees
// it. Setting the same balance again does nothing, not even with forceSave.
void ProfileManager::ChangeCoin(int value, bool forceSave) {
    if (!Assign(m_userData.Coin, value)) return;
    PostCoinChanged();
    SaveLocalUserData(forceSave);
}

void ProfileManager::SetCoinSavedNow(int value) {
    ChangeCoin(value, true);
}

void ProfileManager::SetCoinSavedLater(int value) {
    ChangeCoin(value, false);
}

void ProfileManager::SetCurrentLevel(int value) {
    if (Assign(m_userData.CurrentLevel, value)) SaveLocalUserData(false);
}

void ProfileManager::SetPetID(int value) {
    if (Assign(m_userData.IDPet, value)) SaveLocalUserData(true);
}

void ProfileManager::SetWingID(int value) {
    if (Assign(m_userData.IDWing, value)) SaveLocalUserData(true);
}

void ProfileManager::SetPercentRewardProges(int value) {
    if (Assign(m_userData.PercentRewardProgess, value)) SaveLocalUserData(true);
}

void ProfileManager::SetWingRewardData(ShopItemDataModel value) {
    if (Assign(m_userData.WingRewardData, std::move(value))) SaveLocalUserData(true);
}

void ProfileManager::SetListWingUnlocked(std::vector<int> value) {
    if (Assign(m_userData.ListWingUnlocked, std::move(value))) SaveLocalUserData(true);
}

void ProfileManager::SetListPetUnlocked(std::vector<int> value) {
    if (Assign(m_userData.ListPetUnlocked, std::move(value))) SaveLocalUserData(true);
}

// Repairs a negative level to 1 in the record itself, which is why this getter is not const. The
// repair is not saved here, and 0 is returned as it is.
int ProfileManager::Level() {
    if (m_userData.Level < 0) m_userData.Level = 1;
    return m_userData.Level;
}

void ProfileManager::SetLevel(int value) {
    if (Assign(m_userData.Level, value)) SaveLocalUserData(true);
}

void ProfileManager::SetName(std::string value) {
    if (Assign(m_userData.Name, std::move(value))) SaveLocalUserData(false);
}

void ProfileManager::SetIsRated(bool value) {
    if (Assign(m_userData.IsRated, value)) SaveLocalUserData(false);
}

// Changes the record in memory without a save, so the text is stored only by a later one.
void ProfileManager::SetAchievementUserValue(std::string value) {
    m_userData.AchievementUserValue = std::move(value);
}

void ProfileManager::SetAchievementPropertiesValue(std::string value) {
    m_userData.AchievementPropertiesValue = std::move(value);
}

// Adds in long long so that the sum cannot overflow int before it is clamped: 2147483000 plus 1000
// ends at 2147483647. The lower limit is the smallest int, not zero, so taking 80 from 50 stores
// -30. Unlike ChangeCoin, it posts and saves even when the balance stays the same.
void ProfileManager::AddCoinsSaturated(long long delta) {
    const long long sum = static_cast<long long>(m_userData.Coin) + delta;
    m_userData.Coin = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max()));
    PostCoinChanged();
    SaveLocalUserData(true);
}

// The work is queued for the main thread, so callers should not count on the new balance when this
// returns. The task holds a handle rather than a bare pointer, because the profile may be gone by
// the time it runs; the coins are then dropped with a warning.
void ProfileManager::CurrencyCoinEarn(int value, std::string source, int level) {
    engine::Handle<ProfileManager> self(this);
    MainThreadDispatcher::Enqueue([self, value, source = std::move(source), level] {
        ProfileManager* profile = self.Get();
        if (!profile) {
            engine::Log::Warning(std::string(LOG_TAG) + "coins earned after the profile was gone");
            return;
        }
        // A level of zero or less stands for the profile's own level, read when the task runs and
        // not when it was queued.
        const int reported = level <= 0 ? profile->Level() : level;
        Gildrun::Ports::Analytics().LogVirtualCurrencyEarn("coin", value, source, reported);
        profile->AddCoinsSaturated(value);
    });
}

void ProfileManager::CurrencyCoinSpend(int value, std::string itemID, int level) {
    engine::Handle<ProfileManager> self(this);
    MainThreadDispatcher::Enqueue([self, value, itemID = std::move(itemID), level] {
        ProfileManager* profile = self.Get();
        if (!profile) {
            engine::Log::Warning(std::string(LOG_TAG) + "coins spent after the profile was gone");
            return;
        }
        const int reported = level <= 0 ? profile->Level() : level;
        Gildrun::Ports::Analytics().LogVirtualCurrencySpend("coin", value, itemID, reported);
        // Widened before the negation, since the smallest int has no positive counterpart in int.
        profile->AddCoinsSaturated(-static_cast<long long>(value));
    });
}

void ProfileManager::AddItemWing(int ID) {
    m_userData.ListWingUnlocked.push_back(ID);
    SaveLocalUserData(true);
}

void ProfileManager::AddItemPet(int ID) {
    m_userData.ListPetUnlocked.push_back(ID);
    SaveLocalUserData(true);
}

bool ProfileManager::IsWingUnlocked(int ID) const {
    return Contains(m_userData.ListWingUnlocked, ID);
}

bool ProfileManager::IsPetUnlocked(int ID) const {
    return Contains(m_userData.ListPetUnlocked, ID);
}

int ProfileManager::GetWingOderById(int id) const {
    return OrderById(SkinCatalogues::Wings().ListWings, id);
}

int ProfileManager::GetPetOderById(int id) const {
    return OrderById(SkinCatalogues::Pets().ListPets, id);
}

// Gives a copy of a wing whose id is not in the unlocked list, or nothing when none is left. The
// pick itself does not unlock it.
std::optional<ShopItemDataModel> ProfileManager::GetNewRandomRewardWing() const {
    std::vector<const ShopItemDataModel*> locked;
    for (const ShopItemDataModel& wing : SkinCatalogues::Wings().ListWings) {
        if (!IsWingUnlocked(wing.WingID)) locked.push_back(&wing);
    }
    // Must come before the draw: with no locked wing the range would be 0 to -1.
    if (locked.empty()) return std::nullopt;
    const int pick = engine::Random::RangeInclusive(0, static_cast<int>(locked.size()) - 1);
    return *locked[static_cast<std::size_t>(pick)];
}

bool ProfileManager::IsOwnSong(const SongDataModel& songData) const {
    return songData.Price.IsType(PriceType::Free) ||
           Contains(m_userData.ListSongOwned, songData.ID);
}

// Free songs count as owned, so this method neither adds them to ListSongOwned nor saves for them.
void ProfileManager::UnlockSong(const SongDataModel& song) {
    if (IsOwnSong(song)) return;
    m_userData.ListSongOwned.push_back(song.ID);
    SaveLocalUserData(false);
}

bool ProfileManager::IsFavoritedSong(int songID) const {
    return Contains(m_userData.ListSongFavorited, songID);
}

void ProfileManager::ChangeSongFavoriteStatus(int songID) {
    std::vector<int>& favourites = m_userData.ListSongFavorited;
    auto found = std::find(favourites.begin(), favourites.end(), songID);
    if (found != favourites.end()) {
        favourites.erase(found);
    } else {
        favourites.push_back(songID);
    }
    SaveLocalUserData(false);
}

std::optional<SongScoreDataModel> ProfileManager::GetSongHighScore(int id) const {
    for (const SongScoreDataModel& score : m_userData.ListHighScore) {
        if (score.ID == id) return score;
    }
    return std::nullopt;
}

int ProfileManager::GetStarOfSong(int songID) const {
    std::optional<SongScoreDataModel> score = GetSongHighScore(songID);
    return score ? score->Star : 0;
}

int ProfileManager::GetScoreOfSong(int songID) const {
    std::optional<SongScoreDataModel> score = GetSongHighScore(songID);
    return score ? score->Score : 0;
}

// Score and stars keep their best values separately, so the stored pair need not come from one
// play: 900 with 2 stars followed by 800 with 3 stars becomes 900 with 3. A song's first result is
// stored as it is.
void ProfileManager::SaveSongScore(const SongScoreDataModel& scoreData) {
    auto& scores = m_userData.ListHighScore;
    auto found = std::find_if(scores.begin(), scores.end(),
                              [&](const SongScoreDataModel& s) { return s.ID == scoreData.ID; });
    if (found == scores.end()) {
        scores.push_back(scoreData);
        SaveLocalUserData(false);
        return;
    }
    bool changed = false;
    if (scoreData.Score > found->Score) changed = Assign(found->Score, scoreData.Score);
    // Assign stands left of || so that it still runs when the score has already set changed.
    if (scoreData.Star > found->Star) changed = Assign(found->Star, scoreData.Star) || changed;
    if (changed) SaveLocalUserData(false);
}

}  // namespace Harbix
