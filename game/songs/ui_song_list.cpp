/*
 * Runs the song list screen: it feeds the songs to a recycling list view, remembers how far the
 * list was scrolled and keeps the coin balance current. Start prepares the data and callbacks
 * first, then fills the view; from then on the view asks for rows as it needs them and Update
 * watches its position. The position and tab are static, so they outlive the screen and the next
 * one opens where the last was left. Leaving loads the main game scene.
 */
#include "game/songs/ui_song_list.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/core/templates.h"
#include "engine/ui/ui_layout.h"
#include "game/ads_manager/ads_manager.h"
#include "game/audio/sound_manager.h"
#include "game/base/event_dispatcher_extension.h"
#include "game/base/hx_scene_manager.h"
#include "game/manager/game_manager.h"
#include "game/profile/profile_manager.h"
#include "game/rules/scene_id.h"
#include "game/songs/ui_song_list_item.h"
#include "game/tracking/tracking_event_name.h"
#include "game/tracking/tracking_manager.h"
#include "game/ui/button_back_stack.h"
#include "game/ui/coin_counter.h"
#include "game/ui/ui_hooks.h"

namespace Harbix::Gildrun {
namespace {

// Rows 0 and 11 of the list tab are the "my songs" entries when that function is shown.
constexpr int kMySongRows[] = {0, 11};

// The local static makes the registration happen once per process, however often the screen is
// opened. The reset puts the statics back to their starting values.
void RegisterPositionReset() {
    static const bool registered = [] {
        engine::RegisterStaticReset([] {
            UISongList::m_currentPosition = 0.0f;
            UISongList::m_currentTabView = 0;
        });
        return true;
    }();
    (void)registered;
}

}  // namespace

float UISongList::m_currentPosition = 0.0f;
int UISongList::m_currentTabView = 0;

void UISongList::Start() {
    RegisterPositionReset();
    Init();
    // Needs the row count and row height that Init has just set. m_isStarted follows last, so
    // Update does not report a position before this one is applied.
    RefreshListSong();
    m_isStarted = true;
    // The back key goes back to the run, as the back button does.
    if (ButtonBackStack* back = ButtonBackStack::Installed()) {
        back->AddButtonBackAction(MakeCallback(this, &UISongList::OnButtonClosePopUp));
    }
}

void UISongList::OnEnable() {
    RegisterListener(this, HxEventID::CoinChanged, MakeCallback(this, &UISongList::OnCoinChanged));
    // The balance may have changed while the screen was not listening, so it is shown at once.
    OnCoinChanged();
}

void UISongList::OnDisable() {
    RemoveListener(this, HxEventID::CoinChanged, MakeCallback(this, &UISongList::OnCoinChanged));
}

void UISongList::Init() {
    AdsManager::Instance().ShowBanner();
    engine::ui::RecyclingListView* scroller = m_scroller.Get();
    // The callbacks are set once, while the song data below is read again on each call. The
    // template path is copied into the builder, so m_songCellView must be set before this runs.
    if (!m_isInit && scroller) {
        const engine::Handle<UISongList> self(this);
        scroller->rowBuilder = [cellView = m_songCellView](engine::GameObject& parent) {
            return engine::Templates::Instantiate(cellView, &parent);
        };
        scroller->rowBinder = [self](engine::GameObject& cell, int index) {
            if (UISongList* list = self.Get()) list->GetCellView(cell, index);
        };
        m_isInit = true;
    }
    m_listSongData = GameManager::Instance().ListSong.ListSong;
    // Must stay equal to the data's size: GetCellView checks an index against this count and then
    // reads the data with it.
    m_listSongCount = static_cast<int>(m_listSongData.size());
    // The list view lays out rows of one height: the ordinary row's.
    if (scroller) scroller->rowSize = GetCellSize(-1);
    TrackingManager::Instance().LogEventAccumulated(TrackingEventName::LISTSONG_OPEN, {});
}

// Fills the view and puts it back at the remembered position. A tab without an entry takes the
// static position; otherwise the stored one is used, unless the view stands at 0, as a new one
// does, in which case the static position is kept.
void UISongList::RefreshListSong() {
    engine::ui::RecyclingListView* scroller = m_scroller.Get();
    auto stored = m_dicPositionListSong.find(m_currentTabView);
    if (stored == m_dicPositionListSong.end()) {
        m_dicPositionListSong[m_currentTabView] = m_currentPosition;
    } else if (scroller && scroller->NormalizedPosition() != 0.0f) {
        m_currentPosition = stored->second;
    }
    if (!scroller) {
        engine::Log::Warning("[SongList] the song list has no list view");
        return;
    }
    scroller->SetRowCount(m_listSongCount);
    scroller->SetNormalizedPosition(m_currentPosition);
    // Reads back what the view settled on, so that Update does not take this placement for a
    // scroll by the player.
    m_reportedPosition = scroller->NormalizedPosition();
    if (engine::GameObject* jump = m_btnJumpTo.Get()) {
        engine::ui::UiFrame frame;
        engine::ui::CanvasSpace space;
        engine::ui::FrameOf(scroller->gameObject(), engine::ui::DeviceScreenSize(), frame, space);
        // The nudge is offered when the rows are taller than the view. With rows of 230 in a view
        // of 1520, 6 songs (1380) hide it and 7 (1610) show it.
        jump->SetActive(static_cast<float>(m_listSongCount) * scroller->rowSize > frame.rectSize.y);
    }
}

void UISongList::Update() {
    // The list view has no scroll notification: a moved position is reported once a frame.
    const engine::ui::RecyclingListView* scroller = m_scroller.Get();
    if (!m_isStarted || !scroller) return;
    const float position = scroller->NormalizedPosition();
    if (std::fabs(position - m_reportedPosition) > 1e-6f) OnScrollerScrolled(position);
}

void UISongList::OnScrollerScrolled(float normalizedPosition) {
    m_reportedPosition = normalizedPosition;
    m_currentPosition = normalizedPosition;
    m_dicPositionListSong[m_currentTabView] = normalizedPosition;
}

// Index 11 gives m_mysongSize on the list tab while the function is shown. Init passes -1, which
// matches no special row and so yields the ordinary height.
float UISongList::GetCellSize(int dataIndex) const {
    if (m_isListSongTab && !m_isHideMySongFunction) {
        for (int row : kMySongRows) {
            if (dataIndex == row) return m_mysongSize;
        }
    }
    return m_songSize;
}

// Called for each row the view binds. Cells are reused, so the name and the content are both set
// anew; an index out of range leaves the cell as it was.
void UISongList::GetCellView(engine::GameObject& cell, int dataIndex) {
    if (dataIndex < 0 || dataIndex >= m_listSongCount) return;
    UISongListItem* item = cell.GetComponent<UISongListItem>();
    if (!item) {
        engine::Log::Warning("[SongList] a list row has no UISongListItem");
        return;
    }
    // Named by the level it shows, so that a row can be found by path.
    cell.SetName(std::string(kRowName) + std::to_string(dataIndex));
    item->SetUp(m_listSongData[static_cast<std::size_t>(dataIndex)], dataIndex, nullptr);
}

void UISongList::OnButtonClosePopUp() {
    UIHooks::PlayButtonSound();
    // A preview may have loaded another song's audio: the run gets its own song back.
    HxSceneManager::Instance().LoadScene(
        SceneID::MainGame,
        [] {
            GameManager& game = GameManager::Instance();
            // Back to a song that can be had: one the network cannot fetch would fail again.
            game.FallBackFromCurrentSong(false);
            // Comes after the fallback, which may change CurrentSong. The callback captures
            // nothing, so it does not depend on this screen still existing.
            SoundManager::Instance().LoadSongCustom(game.CurrentSong);
        },
        true);
}

void UISongList::OnButtonJumpTo() {
    UIHooks::PlayButtonSound();
    if (engine::ui::RecyclingListView* scroller = m_scroller.Get()) {
        // Adds to the present speed, so quick repeated taps build up.
        scroller->SetVelocity(scroller->Velocity() + kJumpVelocity);
    }
}

void UISongList::OnCoinChanged(const EventPayload& /*sender*/) {
    ShowCoins(m_txtCoin.Get(), ProfileManager::Instance().Coin());
}

}  // namespace Harbix::Gildrun
