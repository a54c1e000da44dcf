#pragma once
// Listens to one run on the bus for the autoplay report: every money delta ("OnUpdateScore",
// tallied as the score keeper does: the score never below 0, a delta >= 0 a good hit, a combo
// the run of positive deltas), every wealth or look change ("onplayerchangestate", with the
// road clock) and every saw hit ("ongamepause"). Listening starts when it is made and stops
// when it goes.
#include <functional>
#include <string>
#include <vector>

class EventPayload;
namespace engine {
class World;
}

namespace gildrun::autoplay {

class AutoplayRunWatch {
  public:
    struct WealthChange {
        std::string state;
        float roadClock = 0.0f;
    };

    // `gameplayVersion` names the states: wealth states up to 0, looks ("player1"...) above.
    AutoplayRunWatch(int gameplayVersion, std::function<float()> roadClock);
    ~AutoplayRunWatch();
    AutoplayRunWatch(const AutoplayRunWatch&) = delete;
    AutoplayRunWatch& operator=(const AutoplayRunWatch&) = delete;

    int Score() const { return m_score; }
    int GoodHits() const { return m_goodHits; }
    int BadHits() const { return m_badHits; }
    int MaxCombo() const { return m_maxCombo; }
    int SawHits() const { return m_sawHits; }
    const std::vector<WealthChange>& WealthChanges() const { return m_wealth; }

    // A saw hit waits for its answer at the revive popup; a second hit meanwhile is the same
    // pause, as the run manager treats it.
    bool RevivePending() const { return m_revivePending; }
    void ReviveAnswered() { m_revivePending = false; }
    // The bot as a player at the revive popup of the pending hit: the first hit of a run is
    // continued with the popup's own button (its rewarded ad is granted), a later one declined,
    // which ends the run there. True when it continued.
    bool AnswerRevive(engine::World& world);

    // From the third scene start on the upgrade popup greets the player, and the run starts
    // once it is closed.
    bool UpgradeOpened() const { return m_upgradeOpened; }
    // Closes the greeting as its close button does (the button is wired only from the popup's
    // first frame on); without one open, does what the button would.
    static void CloseUpgradePopUp(engine::World& world);

    static std::string StateName(int index, int gameplayVersion);

  private:
    void OnUpdateScore(const EventPayload& payload);
    void OnPlayerChangeState(const EventPayload& payload);
    void OnGamePause();
    void OnPopUpOpened(const EventPayload& payload);

    int m_gameplayVersion;
    std::function<float()> m_roadClock;
    int m_score = 0;
    int m_goodHits = 0;
    int m_badHits = 0;
    int m_combo = 0;
    int m_maxCombo = 0;
    int m_sawHits = 0;
    bool m_revivePending = false;
    bool m_upgradeOpened = false;
    std::vector<WealthChange> m_wealth;
};

}  // namespace gildrun::autoplay
