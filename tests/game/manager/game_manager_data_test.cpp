// The game's data at start-up: the remote configuration from cache or pack, regional file
// names, the data version, and the song catalogue from pack, cache or file store.
#include <ostream>
#include <string>
#include <vector>

#include "game/content/remote_config.h"
#include "tests/engine/io/io_test_support.h"
#include "tests/game/manager/game_data_test_support.h"

namespace Harbix::testing {
namespace {

struct RegionCase {
    const char* name;
    // A value other than 0 picks a numbered file and skips the country lookup, together with its
    // event.
    int songIndex;
    bool useCountry;
    std::string table;  // LocalizeSupport text
    std::string networkCountry;
    std::string language;
    // Debug mode is on in a case exactly when this is not empty.
    std::string debugCountry;
    std::string expected;
    std::vector<std::string> expectedEvents;
};

TEST_F(GameDataTest, regional_file_names) {
    // US stands both in the country list and in region EU, so one country can show which of the
    // two is tried first. The region "../up" has an ID that would lead out of the folder if it
    // became part of a file name.
    const std::string table =
        R"({"ListCountry":["US","JR","VN"],"ListRegion":[{"ID":"EU","ListCountry":["DE","FR","US"]},)"
        R"({"ID":"../up","ListCountry":["BR"]}]})";
    // The order is numbered variant, then listed country, then region, then the plain name,
    // reported as "global". The debug country replaces the network's, and "us" matches in
    // capitals. Without a network country the language decides: Greek gives JR and an unknown
    // language gives US. JP is in no list, so it ends at the plain name.
    const std::vector<RegionCase> cases = {
        {"numbered variant, no lookup",
         2,
         true,
         table,
         "US",
         "English",
         "",
         "ListSongServers_2",
         {}},
        {"country before its region",
         0,
         true,
         table,
         "us",
         "English",
         "",
         "ListSongServers_US",
         {"user_location_detected id=US"}},
        {"region",
         0,
         true,
         table,
         "DE",
         "English",
         "",
         "ListSongServers_EU",
         {"user_location_detected id=EU"}},
        {"countries switched off",
         0,
         false,
         table,
         "US",
         "English",
         "",
         "ListSongServers_EU",
         {"user_location_detected id=EU"}},
        {"Greek without network country",
         0,
         true,
         table,
         "",
         "Greek",
         "",
         "ListSongServers_JR",
         {"user_location_detected id=JR"}},
        {"unknown language",
         0,
         true,
         table,
         "",
         "Klingon",
         "",
         "ListSongServers_US",
         {"user_location_detected id=US"}},
        {"debug country",
         0,
         true,
         table,
         "US",
         "English",
         "VN",
         "ListSongServers_VN",
         {"user_location_detected id=VN"}},
        {"nowhere",
         0,
         true,
         table,
         "JP",
         "English",
         "",
         "ListSongServers",
         {"user_location_detected id=global"}},
        {"region name unusable in a file name",
         0,
         true,
         table,
         "BR",
         "English",
         "",
         "ListSongServers",
         {"user_location_detected id=global"}},
        {"unreadable table",
         0,
         true,
         "{not json",
         "US",
         "English",
         "",
         "ListSongServers",
         {"user_location_detected id=global"}},
    };
    GameManager& game = GameManager::Instance();
    Gildrun::RemoteConfigDataModel& config = game.RemoteConfigData();
    HxGameConfig& build = HxGameConfig::Instance();
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.name);
        config.SongIndex = c.songIndex;
        config.SongUseCountry = c.useCountry;
        config.LocalizeSupport = c.table;
        // The lookup uses the parsed table, so it must be parsed again after the text changes. In
        // the last case the text is unreadable and US must find nothing, so a failed parse may not
        // leave the previous case's table in place.
        game.LoadLocalizeSupport();
        networkCountry = c.networkCountry;
        engine::DeviceInfo::SetSystemLanguage(c.language, "xx");
        build.IsDebugMode = !c.debugCountry.empty();
        build.DebugConfig.CurrentCountry = c.debugCountry;
        // Leaves just the events of the lookup that follows; the numbered variant must record
        // none.
        events.clear();
        EXPECT_EQ(game.GetFileNameSpecificLocation("ListSongServers"), c.expected);
        EXPECT_EQ(events, c.expectedEvents);
    }
}

TEST_F(GameDataTest, remote_configuration_comes_from_the_cache_else_the_pack) {
    struct Case {
        const char* name;
        std::optional<std::string> cached;  // none: no cached file
        bool damageFile;
        float expected;
    };
    // The two bad caches fail at different stages: "garbage" is a properly saved entry whose text
    // is not JSON, while the damaged file cannot be loaded as an entry at all. Both must end at
    // the packed value of 20.
    const std::vector<Case> cases = {
        {"packed only", std::nullopt, false, 20.0f},
        {"cached copy", R"({"PlayerMoveSpeed":30})", false, 30.0f},
        {"cached text not JSON", "garbage", false, 20.0f},
        {"cached file damaged", R"({"PlayerMoveSpeed":30})", true, 20.0f},
    };
    Packed("RemoteConfigData", R"({"PlayerMoveSpeed":20,"FirstTimeCoin":7})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        // Saved files survive a relaunch, so the previous case's cache would otherwise still be
        // found.
        engine::SaveFile::DeleteFile("RemoteConfigData", HxGameConfig::SaveSetting());
        if (c.cached) Save("RemoteConfigData", *c.cached);
        if (c.damageFile) engine::testing::WriteBytes(dir / "data" / "RemoteConfigData", "xx");
        // GameManager is first asked for here, once the files are in place, so the configuration
        // it loads is the one this case prepared.
        const Gildrun::RemoteConfigDataModel& config = GameManager::Instance().RemoteConfigData();
        EXPECT_EQ(&config, &Gildrun::RemoteConfig::Current());
        EXPECT_FLOAT_EQ(config.PlayerMoveSpeed, c.expected);
        // The cached text does not hold FirstTimeCoin. It reads 100, the record's default, and not
        // the packed 7, so a usable cache replaces the pack as a whole and is not merged with it.
        EXPECT_EQ(config.FirstTimeCoin,
                  c.cached && !c.damageFile && *c.cached != "garbage" ? 100 : 7);
    }
}

TEST_F(GameDataTest, installing_a_configuration_saves_it_and_sets_the_file_store) {
    GameManager& game = GameManager::Instance();
    // A copy, so the configuration in effect stays unchanged until UpdateNewRemoteconfig installs
    // this one.
    Gildrun::RemoteConfigDataModel record = game.RemoteConfigData();
    record.PlayerMoveSpeed = 15.5f;
    record.LocalizeSupport = R"({"ListCountry":["US"]})";
    game.UpdateNewRemoteconfig(&record, true);

    EXPECT_FLOAT_EQ(Gildrun::RemoteConfig::Current().PlayerMoveSpeed, 15.5f);
    EXPECT_EQ(game.m_urlStorage, server.Url());
    EXPECT_EQ(game.m_localizeSupport.ListCountry, std::vector<std::string>{"US"});
    const std::optional<std::string> saved = Saved("RemoteConfigData");
    ASSERT_TRUE(saved);
    Gildrun::RemoteConfigDataModel reread;
    ASSERT_TRUE(engine::FromJsonText(*saved, reread));
    EXPECT_FLOAT_EQ(reread.PlayerMoveSpeed, 15.5f);

    Relaunch();
    // The pack holds "{}", so 15.5 can come from nowhere but the saved file.
    EXPECT_FLOAT_EQ(GameManager::Instance().RemoteConfigData().PlayerMoveSpeed, 15.5f);
}

TEST_F(GameDataTest, the_regional_packed_catalogue_falls_back_to_the_global_one) {
    Packed("RemoteConfigData", R"({"LocalizeSupport":"{\"ListCountry\":[\"US\",\"VN\"]}"})");
    // Five songs against the three of the global catalogue, so the list size tells which file was
    // read. VN is listed as a country but has no file of its own.
    Packed("ListSongServers_US", CatalogueText(1, 5));
    networkCountry = "US";
    GameManager& game = Launch();
    EXPECT_EQ(game.ListSong.ListSong.size(), 5u);
    EXPECT_TRUE(Logged("GameManager: song catalogue version 1 from packed ListSongServers_US"));

    networkCountry = "VN";
    // The country is looked up again on each load, so no relaunch is needed to move from US to VN.
    game.LoadListSongServers();
    EXPECT_EQ(game.ListSong.ListSong.size(), 3u);
}

TEST_F(GameDataTest, an_equal_remote_version_downloads_nothing) {
    server.Put("/GameConfigVersion.json", VersionText(1, 1));
    // A newer catalogue is on offer, so a download by mistake would show both in the hit count and
    // in the version.
    server.Put("/ListSongServers.json", CatalogueText(2, 4));
    GameManager& game = Launch();
    ASSERT_TRUE(WaitVersionCheck());
    EXPECT_EQ(server.Hits("/GameConfigVersion.json"), 1);
    EXPECT_EQ(server.Hits("/ListSongServers.json"), 0);
    EXPECT_FALSE(Saved("GameConfigVersion.json"));
    EXPECT_EQ(game.ListSong.Version, 1);
}

// The small version file is compared first, and a higher number in it starts the catalogue
// download. Both texts are then saved exactly as received, and the next launch compares against
// the saved version.
TEST_F(GameDataTest, a_newer_catalogue_is_downloaded_used_and_kept) {
    const std::string version = VersionText(2, 2);
    const std::string catalogue = CatalogueText(2, 4);
    server.Put("/GameConfigVersion.json", version);
    server.Put("/ListSongServers.json", catalogue);
    GameManager& game = Launch();
    ASSERT_TRUE(WaitCatalogueDownload());
    EXPECT_TRUE(Logged("GameManager: song catalogue version 2 from download ListSongServers.json"));
    EXPECT_EQ(game.ListSong.Version, 2);
    EXPECT_EQ(game.ListSong.ListSong.size(), 4u);
    EXPECT_EQ(Saved("ListSongServers.json"), catalogue);
    EXPECT_EQ(Saved("GameConfigVersion.json"), version);

    // The next launch starts from the kept copy and finds nothing newer.
    Relaunch();
    GameManager& again = Launch();
    EXPECT_EQ(again.ListSong.Version, 2);
    EXPECT_TRUE(Logged("from cache ListSongServers.json"));
    ASSERT_TRUE(WaitVersionCheck());
    // Still the one download of the first launch: the saved version 2 equals the server's.
    EXPECT_EQ(server.Hits("/ListSongServers.json"), 1);

    // An app update that packs data at least as new wins over the cache.
    Packed("GameConfigVersion", VersionText(2, 2));
    // The packed data version is now 2, equal to the cached one, and a tie goes to the pack. The
    // catalogue is numbered 3 so it cannot be mistaken for the cached 2.
    Packed("ListSongServers", CatalogueText(3, 2));
    Relaunch();
    // Read before any frame runs, so the result comes from the files on the device and not from a
    // download.
    EXPECT_EQ(Launch().ListSong.Version, 3);
}

TEST_F(GameDataTest, a_failed_catalogue_download_waits_for_a_higher_version) {
    server.Put("/GameConfigVersion.json", VersionText(2, 2));
    server.Put("/ListSongServers.json", "", 500);
    GameManager& game = Launch();
    ASSERT_TRUE(WaitCatalogueDownload());
    EXPECT_EQ(game.ListSong.Version, 1);
    // The new data version is kept although its catalogue failed. That is what prevents a retry:
    // the next launch compares 2 with 2 and stays on the packed catalogue until the server offers
    // a higher number.
    EXPECT_EQ(Saved("GameConfigVersion.json"), VersionText(2, 2));
    EXPECT_FALSE(Saved("ListSongServers.json"));

    server.Put("/ListSongServers.json", CatalogueText(2, 4));
    Relaunch();
    GameManager& again = Launch();
    EXPECT_EQ(again.ListSong.Version, 1);
    EXPECT_TRUE(Logged("from packed ListSongServers"));
    ASSERT_TRUE(WaitVersionCheck());
    // The single hit is the failed request of the first launch, although the server could now
    // answer properly.
    EXPECT_EQ(server.Hits("/ListSongServers.json"), 1);
}

TEST_F(GameDataTest, a_catalogue_for_a_newer_app_is_ignored) {
    // StartWorld copies this into the game's configuration, so it takes effect with the relaunch
    // below.
    apkVersion = 3;
    Relaunch();
    server.Put("/GameConfigVersion.json", VersionText(2, 2));
    // Version 2 with four songs, needing data version 4. It is newer than the packed catalogue but
    // asks for more than this app's 3.
    server.Put("/ListSongServers.json", CatalogueText(2, 4, 4));
    GameManager& game = Launch();
    ASSERT_TRUE(WaitCatalogueDownload());
    EXPECT_TRUE(Logged("needs data version 4, this app has 3"));
    EXPECT_EQ(game.ListSong.Version, 1);
    EXPECT_FALSE(Saved("ListSongServers.json"));
}

TEST_F(GameDataTest, nothing_is_fetched_without_network) {
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    server.Put("/GameConfigVersion.json", VersionText(2, 2));
    GameManager& game = Launch();
    // Nothing will be logged to wait for, so a few frames give a wrongly started request the
    // chance to show up.
    for (int i = 0; i < 10; ++i) world->Tick(kStep);
    EXPECT_EQ(server.Hits("/GameConfigVersion.json"), 0);
    EXPECT_EQ(game.ListSong.Version, 1);
}

TEST_F(GameDataTest, a_damaged_cached_version_does_not_stop_updates) {
    // An unreadable saved version must count as none. The comparison then falls back to the packed
    // version 1, and 2 is still seen as newer.
    Save("GameConfigVersion.json", "{broken");
    server.Put("/GameConfigVersion.json", VersionText(2, 2));
    server.Put("/ListSongServers.json", CatalogueText(2, 4));
    GameManager& game = Launch();
    ASSERT_TRUE(WaitCatalogueDownload());
    EXPECT_EQ(game.ListSong.Version, 2);
}

TEST_F(GameDataTest, pet_and_wing_catalogues_use_regional_then_global_resources) {
    // The fallback is decided for each catalogue by itself: pets have a US file and use it, while
    // wings have just the global one. Wing 201 in the global pet file would reveal that the
    // regional file was passed over.
    Packed("RemoteConfigData", R"({"LocalizeSupport":"{\"ListCountry\":[\"US\"]}"})");
    Packed("Database/ShopPetData_US", R"({"ListPets":[{"WingID":101},{"WingID":102}]})");
    Packed("Database/ShopPetData", R"({"ListPets":[{"WingID":201}]})");
    Packed("Database/ShopWingData", R"({"ListWings":[{"WingID":301,"AvatarID":4}]})");
    networkCountry = "US";
    GameManager& game = Launch();
    game.LoadListsCharacterData();
    ASSERT_EQ(game.ListPetsData.ListPets.size(), 2u);
    EXPECT_EQ(game.ListPetsData.ListPets[1].WingID, 102);
    ASSERT_EQ(game.ListWingsData.ListWings.size(), 1u);
    EXPECT_EQ(game.ListWingsData.ListWings[0].AvatarID, 4);
    EXPECT_EQ(game.ListWingsData.ListWings[0].CountAdsToUnlock, 0);

    // Catalogues not packed at all: empty lists and a warning.
    std::filesystem::remove_all(dir / "packed" / "Database");
    // A reload that finds no file must empty the lists; the entries of the earlier load may not
    // stay behind.
    game.LoadListsCharacterData();
    EXPECT_TRUE(game.ListPetsData.ListPets.empty());
    EXPECT_TRUE(game.ListWingsData.ListWings.empty());
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "Database/ShopPetData not found"));
}

// --- What the file store sends is checked before anything changes -------------------------

struct GarbageCase {
    const char* name;
    std::string version;    // body of GameConfigVersion.json
    std::string catalogue;  // body of ListSongServers.json
};

// GoogleTest finds this by argument lookup and prints the case's name on failure, instead of the
// raw bytes of the struct.
void PrintTo(const GarbageCase& c, std::ostream* os) {
    *os << c.name;
}

class GarbageBodies : public GameDataTest, public ::testing::WithParamInterface<GarbageCase> {};

TEST_P(GarbageBodies, change_nothing) {
    const GarbageCase& c = GetParam();
    server.Put("/GameConfigVersion.json", c.version);
    server.Put("/ListSongServers.json", c.catalogue);
    GameManager& game = Launch();
    // Tells the two groups of cases apart: with a good version text the fault is in the catalogue,
    // otherwise in the version file itself.
    const bool versionUsable = c.version == VersionText(2, 2);
    // A bad version file starts no download, so waiting for one would run to the limit of
    // TickUntil and fail.
    ASSERT_TRUE(versionUsable ? WaitCatalogueDownload() : WaitVersionCheck());
    EXPECT_EQ(game.ListSong.Version, 1);
    EXPECT_EQ(game.ListSong.ListSong.size(), 3u);
    EXPECT_FALSE(Saved("ListSongServers.json"));
    // A good version is kept even when its catalogue is refused, just as after a failed download.
    EXPECT_EQ(Saved("GameConfigVersion.json").has_value(), versionUsable);
    if (versionUsable) {
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "ListSongServers.json"));
    } else {
        EXPECT_EQ(server.Hits("/ListSongServers.json"), 0);
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "data version check") ||
                    log.Has(engine::LogLevel::Info, "data version check failed"));
    }
}

// The first song is valid and the second carries the stem under test, so one bad entry must be
// enough to refuse the whole catalogue.
std::string SongsWithStem(const std::string& stem) {
    ListSongServersConfig catalogue;
    catalogue.Version = 2;
    catalogue.ListSong = {Song(1), Song(2)};
    catalogue.ListSong[1].SongNameDownload = stem;
    return engine::ToJsonText(catalogue);
}

// Has to stay equal to the text that change_nothing compares with, or the catalogue cases would be
// taken for version cases.
const std::string kGoodVersion = VersionText(2, 2);
const std::string kGoodCatalogue = CatalogueText(2, 4);

// Wrong types are refused here, not converted: "2" as text is no version. 4294967298 is 2^32 + 2
// and would pass as version 2 if cut to 32 bits. The oversized body is 2 MiB of spaces. The stems
// cover a path out of the folder, a subfolder, a control character and an empty name. Case names
// become part of the test names, so they must be unique and use just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    FileStore, GarbageBodies,
    ::testing::Values(
        GarbageCase{"version_not_json", "<html>oops</html>", kGoodCatalogue},
        GarbageCase{"version_empty", "", kGoodCatalogue},
        GarbageCase{"version_array", "[2,2]", kGoodCatalogue},
        GarbageCase{"version_as_text", R"({"Version":"2","VersionSongServes":2})", kGoodCatalogue},
        GarbageCase{"version_huge", R"({"Version":99999999999,"VersionSongServes":2})",
                    kGoodCatalogue},
        GarbageCase{"version_huge_real", R"({"Version":1e300,"VersionSongServes":1e300})",
                    kGoodCatalogue},
        GarbageCase{"version_missing_member", R"({"Version":2})", kGoodCatalogue},
        GarbageCase{"catalogue_not_json", kGoodVersion, "not json at all"},
        GarbageCase{"catalogue_empty", kGoodVersion, ""},
        GarbageCase{"catalogue_no_songs", kGoodVersion, R"({"Version":2,"ListSong":[]})"},
        GarbageCase{"catalogue_songs_wrong_type", kGoodVersion, R"({"Version":2,"ListSong":"x"})"},
        GarbageCase{"catalogue_song_not_object", kGoodVersion, R"({"Version":2,"ListSong":[5]})"},
        GarbageCase{"catalogue_version_huge", kGoodVersion,
                    R"({"Version":4294967298,"ListSong":[{"ID":1,"SongNameDownload":"a"}]})"},
        GarbageCase{"catalogue_too_large", kGoodVersion, std::string(2 * 1024 * 1024, ' ')},
        GarbageCase{"stem_leaves_folder", kGoodVersion, SongsWithStem("../../user_data")},
        GarbageCase{"stem_with_folder", kGoodVersion, SongsWithStem("sub/song")},
        GarbageCase{"stem_with_control", kGoodVersion, SongsWithStem("bad\nname")},
        GarbageCase{"stem_empty", kGoodVersion, SongsWithStem("")}),
    [](const ::testing::TestParamInfo<GarbageCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Harbix::testing
