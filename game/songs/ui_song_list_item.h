#pragma once
// One row of the song list: background and disc looks, name, artist and level, stars, the
// favourite mark, the preview (the disc spins while it plays, a ring fills while its audio
// downloads) and the ways to play or unlock the song: play for owned songs, a rewarded ad for
// ad-priced ones, coins for Coin-priced ones. A coin purchase the balance does not cover opens a
// notification and spends nothing.
//
// Rows are recycled by the list: SetUp binds a row to another song at any time. A reward that
// arrives after the row was re-bound still unlocks the song it was asked for.
//
// Its template (SongListTemplates) is built as scenario taps address it:
//   Song_<index>/ButtonListening (the disc), ButtonFavorite, ButtonPlay, ButtonPlayByUnlock,
//   ButtonAds, ButtonBuyCoin (TxtPrice), DownloadMark (Text)
//
// A song whose files are neither packed nor cached carries the download mark; without network
// its controls say that it needs the network instead of starting a load that cannot end.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/event_payload.h"
#include "game/rules/song_data_model.h"

namespace Harbix::Gildrun {

// A look an image can take: the sprite's name and the colour it is drawn in.
struct SongListSprite {
    std::string name;
    glm::vec4 color{1.0f};

    void ApplyTo(engine::ui::Image& image) const;
};

class UISongListItem : public engine::Component {
  public:
    static constexpr int kStarCount = 3;
    static constexpr std::string_view DOWNLOAD_MARK_TEXT = "DOWNLOAD";
    static constexpr std::string_view NO_NETWORK_TITLE = "NO CONNECTION";

    std::string_view TypeName() const override { return "UISongListItem"; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // effectFirstSong, when given, is put under the background.
    void SetUp(const SongDataModel& song, int index, engine::GameObject* effectFirstSong = nullptr);
    void RefreshView();
    void SetBackground();
    void SetDiskImage();
    void SetupStar();
    void SetupLockSong();
    void SetupFavorite();
    void SetupStatusForListening();
    // The download mark: shown while the song's files are not on the device.
    void SetupDownloadMark();
    void OnUpdateListenStatus(const EventPayload& sender = {});
    // The preview download's progress; stored on the main thread, in the list's scenes only.
    void OnDownloadProgress(float value);
    void PlaySong();

    void OnButtonPlay();
    void OnButtonUnlockAds();
    void OnButtonBuyCoin();
    void OnButtonListening();
    void OnButtonFavorite();

    // Set by the template.
    engine::Handle<engine::ui::Image> m_imgBG;
    std::vector<SongListSprite> m_sprsBG;
    engine::Handle<engine::ui::Image> m_imgCD;
    std::vector<SongListSprite> m_sprsCD;
    std::vector<SongListSprite> m_sprsCDTheme;
    engine::Handle<engine::ui::Text> m_txtName;
    engine::Handle<engine::ui::Text> m_txtAuthor;
    engine::Handle<engine::ui::Text> m_txtSongIndex;
    engine::Handle<engine::GameObject> m_btnPlay;
    engine::Handle<engine::GameObject> m_btnPlayByUnlock;
    engine::Handle<engine::GameObject> m_btnAds;
    // The coin control of a Coin-priced song, with its price.
    engine::Handle<engine::GameObject> m_btnBuyCoin;
    engine::Handle<engine::ui::Text> m_txtPrice;
    // Shown while the preview plays, and while its audio downloads (filled by the progress).
    engine::Handle<engine::GameObject> m_objPlaying;
    engine::Handle<engine::ui::Image> m_imgDownloadingPreview;
    // Shown on songs that need a download, with its caption.
    engine::Handle<engine::GameObject> m_objDownloadMark;
    engine::Handle<engine::ui::Text> m_txtDownloadMark;
    std::array<engine::Handle<engine::ui::Image>, kStarCount> m_imgStars;
    // 0 empty, 1 filled.
    std::array<SongListSprite, 2> m_sprStar;
    engine::Handle<engine::ui::Image> m_imgFavorite;
    // 0 off, 1 on.
    std::array<SongListSprite, 2> m_sprFavorite;

    SongDataModel m_songData;
    int m_indexSong = 0;
    float m_countTimeDisplay = 0.0f;
    float m_timeToTracking = 3.0f;
    bool m_isListening = false;
    bool m_isDownloading = false;
    float m_progressDownloading = 1.0f;
    bool m_isInSceneSongList = false;

    // Degrees per second the disc turns while its preview plays.
    static constexpr float kDiscTurnSpeed = -30.0f;

  private:
    // True, after telling the player, when the song needs a download and there is no network;
    // `audioOnly` for a preview, which needs only the audio.
    bool StopForNoNetwork(bool audioOnly);

    bool m_hasSong = false;
    bool m_isListeningToBus = false;
    float m_discAngle = 0.0f;
};

}  // namespace Harbix::Gildrun
