// Once-a-day checks, the rating prompt's rules and the retention counters.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/io/player_prefs.h"
#include "engine/platform/date_time.h"
#include "engine/platform/wall_clock.h"
#include "game/ads/hx_ads_event.h"
#include "game/content/hx_game_config.h"
#include "game/content/remote_config.h"
#include "game/ports/ports.h"
#include "game/profile/hx_player_prefs_define.h"
#include "game/profile/profile_manager.h"

namespace Harbix {
namespace {

constexpr std::int64_t kMillisecondsPerDay = 24LL * 60 * 60 * 1000;

// 1 March gives 1 + 31 + 28 = 60, or 61 in a leap year.
int DayOfYear(const engine::DateTime& date) {
    int day = date.day;
    for (int month = 1; month < date.month; ++month) day += engine::DaysInMonth(date.year, month);
    return day;
}

// The year is left out on purpose: a date from late December read in early January counts as
// today.
bool IsSameDayOrLater(const engine::DateTime& stored) {
    // A stored date later in the year also passes: day 200 read on day 198 gives -2, as after the
    // clock is set back.
    return DayOfYear(engine::WallClock::Now()) - DayOfYear(stored) <= 0;
}

// Empty: never shown. Unreadable: taken as shown now, so nothing is shown twice in a day.
bool ShownToday(std::string_view key) {
    const std::string text = engine::PlayerPrefs::GetString(key);
    if (text.empty()) return false;
    std::optional<engine::DateTime> date = engine::ParseDateTime(text);
    if (!date) {
        engine::Log::Warning(std::string(ProfileManager::LOG_TAG) + "preference " +
                             std::string(key) + " holds no date; taken as today");
        return true;
    }
    return IsSameDayOrLater(*date);
}

// The first checkpoint above `count`, or none.
std::optional<int> NextCheckpoint(const std::vector<int>& checkpoints, int count) {
    // Takes the first match in list order, so the list has to rise. The test is strict: 3, 5, 10
    // with a count of 5 gives 10, so a reached checkpoint is not picked again.
    for (int checkpoint : checkpoints) {
        if (checkpoint > count) return checkpoint;
    }
    return std::nullopt;
}

}  // namespace

bool ProfileManager::IsTodayShowDailyRewardAuto() const {
    return ShownToday(HxPlayerPrefsDefine::DAILY_REWARD_SHOW);
}

bool ProfileManager::IsTodayShowRateBox() const {
    return ShownToday(HxPlayerPrefsDefine::DAILY_SHOW_RATE_US);
}

void ProfileManager::UpdateRateUsCheck() {
    // Stops at the largest int, as a signed overflow would be undefined.
    if (m_userData.CountShowRate < std::numeric_limits<int>::max()) ++m_userData.CountShowRate;
    engine::PlayerPrefs::SetString(HxPlayerPrefsDefine::DAILY_SHOW_RATE_US,
                                   engine::FormatDateTime(engine::WallClock::Now()));
}

// Each counted showing raises the number of well-starred songs needed by one: after two showings,
// at least three songs must have RateMinStar or more.
bool ProfileManager::CanShowPopupRate() const {
    if (m_userData.IsRated) return false;
    const Gildrun::RemoteConfigDataModel& remote = Gildrun::RemoteConfig::Current();
    if (m_userData.CountShowRate >= remote.RateMaxCountShow || IsTodayShowRateBox()) return false;
    if (m_userData.ListHighScore.empty()) return false;
    const auto rated = std::count_if(
        m_userData.ListHighScore.begin(), m_userData.ListHighScore.end(),
        [&](const SongScoreDataModel& score) { return score.Star >= remote.RateMinStar; });
    return rated > m_userData.CountShowRate;
}

// Counts full 24-hour spans, not calendar days: from 23:00 to 22:00 the next day is still 0. A
// missing or unreadable first date is set to now in the record, without a save here, and counts as
// day 0. A clock set back by a day or more gives a negative result.
int ProfileManager::CountDayPlayGame() {
    const engine::DateTime now = engine::WallClock::Now();
    std::optional<engine::DateTime> first = engine::ParseDateTime(m_userData.FirstTimePlayGame);
    if (!first) {
        m_userData.FirstTimePlayGame = engine::FormatDateTime(now);
        return 0;
    }
    const std::int64_t elapsed =
        engine::WallClock::FromLocal(now) - engine::WallClock::FromLocal(*first);
    const std::int64_t days = elapsed / kMillisecondsPerDay;  // truncated
    return static_cast<int>(std::clamp<std::int64_t>(days, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void ProfileManager::TrackingUserData() {
    LTVCheckDay();
    LTVCheckCheckpoint();
}

// LTVAddRevenue works with the answer of the last call and does not look the day up again. On a
// day outside the list m_dayCountLTV keeps its older value.
void ProfileManager::LTVCheckDay() {
    const int day = CountDayPlayGame();
    const std::vector<int>& days = HxGameConfig::Instance().ListLTVDay;
    m_isLTVDayAvailable = std::find(days.begin(), days.end(), day) != days.end();
    if (m_isLTVDayAvailable) m_dayCountLTV = day;
}

// Sets the next target strictly above the sum. With none left the flag goes false, and
// LTVAddRevenue then stops adding revenue altogether.
void ProfileManager::LTVCheckCheckpoint() {
    for (double checkpoint : HxGameConfig::Instance().ListLTVCheckpoint) {
        if (checkpoint > m_userData.LTVCurrent) {
            m_ltvCurrentCheckpoint = checkpoint;
            m_isNeedCheckLTV = true;
            return;
        }
    }
    m_isNeedCheckLTV = false;
}

// There is no early exit: in a rising list the last match is the highest checkpoint reached.
void ProfileManager::LTVCheckCheckpointPassed() {
    for (double checkpoint : HxGameConfig::Instance().ListLTVCheckpoint) {
        if (checkpoint <= m_userData.LTVCurrent) m_ltvPassed = checkpoint;
    }
}

// Relies on the flags and target that TrackingUserData sets. One amount may cross several
// checkpoints but logs one event: with 1, 2 and 5, going from 0.8 to 2.4 reports 2 and makes 5 the
// next target.
void ProfileManager::LTVAddRevenue(double revenue) {
    if (!m_isNeedCheckLTV) return;
    // Revenue comes from the ad SDK; one bad value would stay in the saved sum for good.
    if (!std::isfinite(revenue) || revenue < 0.0) {
        engine::Log::Warning(std::string(LOG_TAG) + "ad revenue " + std::to_string(revenue) +
                             " ignored");
        return;
    }
    m_userData.LTVCurrent += revenue;
    // On a day outside the list the sum still grows but the target stays, so a crossed checkpoint
    // is reported by the first revenue after LTVCheckDay finds a listed day.
    if (m_userData.LTVCurrent < m_ltvCurrentCheckpoint || !m_isLTVDayAvailable) return;
    LTVCheckCheckpointPassed();
    LTVCheckCheckpoint();
    Gildrun::Ports::Analytics().LogLTVCheckPoint(m_dayCountLTV, m_ltvPassed);
}

// Days 0 to 7 are counted; a call from day 8 on clears the flag, and OnLevelStart then returns at
// once.
void ProfileManager::TrackingLevelFirst7Day() {
    if (CountDayPlayGame() >= 8) {
        m_levelNeedCheck = false;
        return;
    }
    m_levelCountTrack = HxGameConfig::Instance().D7_LevelStartCheckPoint;
    CheckLevelStartCount();
}

void ProfileManager::CheckLevelStartCount() {
    std::optional<int> next = NextCheckpoint(m_levelCountTrack, m_userData.D7_LevelStartCount);
    m_levelNeedCheck = next.has_value();
    if (next) m_levelCurrentCheckpoint = *next;
}

void ProfileManager::OnLevelStart() {
    if (!m_levelNeedCheck) return;
    ++m_userData.D7_LevelStartCount;
    if (m_userData.D7_LevelStartCount < m_levelCurrentCheckpoint) return;
    // Logged before CheckLevelStartCount, which overwrites the checkpoint the event name is built
    // from. With 5 and 10, the fifth start logs d7_level_count_5, and then 10 becomes the target.
    Gildrun::Ports::Analytics().LogEvent("d7_level_count_" +
                                         std::to_string(m_levelCurrentCheckpoint));
    CheckLevelStartCount();
}

void ProfileManager::TrackingAdsFirst7Day() {
    if (CountDayPlayGame() >= 8) {
        m_adsNeedCheck = false;
        return;
    }
    m_adsCountTrack = HxGameConfig::Instance().D7_AdsCheckPoint;
    CheckAdsCount();
    if (m_adsSubscribed) return;  // a second call must not count every ad twice
    m_adsSubscribed = true;
    // The subscription outlasts this call, so the handler holds a handle and does nothing once the
    // profile is gone. Nothing here unsubscribes it; clearing m_adsNeedCheck is what stops the
    // count.
    engine::Handle<ProfileManager> self(this);
    auto onShow = [self](const Ads::HxAdInfo& adInfo) {
        if (ProfileManager* profile = self.Get()) profile->OnAdsShow(adInfo);
    };
    Ads::HxAdsEvent::Interstitial.OnAdShowEvent.Subscribe(onShow);
    Ads::HxAdsEvent::Rewarded.OnAdShowEvent.Subscribe(std::move(onShow));
}

void ProfileManager::CheckAdsCount() {
    std::optional<int> next = NextCheckpoint(m_adsCountTrack, m_userData.D7_AdsCount);
    m_adsNeedCheck = next.has_value();
    if (next) m_adsCurrentCheckpoint = *next;
}

void ProfileManager::OnAdsShow(const Ads::HxAdInfo& /*adInfo*/) {
    if (!m_adsNeedCheck) return;
    ++m_userData.D7_AdsCount;
    if (m_userData.D7_AdsCount >= m_adsCurrentCheckpoint) {
        Gildrun::Ports::Analytics().LogEvent("d7_ads_count_" +
                                             std::to_string(m_adsCurrentCheckpoint));
        CheckAdsCount();
    }
    // Every counted ad is saved, not just those that reach a checkpoint.
    SaveLocalUserData(true);
}

}  // namespace Harbix
