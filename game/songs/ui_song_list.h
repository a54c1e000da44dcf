#pragma once
// The home menu's song list: the catalogue as a recycling list of UISongListItem rows, the
// coin balance, the way back to the run, and a nudge down the list.
//
// The scroll position is kept in static fields, so the list reopens where the player left it
// after any scene change (reset with the process statics).
//
// Scene objects, as scenario taps address them:
//   MenuHome/CanvasSongList/ButtonBack, ButtonJumpTo, TxtCoin
//   MenuHome/CanvasSongList/Scroller/Song_<index>/ButtonPlay, ButtonBuyCoin, ... (the row that
//   shows the song at that index of the catalogue, see UISongListItem)
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/text.h"
#include "game/base/event_payload.h"
#include "game/rules/song_data_model.h"

namespace Harbix::Gildrun {

class UISongList : public engine::Component {
  public:
    static constexpr float kJumpVelocity = 400.0f;
    static constexpr std::string_view kRowName = "Song_";

    static float m_currentPosition;
    static int m_currentTabView;

    std::string_view TypeName() const override { return "UISongList"; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Init();
    void RefreshListSong();
    void OnButtonClosePopUp();
    void OnButtonJumpTo();

    // As the list view's data source and scroll listener.
    int GetNumberOfCells() const { return m_listSongCount; }
    float GetCellSize(int dataIndex) const;
    void GetCellView(engine::GameObject& cell, int dataIndex);
    void OnScrollerScrolled(float normalizedPosition);
    void OnCoinChanged(const EventPayload& sender = {});

    // Set by the scene.
    engine::Handle<engine::ui::RecyclingListView> m_scroller;
    // Template of a UISongListItem row.
    std::string m_songCellView;
    engine::Handle<engine::ui::Text> m_txtCoin;
    // Shown only when the list is longer than its view.
    engine::Handle<engine::GameObject> m_btnJumpTo;
    bool m_isHideMySongFunction = false;
    bool m_isListSongTab = false;
    float m_songSize = 220.0f;
    float m_mysongSize = 220.0f;

    std::vector<SongDataModel> m_listSongData;
    std::map<int, float> m_dicPositionListSong;
    bool m_isInit = false;
    int m_listSongCount = 0;

  private:
    // The position last reported, so that only real scrolls are reported.
    float m_reportedPosition = -1.0f;
    bool m_isStarted = false;
};

}  // namespace Harbix::Gildrun
