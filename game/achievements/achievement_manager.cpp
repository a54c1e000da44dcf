/*
 * Builds the achievement graph from the definition tables and brings it in step with the player's
 * profile. Properties hold counters, operators watch a property for a target, and achievements
 * wait on operators; unlocks come back through OnAchievementCompleted to the listeners. Initialize
 * runs the whole sequence and can run again, since Clear drops the previous graph first. The maps
 * own the objects, while the lists by tag hold plain pointers into them.
 */
#include "game/achievements/achievement_manager.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/json_record.h"
#include "engine/io/player_prefs.h"
#include "engine/platform/date_time.h"
#include "engine/platform/wall_clock.h"
#include "game/achievements/achievement_definitions.h"
#include "game/profile/hx_player_prefs_define.h"
#include "game/profile/profile_manager.h"

namespace Harbix::Achievement {
namespace {

std::string Tagged(std::string_view text) {
    return std::string(AchievementManager::LOG_TAG) + std::string(text);
}

// Takes just the ID and the two flags; the rest of each record stays with the table.
AchievementUserModelList UserListOf(const std::vector<AchievementDataModel>& achievements) {
    AchievementUserModelList list;
    list.ListAchievements.reserve(achievements.size());
    for (const AchievementDataModel& a : achievements) {
        list.ListAchievements.push_back({a.ID, a.IsClaimed, a.IsUnlocked});
    }
    return list;
}

// Calendar dates compared, times of day ignored.
bool IsLaterDate(const engine::DateTime& a, const engine::DateTime& b) {
    if (a.year != b.year) return a.year > b.year;
    if (a.month != b.month) return a.month > b.month;
    return a.day > b.day;
}

}  // namespace

void AchievementManager::Initialize() {
    ProfileManager& profile = ProfileManager::Instance();

    m_achievementsReadable = LoadAchievementDefinitions(ACHIEVEMENT_DATA, m_achievementModelList);
    std::vector<AchievementDataModel>& definitions = m_achievementModelList.ListAchievements;
    // Seeds the user text when there is none. An unreadable table is excluded because its empty
    // list would otherwise be stored as the player's record.
    if (m_achievementsReadable && profile.AchievementUserValue().empty()) {
        profile.SetAchievementUserValue(engine::ToJsonText(UserListOf(definitions)));
    }
    AchievementUserModelList saved;
    if (!profile.AchievementUserValue().empty() &&
        !engine::FromJsonText(profile.AchievementUserValue(), saved)) {
        engine::Log::Warning(
            Tagged("saved AchievementUserValue is not usable; nothing counts as "
                   "claimed"));
    }
    // Merged before RegisterAchievements, since each Achievement takes its own copy of the record.
    // The first saved entry with a matching ID counts; a definition without one keeps the claimed
    // flag from its table.
    for (AchievementDataModel& definition : definitions) {
        for (const AchievementUserModel& entry : saved.ListAchievements) {
            if (entry.ID != definition.ID) continue;
            definition.IsClaimed = entry.IsClaimed;
            definition.IsUnlocked = entry.IsUnlocked;
            break;
        }
        // Unlocking is recomputed from the restored counters.
        definition.IsUnlocked = false;
    }

    m_propertiesReadable = LoadPropertyDefinitions(ACHIEVEMENT_PROPERTY, m_propertyModelList);

    // The order matters: operators need their properties, and counters are restored once the
    // achievements are listening, so that restored values can unlock them. The daily check comes
    // last, because a reset made earlier would be overwritten by RestoreProgress.
    Clear();
    RegisterProperties();
    RegisterAchievements();
    RestoreProgress();
    CheckDailyAchievement();
}

// Goes from dependants to what they depend on: achievements point to operators, and operators to
// properties. The tag lists go before the owners of the objects they point to.
void AchievementManager::Clear() {
    m_achievementsByTag.clear();
    m_achievementIDs.clear();
    m_achievements.clear();
    m_operatorIDs.clear();
    m_operators.clear();
    m_propertiesByTag.clear();
    m_propertyIDs.clear();
    m_properties.clear();
}

void AchievementManager::RegisterProperties() {
    for (const PropertyModel& model : m_propertyModelList.ListProperty) {
        if (m_properties.contains(model.ID)) {
            engine::Log::Warning(Tagged("property \"" + model.ID +
                                        "\" is defined twice; the "
                                        "first definition holds"));
            continue;
        }
        auto property = std::make_unique<Property>(model);
        // The plain pointer stays valid when the unique_ptr moves into the map below, as the
        // Property itself does not move.
        m_propertiesByTag[model.Tag].push_back(property.get());
        m_propertyIDs.push_back(model.ID);
        m_properties.emplace(model.ID, std::move(property));
    }
}

void AchievementManager::RegisterAchievements() {
    for (const AchievementDataModel& model : m_achievementModelList.ListAchievements) {
        if (m_achievements.contains(model.ID)) {
            engine::Log::Warning(Tagged("achievement \"" + model.ID +
                                        "\" is defined twice; the "
                                        "first definition holds"));
            continue;
        }
        // The operator source borrows this local string for its warning. Achievement has no member
        // that keeps the source, so the borrow ends with the constructor.
        const std::string id = model.ID;
        auto achievement = std::make_unique<Achievement>(
            model, [this, &id](OperatorModel& condition) { return GetOperator(condition, id); });
        achievement->OnAchievementCompleted.Add(
            [this](Achievement& unlocked) { OnAchievementCompleted(unlocked); });
        m_achievementsByTag[model.Tag].push_back(achievement.get());
        m_achievementIDs.push_back(id);
        m_achievements.emplace(id, std::move(achievement));
    }
}

Operator* AchievementManager::GetOperator(OperatorModel& condition,
                                          std::string_view achievementID) {
    // Property ID and target together form the key, so achievements waiting for the same target on
    // the same property share one operator. The ID is written even when the property turns out to
    // be undefined.
    condition.ID = condition.PropertyID + std::to_string(condition.TargetValue);
    if (auto found = m_operators.find(condition.ID); found != m_operators.end()) {
        return found->second.get();
    }
    Property* property = FindProperty(condition.PropertyID);
    if (!property) {
        engine::Log::Warning(Tagged("achievement \"" + std::string(achievementID) +
                                    "\" names the undefined property \"" + condition.PropertyID +
                                    "\"; it can never unlock"));
        return nullptr;
    }
    auto made = std::make_unique<Operator>(condition, *property);
    Operator* op = made.get();
    m_operatorIDs.push_back(condition.ID);
    m_operators.emplace(condition.ID, std::move(made));
    return op;
}

void AchievementManager::RestoreProgress() {
    ProfileManager& profile = ProfileManager::Instance();
    // With either text empty there is no progress to restore, and the properties text is left
    // unwritten.
    if (profile.AchievementUserValue().empty() || profile.AchievementPropertiesValue().empty()) {
        return;
    }
    PropertyModelList saved;
    if (!engine::FromJsonText(profile.AchievementPropertiesValue(), saved)) {
        engine::Log::Warning(
            Tagged("saved AchievementPropertiesValue is not usable; every "
                   "counter starts at 0"));
        // Drops whatever was parsed before the failure, so the loop below finds no entries and
        // sets each counter to 0.
        saved = PropertyModelList{};
    }
    // Driven by the definitions: a property new to the table starts at 0, and a saved entry whose
    // property is gone is ignored.
    for (const PropertyModel& definition : m_propertyModelList.ListProperty) {
        int value = 0;
        for (const PropertyModel& entry : saved.ListProperty) {
            if (entry.ID != definition.ID) continue;
            value = entry.CurrentValue;
            break;
        }
        if (Property* property = FindProperty(definition.ID)) property->SetValue(value);
    }
    // Brings the saved text in line with the definitions just applied.
    WritePropertiesToProfile();
}

void AchievementManager::CheckDailyAchievement() {
    const std::string stored =
        engine::PlayerPrefs::GetString(HxPlayerPrefsDefine::DAILY_ACHIEVEMENTS);
    const engine::DateTime now = engine::WallClock::Now();
    const std::optional<engine::DateTime> last = engine::ParseDateTime(stored);
    if (last) {
        // The same date, or an earlier one after the clock was set back, changes nothing and keeps
        // the marker. The first of a month is later than the 31st of the month before, because
        // months are compared before days.
        if (!IsLaterDate(now, *last)) return;
        engine::PlayerPrefs::SetString(HxPlayerPrefsDefine::DAILY_ACHIEVEMENTS,
                                       engine::FormatDateTime(now));
        engine::Log::Info(Tagged("a new day: the daily achievements start over"));
        ResetAchievementsByTag(AchievementTag::Daily);
        // Saved at once: otherwise the next start would restore yesterday's counts and claims
        // on a day that no longer resets.
        SaveAchievementData();
        return;
    }
    if (!stored.empty()) {
        engine::Log::Warning(Tagged("daily marker \"" + stored +
                                    "\" is not a date; starting it "
                                    "from now"));
    }
    // Without a usable marker there is no day to compare with, so counting starts now and the
    // restored daily progress is kept.
    engine::PlayerPrefs::SetString(HxPlayerPrefsDefine::DAILY_ACHIEVEMENTS,
                                   engine::FormatDateTime(now));
}

// Unlocks that follow from restored counters pass through here too. Listeners get a reference to
// the achievement's own record, so one that needs it after the next Initialize must copy it.
void AchievementManager::OnAchievementCompleted(Achievement& achievement) {
    engine::Log::Info(Tagged("unlocked \"" + achievement.ID() + "\""));
    m_onAchievementUnlocked.Notify(achievement.Data());
}

// Clear leaves the listeners alone, so a handler stays registered when Initialize runs again.
int AchievementManager::AddOnAchievementUnlocked(
    std::function<void(const AchievementDataModel&)> handler) {
    return m_onAchievementUnlocked.Add(std::move(handler));
}

void AchievementManager::RemoveOnAchievementUnlocked(int token) {
    m_onAchievementUnlocked.Remove(token);
}

// The map's transparent comparison lets a string_view be looked up without building a string. The
// pointer is valid until the next Clear; an unknown id gives null.
Property* AchievementManager::FindProperty(std::string_view id) const {
    auto found = m_properties.find(id);
    return found == m_properties.end() ? nullptr : found->second.get();
}

Achievement* AchievementManager::FindAchievement(std::string_view id) const {
    auto found = m_achievements.find(id);
    return found == m_achievements.end() ? nullptr : found->second.get();
}

}  // namespace Harbix::Achievement
