#pragma once
// The achievement engine. Definitions come from the packed tables; progress lives in the
// player record's two achievement texts and is restored by Initialize, which the start-up
// sequence calls once the profile is loaded (and again when the game reloads its data).
//
// The property texts follow every counter change (IncreaseAchievementProperty,
// SetPropertyValue, LogAchievement) without asking for a save, so a count rides along with
// the next profile save instead of being lost to a reload; a daily reset is saved at once.
// A table that cannot be read defines nothing, and its saved text is never written over.
//
// Main thread only.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/achievements/achievement.h"
#include "game/achievements/achievement_models.h"
#include "game/achievements/notification.h"
#include "game/achievements/operator.h"
#include "game/achievements/property.h"
#include "game/base/singleton_mono.h"

namespace Harbix::Achievement {

class AchievementManager : public SingletonMono<AchievementManager> {
  public:
    static constexpr std::string_view kTypeName = "AchievementManager";
    static constexpr std::string_view LOG_TAG = "[AchievementManager] ";
    static constexpr std::string_view ACHIEVEMENT_DATA = "Database/Achievement";
    static constexpr std::string_view ACHIEVEMENT_PROPERTY = "Database/AchievementProperty";

    void Initialize();

    // Adds `value` to the property; an unknown id is logged and ignored. With saveData the
    // profile is asked to save.
    void LogAchievement(std::string_view achievementProperty, int value, bool saveData);
    void IncreaseAchievementProperty(std::string_view id, int value);
    void SetPropertyValue(std::string_view id, int value);
    // -1 when no property has that id.
    int GetPropertyValue(std::string_view id) const;

    // Pays the coin rewards of an unlocked, unclaimed achievement once (looked up by ID, so a
    // stale copy cannot pay twice), posts AchievementDisplayStatus and saves.
    void ClaimAchievement(const AchievementDataModel& achievement);
    void MarkAchievementAsUnlocked(std::string_view id);
    void MarkAchievementAsClaimed(std::string_view id);

    // Records in definition order.
    std::vector<AchievementDataModel> GetAchievementData() const;
    std::vector<AchievementDataModel> GetAchievementData(AchievementTag tag) const;
    // 0 when no achievement has that id.
    float GetAchievementProgress(std::string_view id) const;
    // "current/target"; none when no achievement has that id.
    std::optional<std::string> GetAchievementProgressString(std::string_view id) const;
    // False when some (tagged) achievement is unlocked and not yet claimed.
    bool IsAchievementCompletedHasClaimed() const;
    bool IsAchievementCompletedHasClaimed(AchievementTag tag) const;

    // Neither saves by itself.
    void ResetAchievementsByTag(AchievementTag tag);
    void ResetPropertiesByTag(AchievementTag tag);
    // Always empty: unlocking happens as the counters change.
    std::vector<AchievementDataModel> CheckAllAchievements() { return {}; }
    // Resets the daily achievements when the calendar date has moved on since the last check.
    void CheckDailyAchievement();

    // Both texts into the profile, then an ordinary profile save.
    void SaveAchievementData();

    // Told with the record of each achievement as it unlocks. Returns a token for removal.
    int AddOnAchievementUnlocked(std::function<void(const AchievementDataModel&)> handler);
    void RemoveOnAchievementUnlocked(int token);

    // The shared operator of a condition; writes the operator id into `condition`. Null (with a
    // warning) when the condition's property is not defined.
    Operator* GetOperator(OperatorModel& condition, std::string_view achievementID);

  private:
    template <class T>
    using ById = std::map<std::string, std::unique_ptr<T>, std::less<>>;

    void Clear();
    void RegisterProperties();
    void RegisterAchievements();
    void RestoreProgress();
    void OnAchievementCompleted(Achievement& achievement);

    Property* FindProperty(std::string_view id) const;
    Achievement* FindAchievement(std::string_view id) const;

    std::string PropertiesText() const;
    std::string UserText() const;
    // The texts of the readable tables into the profile; no save request.
    void WritePropertiesToProfile() const;
    void WriteUserToProfile() const;

    AchievementModelList m_achievementModelList;
    PropertyModelList m_propertyModelList;
    bool m_achievementsReadable = false;
    bool m_propertiesReadable = false;

    // Declared in this order so that achievements go first, then operators, then properties.
    ById<Property> m_properties;
    std::vector<std::string> m_propertyIDs;
    std::map<AchievementTag, std::vector<Property*>> m_propertiesByTag;
    ById<Operator> m_operators;
    std::vector<std::string> m_operatorIDs;
    ById<Achievement> m_achievements;
    std::vector<std::string> m_achievementIDs;
    std::map<AchievementTag, std::vector<Achievement*>> m_achievementsByTag;

    Notification<const AchievementDataModel&> m_onAchievementUnlocked;
};

}  // namespace Harbix::Achievement
