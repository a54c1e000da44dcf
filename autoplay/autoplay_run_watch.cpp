/*
 * Keeps the tally of one run from what the game posts on the event bus. The constructor registers
 * four listeners that point back at the watch, and the destructor removes them under the same
 * keys. Score and state events only update counters and the list of changes, while a pause event
 * also raises a pending flag. That flag stays up until AnswerRevive or ReviveAnswered lowers it,
 * and pauses in between are not counted.
 */
#include "autoplay/autoplay_run_watch.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/base/event_dispatcher.h"
#include "game/endgame/ui_pop_up_revive.h"
#include "game/home/ui_pop_up_upgrade.h"
#include "game/rules/event_in_game_config.h"
#include "game/rules/gameplay_enums.h"
#include "game/run/run_popups.h"

namespace gildrun::autoplay {
namespace {

using Harbix::Gildrun::EventInGameConfig;

// Keys telling this watch's listeners apart on the bus.
enum class Listener { Score, State, Pause, PopUp };

// Room for every change a run could post, so that recording one does not allocate.
constexpr std::size_t kWealthRoom = 64;

}  // namespace

std::string AutoplayRunWatch::StateName(int index, int gameplayVersion) {
    using Harbix::Gildrun::PlayerState;
    // Looks count from 1, so index 0 becomes "player1".
    if (gameplayVersion > 0) return "player" + std::to_string(index + 1);
    // A number outside the named states matches no case and gets the plain form below, such as
    // "state 7".
    switch (static_cast<PlayerState>(index)) {
        case PlayerState::Broke:
            return "Broke";
        case PlayerState::Decent:
            return "Decent";
        case PlayerState::Wealthy:
            return "Wealthy";
        case PlayerState::Billionnaire:
            return "Billionnaire";
    }
    return "state " + std::to_string(index);
}

AutoplayRunWatch::AutoplayRunWatch(int gameplayVersion, std::function<float()> roadClock)
    : m_gameplayVersion(gameplayVersion), m_roadClock(std::move(roadClock)) {
    // Later changes still fit, since the vector grows when this room is used up.
    m_wealth.reserve(kWealthRoom);
    EventDispatcher& bus = EventDispatcher::Instance();
    // Each callback captures this, so the watch must stay at one address while registered; that is
    // also why it cannot be copied.
    bus.RegisterListener(EventInGameConfig::OnUpdateScore,
                         EventCallback::Make(this, Listener::Score,
                                             [this](const EventPayload& p) { OnUpdateScore(p); }));
    bus.RegisterListener(EventInGameConfig::OnPlayerChangeState,
                         EventCallback::Make(this, Listener::State, [this](const EventPayload& p) {
                             OnPlayerChangeState(p);
                         }));
    bus.RegisterListener(
        EventInGameConfig::OnGamePause,
        EventCallback::Make(this, Listener::Pause, [this](const EventPayload&) { OnGamePause(); }));
    bus.RegisterListener(EventInGameConfig::OnPopUpOpened,
                         EventCallback::Make(this, Listener::PopUp,
                                             [this](const EventPayload& p) { OnPopUpOpened(p); }));
}

AutoplayRunWatch::~AutoplayRunWatch() {
    // The bus may be gone with the world; then there is nothing left to remove.
    EventDispatcher* bus = EventDispatcher::InstanceIfExists();
    if (!bus) return;
    // Callbacks compare by receiver and key, so fresh ones remove the registered ones.
    const auto none = [](const EventPayload&) {};
    // Each event must be paired with the key used in the constructor. With a mismatch the old
    // callback would stay on the bus and point at a destroyed watch.
    bus->RemoveListener(EventInGameConfig::OnUpdateScore,
                        EventCallback::Make(this, Listener::Score, none));
    bus->RemoveListener(EventInGameConfig::OnPlayerChangeState,
                        EventCallback::Make(this, Listener::State, none));
    bus->RemoveListener(EventInGameConfig::OnGamePause,
                        EventCallback::Make(this, Listener::Pause, none));
    bus->RemoveListener(EventInGameConfig::OnPopUpOpened,
                        EventCallback::Make(this, Listener::PopUp, none));
}

void AutoplayRunWatch::OnPopUpOpened(const EventPayload& payload) {
    // Set once and never cleared, so it says that the popup was opened, not that it is still open.
    if (payload.GetString() == Harbix::Gildrun::RunPopupPath::Upgrade) m_upgradeOpened = true;
}

void AutoplayRunWatch::CloseUpgradePopUp(engine::World& world) {
    using Harbix::Gildrun::UIPopUpUpgrade;
    if (UIPopUpUpgrade* upgrade = world.FindObjectOfType<UIPopUpUpgrade>()) {
        upgrade->ClosePopUp(true);
        return;
    }
    engine::Log::Info("[Autoplay] no upgrade popup to close; starting the run as it would");
    // Whoever waits for the popup to close listens for this event, so it is posted even though
    // nothing was closed.
    EventDispatcher::Instance().PostEvent(EventInGameConfig::OnClosePopUpUpgrade);
}

void AutoplayRunWatch::OnUpdateScore(const EventPayload& payload) {
    const int delta = payload.GetInt();
    if (delta < 0) {
        ++m_badHits;
        // The whole loss counts as one bad hit even when the score cannot cover it: 3 with a delta
        // of -5 becomes 0.
        m_score = std::max(0, m_score + delta);
    } else {
        ++m_goodHits;
        m_score += delta;
    }
    // A delta of 0 is a good hit but still breaks the combo: deltas 5, 5, 0, 5 give combos 1, 2,
    // 0, 1, a best of 2 and four good hits.
    m_combo = delta > 0 ? m_combo + 1 : 0;
    m_maxCombo = std::max(m_maxCombo, m_combo);
}

void AutoplayRunWatch::OnPlayerChangeState(const EventPayload& payload) {
    // The road clock is read while the event is being handled, so it marks the moment of the
    // change; without a clock function the time is 0.
    m_wealth.push_back(
        {StateName(payload.GetInt(), m_gameplayVersion), m_roadClock ? m_roadClock() : 0.0f});
}

void AutoplayRunWatch::OnGamePause() {
    if (m_revivePending) return;
    ++m_sawHits;
    m_revivePending = true;
}

bool AutoplayRunWatch::AnswerRevive(engine::World& world) {
    // Lowered before anything is pressed or posted, so a pause posted during the answer counts as
    // a new hit.
    m_revivePending = false;
    // The count already includes the pending hit, so 1 means the first. Declining presses and
    // posts nothing; the caller has to act on the false result.
    if (m_sawHits > 1) {
        engine::Log::Info("autoplay: saw hit " + std::to_string(m_sawHits) +
                          ": the bot declines the revive");
        return false;
    }
    engine::Log::Info("autoplay: saw hit 1: the bot takes the revive");
    if (auto* revive = world.FindObjectOfType<Harbix::Gildrun::UIPopUpRevive>()) {
        revive->OnButtonContinue();
        return true;
    }
    // No popup to answer: post what a granted continue posts.
    EventDispatcher& bus = EventDispatcher::Instance();
    bus.PostEvent(Harbix::Gildrun::EventInGameConfig::OnGameContinue);
    bus.PostEvent(Harbix::Gildrun::EventInGameConfig::OnPlayerDie, false);
    return true;
}

}  // namespace gildrun::autoplay
