// The song list: what each row offers by ownership and price, unlocking by ad and by coins, and
// the scroll position that survives scene changes.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/input/pointer_click_handler.h"
#include "engine/platform/device_info.h"
#include "engine/platform/network.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/base/event_dispatcher.h"
#include "game/base/hx_scene_manager.h"
#include "game/manager/game_manager.h"
#include "game/profile/profile_manager.h"
#include "game/rules/scene_id.h"
#include "game/songs/song_list_templates.h"
#include "game/songs/ui_song_list.h"
#include "game/songs/ui_song_list_item.h"
#include "game/ui/common_pop_up_templates.h"
#include "tests/engine/audio/test_tone_ogg.h"
#include "tests/game/ads_manager/ads_manager_test_support.h"
#include "tests/game/ui/screen_fit_check.h"
#include "tests/support/fake_ports.h"

namespace Harbix::testing {
namespace {

using Gildrun::SceneID;
using Gildrun::UISongList;

// Name and download name are both "song_" plus the id, so song 0 matches the files song_0.ogg and
// song_0.json that the download tests write.
SongDataModel Song(int id, PriceType type, int price = 0) {
    SongDataModel song;
    song.ID = id;
    song.Name = "song_" + std::to_string(id);
    song.SongNameDownload = song.Name;
    song.Author = "Band";
    song.Price = ItemPrice(type, price);
    return song;
}

// Runs the song list inside real scenes on top of the ads manager fixture. A test fills the
// catalogue first, then opens a scene, then taps controls found by their path under a row. Results
// are read from the profile, the sent events and the scene that was asked for.
class SongListTest : public AdsManagerTest {
  protected:
    void StartWorld() override {
        AdsManagerTest::StartWorld();
        Gildrun::CommonPopUpTemplates::Register();
        // The list lives in the home menu and the shop scene.
        for (int index : {SceneID::MenuHome, SceneID::ShopSkin}) {
            // Both scenes build a root called "MenuHome", so the same object paths work whichever
            // one is open. The popup layer goes under that root, and the notice popup is looked up
            // there.
            world->Scenes().Register(index, "Scene" + std::to_string(index), [] {
                engine::GameObject* root = engine::GameObject::Create("MenuHome");
                Gildrun::SongListTemplates::BuildScreen(root);
                Gildrun::CommonPopUpTemplates::CreatePopUpLayer(root);
            });
        }
        // A rewarded ad counts as loaded from the start, so a tap on an ad button can show one.
        Configure().rewardedLoaded = true;
    }
    void TearDown() override {
        AdsManagerTest::TearDown();
        // Templates are registered globally in StartWorld, so they are cleared here to keep them
        // out of the next test.
        engine::Templates::Clear();
    }

    // Replaces the whole catalogue. A song's place in this vector is the index that rows and
    // levels use, which need not equal its ID.
    void Catalogue(std::vector<SongDataModel> songs) {
        GameManager::Instance().ListSong.ListSong = std::move(songs);
    }
    // The scene, after the frame in which its objects started.
    void Open(int scene) {
        Enter(scene);
        world->Tick(kStep);
    }
    // Dereferences the search result without a check, so a scene with the list must be open.
    UISongList& List() { return *world->FindObjectOfType<UISongList>(); }
    // The row object that shows catalogue index `index`.
    engine::GameObject* Row(int index) {
        engine::ui::RecyclingListView& view = *List().m_scroller.Get();
        for (int slot = 0; slot < view.RowObjectCount(); ++slot) {
            if (view.RowIndexOf(slot) == index) return view.RowObject(slot);
        }
        // Marks the test as failed but lets it go on. Child() accepts the null row, so Shown() and
        // Tap() then simply return false.
        ADD_FAILURE() << "no row shows index " << index;
        return nullptr;
    }
    // The name may be a path, such as "ButtonBuyCoin/TxtPrice" for a label inside a button.
    static engine::Transform* Child(engine::GameObject* row, std::string_view child) {
        return row ? row->transform().Find(child) : nullptr;
    }
    // Looks at the whole parent chain, so a child under a hidden parent counts as hidden. A
    // missing row or child gives false too.
    static bool Shown(engine::GameObject* row, std::string_view child) {
        engine::Transform* t = Child(row, child);
        return t && t->gameObject().ActiveInHierarchy();
    }
    // Refuses to click a hidden control, as a player could not reach it, and returns true only if
    // the click was taken by some handler.
    static bool Tap(engine::GameObject* row, std::string_view child) {
        engine::Transform* t = Child(row, child);
        return t && t->gameObject().ActiveInHierarchy() &&
               engine::SendPointerClick(t->gameObject()) > 0;
    }
    static std::string Param(const SentEvent& event, const std::string& name) {
        for (const auto& [key, value] : event.params) {
            if (key == name) return value;
        }
        // The marker differs from an empty value, so a parameter that was not sent can be told
        // from one sent empty.
        return "<none>";
    }
    // This is the scene last requested, not the one that is open, so a test can see a scene change
    // without running it.
    static int TargetScene() { return HxSceneManager::Instance().NewTargetScene; }
};

// A free song plays without being owned. A locked one offers only its price, as an ad or coin
// button. Once unlocked, it gets ButtonPlayByUnlock in place of ButtonPlay. The favorite button
// appears only on songs that can be played.
TEST_F(SongListTest, row_controls_follow_ownership_and_price) {
    struct Case {
        const char* name;
        SongDataModel song;
        bool owned;
        bool play, playByUnlock, ads, coin, favorite;
    };
    const std::vector<Case> cases = {
        {"free song", Song(0, PriceType::Free), false, true, false, false, false, true},
        {"ad song, locked", Song(1, PriceType::Ads), false, false, false, true, false, false},
        {"ad song, unlocked", Song(2, PriceType::Ads), true, false, true, false, false, true},
        {"coin song, locked", Song(3, PriceType::Coin, 500), false, false, false, false, true,
         false},
        {"coin song, bought", Song(4, PriceType::Coin, 500), true, false, true, false, false, true},
    };
    std::vector<SongDataModel> songs;
    for (const Case& c : cases) {
        songs.push_back(c.song);
        // Ownership is stored before the scene opens, so the rows are right from their first fill.
        if (c.owned) ProfileManager::Instance().UnlockSong(c.song);
    }
    Catalogue(songs);
    Open(SceneID::MenuHome);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        engine::GameObject* row = Row(static_cast<int>(i));
        EXPECT_EQ(Shown(row, "ButtonPlay"), c.play);
        EXPECT_EQ(Shown(row, "ButtonPlayByUnlock"), c.playByUnlock);
        EXPECT_EQ(Shown(row, "ButtonAds"), c.ads);
        EXPECT_EQ(Shown(row, "ButtonBuyCoin"), c.coin);
        EXPECT_EQ(Shown(row, "ButtonFavorite"), c.favorite);
    }
    engine::Transform* price = Child(Row(3), "ButtonBuyCoin/TxtPrice");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->gameObject().GetComponent<engine::ui::Text>()->text, "500");
}

// The list, its header and its rows stay on every screen shape: no row cut off at the sides on
// tall phones, the back button and the coin pill on the screen and apart.
TEST_F(SongListTest, the_song_list_fits_every_screen_shape) {
    std::vector<SongDataModel> songs;
    // Free and coin songs alternate, so both kinds of row are measured on each screen shape.
    for (int i = 0; i < 6; ++i)
        songs.push_back(Song(i, i % 2 ? PriceType::Coin : PriceType::Free, 500));
    Catalogue(songs);
    Open(SceneID::MenuHome);
    engine::GameObject* canvas = world->Find("MenuHome/CanvasSongList");
    ASSERT_NE(canvas, nullptr);
    for (glm::ivec2 size : screen_fit::kScreens) {
        engine::DeviceInfo::SetScreenSize(size.x, size.y);
        // One frame after the new size lets the layout settle before it is measured.
        world->Tick(kStep);
        EXPECT_GT(screen_fit::ExpectControlsFit(
                      *canvas, glm::vec2(size),
                      "song list on " + std::to_string(size.x) + "x" + std::to_string(size.y)),
                  3);
    }
    engine::DeviceInfo::ResetToDefaults();
}

// The same tap is reported under a different event name in each scene: home sends
// "view_ads_to_unlock_song", the shop scene the "_result" one, and neither may send the other's.
// The play type passed on at song start differs in the same way.
TEST_F(SongListTest, ad_unlock_reports_by_scene_and_starts_the_song) {
    struct Case {
        int scene;
        const char* unlockEvent;
        const char* otherEvent;
        const char* playType;
    };
    const std::vector<Case> cases = {
        {SceneID::MenuHome, "view_ads_to_unlock_song", "view_ads_to_unlock_song_result", "home"},
        {SceneID::ShopSkin, "view_ads_to_unlock_song_result", "view_ads_to_unlock_song", "result"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The analytics log is deleted between cases, because the checks below expect exactly one
        // event of each name.
        Relaunch([this] { std::filesystem::remove(dir / "data" / "analytics.jsonl"); });
        Configure().rewardedLoaded = true;
        // Declared before the analytics port, whose handler writes to it by reference. Locals are
        // destroyed in reverse order, so the string outlives the handler.
        std::string playType = "<not started>";
        Gildrun::ScopedPort<Gildrun::IAnalytics, Gildrun::FakeAnalytics> analytics;
        analytics->logSongStart = [&playType](int, std::string_view, std::string_view type,
                                              std::string_view) { playType = std::string(type); };
        // Song 7 sits at index 2 so that the two numbers cannot be confused: the unlock event
        // carries "song_7", while the level name and the current level are 2.
        Catalogue({Song(0, PriceType::Free), Song(1, PriceType::Free), Song(7, PriceType::Ads)});
        Open(c.scene);
        ASSERT_TRUE(Tap(Row(2), "ButtonAds"));
        ASSERT_EQ(Controller().rewardedShows, 1);
        // The ad is on screen but has not paid out yet, so the song must still be locked.
        EXPECT_FALSE(ProfileManager::Instance().IsOwnSong(Song(7, PriceType::Ads)));

        // Runs the callback the fake ad controller stored, as if the player had watched to the
        // end.
        Controller().rewardedSuccess();
        world->Tick(kStep);
        EXPECT_TRUE(ProfileManager::Instance().IsOwnSong(Song(7, PriceType::Ads)));
        ASSERT_EQ(Sent(c.unlockEvent).size(), 1u);
        EXPECT_EQ(Param(Sent(c.unlockEvent)[0], "id"), "song_7");
        EXPECT_TRUE(Sent(c.otherEvent).empty());
        ASSERT_EQ(Sent("view_ads_to_unlock_level").size(), 1u);
        EXPECT_EQ(Param(Sent("view_ads_to_unlock_level")[0], "level_name"), "2");
        ASSERT_EQ(Sent("level_click").size(), 1u);
        EXPECT_EQ(Param(Sent("level_click")[0], "level_name"), "2");
        EXPECT_EQ(Param(Sent("level_click")[0], "level_unlock_type"), "ads");
        EXPECT_EQ(ProfileManager::Instance().CurrentLevel(), 2);
        EXPECT_EQ(GameManager::Instance().CurrentSong.ID, 7);
        EXPECT_EQ(TargetScene(), SceneID::MainGame);
        EXPECT_EQ(playType, c.playType);
    }
}

TEST_F(SongListTest, coin_unlock_pays_only_when_the_balance_covers_the_price) {
    struct Case {
        const char* name;
        int coins;
        bool bought;
    };
    // The two cases sit on either side of the limit: 499 coins do not buy a song for 500, while
    // exactly 500 do and leave 0.
    for (const Case& c : std::vector<Case>{{"short by one", 499, false}, {"exact", 500, true}}) {
        SCOPED_TRACE(c.name);
        Relaunch([this] { std::filesystem::remove(dir / "data" / "analytics.jsonl"); });
        const SongDataModel song = Song(3, PriceType::Coin, 500);
        Catalogue({Song(0, PriceType::Free), song});
        ProfileManager::Instance().SetCoinSavedNow(c.coins);
        Open(SceneID::MenuHome);
        // -1 is no scene index, so finding it unchanged after the tap proves that no scene was
        // requested. It is set after Open(), so that opening the menu cannot overwrite it.
        HxSceneManager::Instance().NewTargetScene = -1;
        ASSERT_TRUE(Tap(Row(1), "ButtonBuyCoin"));
        world->Tick(kStep);

        EXPECT_EQ(ProfileManager::Instance().IsOwnSong(song), c.bought);
        EXPECT_EQ(ProfileManager::Instance().Coin(), c.bought ? 0 : c.coins);
        EXPECT_EQ(Sent("coin_to_unlock_song").size(), c.bought ? 1u : 0u);
        EXPECT_EQ(TargetScene(), c.bought ? SceneID::MainGame : -1);
        // The notice must exist exactly when the purchase was refused.
        EXPECT_EQ(world->Find("MenuHome/PopupCanvas/PopUpParent/UI_PopUp_Notify") != nullptr,
                  !c.bought);
        if (c.bought) {
            // The level is the song's index 1, not its ID 3.
            EXPECT_EQ(ProfileManager::Instance().CurrentLevel(), 1);
        }
    }
}

TEST_F(SongListTest, scroll_position_survives_scene_changes) {
    std::vector<SongDataModel> songs;
    // Thirty rows make the list much longer than the view, so there is room to scroll.
    for (int i = 0; i < 30; ++i) songs.push_back(Song(i, PriceType::Free));
    Catalogue(songs);
    Open(SceneID::MenuHome);
    EXPECT_EQ(Sent("listsong_open").size(), 1u);

    // The player drags the list up and lets go.
    engine::ui::RecyclingListView& view = *List().m_scroller.Get();
    view.OnBeginDrag();
    view.OnDrag({0.0f, 2300.0f});
    view.OnEndDrag({0.0f, 0.0f});
    world->Tick(kStep);
    const float left = view.NormalizedPosition();
    // Without real movement the later comparison would pass trivially, with 0 restored as 0.
    ASSERT_GT(left, 0.1f);
    // The position is kept in a static member, which is how it outlives the list object destroyed
    // with its scene.
    EXPECT_FLOAT_EQ(UISongList::m_currentPosition, left);

    Enter(SceneID::MainGame);
    Open(SceneID::MenuHome);
    // A further frame after Open() gives the new list time to apply the stored position.
    world->Tick(kStep);
    EXPECT_NEAR(List().m_scroller.Get()->NormalizedPosition(), left, 1e-4f);
    ASSERT_NE(Row(10), nullptr);
    // Position alone is not enough: the row shown for index 10 must also hold song 10.
    EXPECT_EQ(Row(10)->GetComponent<Gildrun::UISongListItem>()->m_indexSong, 10);

    // The back button returns to the run through the loading scene.
    engine::GameObject* back = world->Find("MenuHome/CanvasSongList/ButtonBack");
    ASSERT_NE(back, nullptr);
    engine::SendPointerClick(*back);
    EXPECT_EQ(TargetScene(), SceneID::MainGame);
}

// Song 0 is cached; songs 1 (free) and 2 (500 coins) are only on the file store.
class SongListDownloadTest : public SongListTest {
  protected:
    // Makes song 0 look downloaded by writing its audio file and a JSON file beside it into the
    // Music folder. Songs 1 and 2 get neither, so their rows carry the download mark.
    void StoreCatalogue() {
        const std::filesystem::path music = dir / "data" / "Music";
        std::filesystem::create_directories(music);
        const std::vector<std::uint8_t> tone = engine::testing::MakeToneOgg(2.0);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the list can look for it.
        std::ofstream(music / "song_0.ogg", std::ios::binary)
            .write(reinterpret_cast<const char*>(tone.data()),
                   static_cast<std::streamsize>(tone.size()));
        std::ofstream(music / "song_0.json", std::ios::binary) << "{}";
        Catalogue(
            {Song(0, PriceType::Free), Song(1, PriceType::Free), Song(2, PriceType::Coin, 500)});
    }
    static void Network(bool on) {
        engine::Network::SetReachability(
            on ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
               : engine::NetworkReachability::NotReachable);
    }
    // Null until a notice has been created. An existing one may also be inactive, so callers check
    // both.
    engine::GameObject* Notify() {
        return world->Find("MenuHome/PopupCanvas/PopUpParent/UI_PopUp_Notify");
    }
    void TearDown() override {
        // Reachability is global, so the network goes back on even when a test ended offline.
        Network(true);
        SongListTest::TearDown();
    }
};

TEST_F(SongListDownloadTest, songs_to_download_are_marked_and_need_the_network_to_start) {
    StoreCatalogue();
    // 900 coins cover the 500 of song 2, so a refusal further down can only come from the network.
    ProfileManager::Instance().SetCoinSavedNow(900);
    Open(SceneID::MenuHome);
    EXPECT_FALSE(Shown(Row(0), "DownloadMark"));
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(Shown(Row(index), "DownloadMark"));
        EXPECT_EQ(Child(Row(index), "DownloadMark/Text")
                      ->gameObject()
                      .GetComponent<engine::ui::Text>()
                      ->text,
                  "DOWNLOAD");
    }

    struct Case {
        const char* name;
        bool online;
        int row;
        const char* button;
        bool starts;
    };
    // The cached song starts offline, while the two store songs are refused with a notice, the
    // coin song before any payment. Online, the free store song starts.
    const std::vector<Case> cases = {
        {"offline, cached song", false, 0, "ButtonPlay", true},
        {"offline, store song", false, 1, "ButtonPlay", false},
        {"offline, store song for coins", false, 2, "ButtonBuyCoin", false},
        {"online, store song", true, 1, "ButtonPlay", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene is entered afresh for each case, so a notice left by the last one does not
        // count for the next.
        Open(SceneID::MenuHome);
        Network(c.online);
        HxSceneManager::Instance().NewTargetScene = -1;
        ASSERT_TRUE(Tap(Row(c.row), c.button));
        world->Tick(kStep);
        EXPECT_EQ(TargetScene(), c.starts ? SceneID::MainGame : -1);
        engine::GameObject* notify = Notify();
        // Either the song starts or the notice is visible, never both.
        EXPECT_EQ(notify != nullptr && notify->ActiveInHierarchy(), !c.starts);
    }
    // Nothing was paid for the song that could not be fetched.
    EXPECT_EQ(ProfileManager::Instance().Coin(), 900);
    EXPECT_FALSE(ProfileManager::Instance().IsOwnSong(Song(2, PriceType::Coin, 500)));
}

// The disc button works as a switch: the first tap plays the preview, the second stops it and the
// third plays it again.
TEST_F(SongListDownloadTest, tapping_the_disc_of_a_playing_preview_stops_it_for_good) {
    StoreCatalogue();
    Open(SceneID::MenuHome);
    SoundManager& sound = SoundManager::Instance();
    ASSERT_TRUE(Tap(Row(0), "ButtonListening"));
    world->Tick(kStep);
    ASSERT_TRUE(sound.IsPlayingSong(0));
    EXPECT_TRUE(Shown(Row(0), "ButtonListening/ObjPlaying"));

    ASSERT_TRUE(Tap(Row(0), "ButtonListening"));
    // Whatever refreshes the rows afterwards leaves it stopped.
    EventDispatcher::Instance().PostEvent(HxEventID::LoadSongMP3Success);
    Row(0)->GetComponent<Gildrun::UISongListItem>()->RefreshView();
    // Ten frames leave time for a delayed restart to show itself.
    for (int i = 0; i < 10; ++i) world->Tick(kStep);
    EXPECT_FALSE(sound.IsPlayingSong(0));
    EXPECT_FALSE(Shown(Row(0), "ButtonListening/ObjPlaying"));

    // A third tap plays it again.
    ASSERT_TRUE(Tap(Row(0), "ButtonListening"));
    world->Tick(kStep);
    EXPECT_TRUE(sound.IsPlayingSong(0));
}

}  // namespace
}  // namespace Harbix::testing
