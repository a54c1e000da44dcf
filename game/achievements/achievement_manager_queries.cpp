// Counters, claims, queries and saving of the achievement engine.
#include <string>

#include "engine/core/log.h"
#include "engine/io/json_record.h"
#include "game/achievements/achievement_manager.h"
#include "game/base/event_dispatcher.h"
#include "game/profile/profile_manager.h"
#include "game/profile/reward_data_model.h"

namespace Harbix::Achievement {
namespace {

std::string Tagged(std::string_view text) {
    // The string_view operands are copied into strings first, since operator+ joins strings and
    // not views.
    return std::string(AchievementManager::LOG_TAG) + std::string(text);
}

}  // namespace

// Unlike IncreaseAchievementProperty, which ignores an unknown id silently, this entry point looks
// the counter up first and logs a miss. With saveData false the new count reaches the profile's
// progress text, but SaveLocalUserData is not called, so a later SaveAchievementData has to store
// it.
void AchievementManager::LogAchievement(std::string_view achievementProperty, int value,
                                        bool saveData) {
    if (!FindProperty(achievementProperty)) {
        engine::Log::Warning(
            Tagged("no property \"" + std::string(achievementProperty) + "\" to count"));
        return;
    }
    IncreaseAchievementProperty(achievementProperty, value);
    if (saveData) SaveAchievementData();
}

void AchievementManager::IncreaseAchievementProperty(std::string_view id, int value) {
    Property* property = FindProperty(id);
    if (!property) return;
    // Subscribers of the counter are told inside this call, so the conditions bound to it have
    // reacted before the text below is written. A sum beyond the int range stops at the limit
    // instead of wrapping.
    property->Increase(value);
    WritePropertiesToProfile();
}

void AchievementManager::SetPropertyValue(std::string_view id, int value) {
    Property* property = FindProperty(id);
    if (!property) return;
    property->SetValue(value);
    WritePropertiesToProfile();
}

int AchievementManager::GetPropertyValue(std::string_view id) const {
    const Property* property = FindProperty(id);
    // An unknown id gives -1 and not 0, so it can be told from a counter that stands at zero.
    return property ? property->Value() : -1;
}

void AchievementManager::ClaimAchievement(const AchievementDataModel& achievement) {
    // The argument may be an old copy from GetAchievementData, so just its ID is used; flags and
    // rewards come from the live achievement.
    Achievement* live = FindAchievement(achievement.ID);
    if (!live) {
        engine::Log::Warning(Tagged("no achievement \"" + achievement.ID + "\" to claim"));
        return;
    }
    if (live->Data().IsClaimed) return;
    if (!live->Data().IsUnlocked) {
        engine::Log::Warning(Tagged("\"" + achievement.ID + "\" is not unlocked; not claimed"));
        return;
    }
    // Marked before paying, so a second claim of the same achievement returns at the IsClaimed
    // check and earns nothing more.
    live->SetClaimed(true);
    ProfileManager& profile = ProfileManager::Instance();
    for (const RewardDataModel& reward : live->Data().ListReward) {
        // Coin rewards are the ones paid here; other types in the list are passed over. With two
        // Coin entries of 50 and 20, CurrencyCoinEarn runs twice, once for each value.
        if (reward.Type != RewardType::Coin) continue;
        profile.CurrencyCoinEarn(reward.Value, std::string(ProfileManager::CURRENCY_ACHIEVEMENT),
                                 profile.Level());
    }
    EventDispatcher::Instance().PostEvent(HxEventID::AchievementDisplayStatus);
    SaveAchievementData();
}

// Sets the flag on the live achievement without saving here; the caller decides when
// SaveAchievementData runs.
void AchievementManager::MarkAchievementAsUnlocked(std::string_view id) {
    if (Achievement* achievement = FindAchievement(id)) {
        achievement->SetUnlocked(true);
    } else {
        engine::Log::Warning(Tagged("no achievement \"" + std::string(id) + "\" to unlock"));
    }
}

// Bypasses the checks of ClaimAchievement: no unlock is required, and this method pays no reward
// and posts no display event.
void AchievementManager::MarkAchievementAsClaimed(std::string_view id) {
    if (Achievement* achievement = FindAchievement(id)) {
        achievement->SetClaimed(true);
    } else {
        engine::Log::Warning(Tagged("no achievement \"" + std::string(id) + "\" to mark claimed"));
    }
}

std::vector<AchievementDataModel> AchievementManager::GetAchievementData() const {
    std::vector<AchievementDataModel> records;
    records.reserve(m_achievementIDs.size());
    // Every id in m_achievementIDs must have an achievement, because the lookup result is used
    // without a null check. The records are copies, so editing them leaves the live state alone.
    for (const std::string& id : m_achievementIDs) records.push_back(FindAchievement(id)->Data());
    return records;
}

std::vector<AchievementDataModel> AchievementManager::GetAchievementData(AchievementTag tag) const {
    std::vector<AchievementDataModel> records;
    // A tag without achievements has no map entry and yields an empty list.
    if (auto found = m_achievementsByTag.find(tag); found != m_achievementsByTag.end()) {
        records.reserve(found->second.size());
        for (const Achievement* achievement : found->second) {
            records.push_back(achievement->Data());
        }
    }
    return records;
}

float AchievementManager::GetAchievementProgress(std::string_view id) const {
    const Achievement* achievement = FindAchievement(id);
    return achievement ? achievement->Progress() : 0.0f;
}

std::optional<std::string> AchievementManager::GetAchievementProgressString(
    std::string_view id) const {
    const Achievement* achievement = FindAchievement(id);
    if (!achievement) return std::nullopt;
    return achievement->ProgressString();
}

bool AchievementManager::IsAchievementCompletedHasClaimed() const {
    for (const auto& [id, achievement] : m_achievements) {
        // One unlocked but unclaimed achievement decides the answer. Locked ones don't count: one
        // locked plus one claimed gives true, and so does an empty set.
        if (achievement->Data().IsUnlocked && !achievement->Data().IsClaimed) return false;
    }
    return true;
}

bool AchievementManager::IsAchievementCompletedHasClaimed(AchievementTag tag) const {
    auto found = m_achievementsByTag.find(tag);
    if (found == m_achievementsByTag.end()) return true;
    for (const Achievement* achievement : found->second) {
        if (achievement->Data().IsUnlocked && !achievement->Data().IsClaimed) return false;
    }
    return true;
}

// Changes live state without writing the profile here, so a reset that must last needs
// SaveAchievementData after it.
void AchievementManager::ResetAchievementsByTag(AchievementTag tag) {
    auto found = m_achievementsByTag.find(tag);
    if (found == m_achievementsByTag.end()) return;
    for (Achievement* achievement : found->second) achievement->Reset();
}

void AchievementManager::ResetPropertiesByTag(AchievementTag tag) {
    auto found = m_propertiesByTag.find(tag);
    if (found == m_propertiesByTag.end()) return;
    // Each counter returns to its InitValue and notifies its subscribers, even if it already held
    // that value.
    for (Property* property : found->second) property->Reset();
}

void AchievementManager::SaveAchievementData() {
    // Both texts have to be in the profile before SaveLocalUserData, or the stored record would
    // lag behind the live state.
    WritePropertiesToProfile();
    WriteUserToProfile();
    ProfileManager::Instance().SaveLocalUserData();
}

std::string AchievementManager::PropertiesText() const {
    PropertyModelList list;
    list.ListProperty.reserve(m_propertyIDs.size());
    for (const std::string& id : m_propertyIDs)
        list.ListProperty.push_back(FindProperty(id)->Model());
    return engine::ToJsonText(list);
}

std::string AchievementManager::UserText() const {
    AchievementUserModelList list;
    list.ListAchievements.reserve(m_achievementIDs.size());
    for (const std::string& id : m_achievementIDs) {
        const AchievementDataModel& data = FindAchievement(id)->Data();
        // Filled by position in the order ID, IsClaimed, IsUnlocked. The two flags are both bool,
        // so swapping them would still compile and store wrong progress.
        list.ListAchievements.push_back({data.ID, data.IsClaimed, data.IsUnlocked});
    }
    return engine::ToJsonText(list);
}

void AchievementManager::WritePropertiesToProfile() const {
    // While the flag is false the text already in the profile stays as it is, so progress that
    // could not be read is not replaced by this manager's values.
    if (m_propertiesReadable)
        ProfileManager::Instance().SetAchievementPropertiesValue(PropertiesText());
}

void AchievementManager::WriteUserToProfile() const {
    if (m_achievementsReadable) ProfileManager::Instance().SetAchievementUserValue(UserText());
}

}  // namespace Harbix::Achievement
