/*
 * Brings up the game's data at launch and keeps it current: the remote configuration, the data
 * version, the song catalogue and the pet and wing lists. Saved files and packed resources are the
 * local sources, and the version and song files are also fetched over HTTP. Initialize runs the
 * loads in an order that matters: applying the configuration sets the file store address and the
 * table of regional names, and the data version decides whether a saved song catalogue may be
 * used. A downloaded catalogue has to pass strict checks before it replaces the one in play.
 */
#include "game/manager/game_manager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/process_statics.h"
#include "engine/core/world.h"
#include "engine/io/json_text.h"
#include "engine/io/resources.h"
#include "engine/io/safe_path.h"
#include "engine/io/save_file.h"
#include "engine/platform/device_info.h"
#include "engine/platform/network.h"
#include "game/audio/sound_manager.h"
#include "game/content/game_data_file_path.h"
#include "game/content/hx_game_config.h"
#include "game/content/remote_config.h"
#include "game/manager/firebase_manager.h"
#include "game/ports/ports.h"
#include "game/profile/skin_catalogues.h"
#include "game/storage/storage_manager.h"

namespace Harbix {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view LOG_TAG = "GameManager: ";

std::string Tagged(std::string_view text) {
    return std::string(LOG_TAG) + std::string(text);
}

// Once per process: a relaunch (process statics reset) initialises again.
bool& InitializedFlag() {
    static bool initialized = false;
    static const bool registered = [] {
        engine::RegisterStaticReset([] { initialized = false; });
        return true;
    }();
    (void)registered;
    return initialized;
}

// The version file and the catalogue are small; anything bigger is not what we asked for.
engine::HttpRequestOptions DataRequestOptions() {
    engine::HttpRequestOptions options;
    options.connectTimeout = std::chrono::seconds(10);
    options.totalTimeout = std::chrono::seconds(30);
    options.maxBodyBytes = 1024u * 1024u;
    return options;
}

std::string BodyText(const engine::HttpResponse& response) {
    return std::string(response.body.begin(), response.body.end());
}

// A suffix becomes part of file names and addresses: letters, digits, '_' and '-' only.
bool IsSafeSuffix(std::string_view suffix) {
    // all_of is true for an empty range, so without this line an empty suffix would pass and give
    // names ending in a bare underscore.
    if (suffix.empty()) return false;
    return std::all_of(suffix.begin(), suffix.end(), [](char c) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes from
        // 0x80 up, hence the cast.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

bool IsInt32Member(const Json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end()) return false;
    // Unsigned comes first because is_number_integer is true for unsigned numbers too, and reading
    // a huge one as int64 would wrap. 2147483647 passes, 2147483648 does not.
    if (found->is_number_unsigned()) return std::in_range<int>(found->get<std::uint64_t>());
    if (found->is_number_integer()) return std::in_range<int>(found->get<std::int64_t>());
    return false;
}

std::optional<Json> ParseObject(std::string_view text) {
    Json json;
    // Valid JSON of another kind, such as an array or a bare number, is refused too, so callers
    // can look up members without checking the type again.
    if (!engine::ParseJsonText(text, json) || !json.is_object()) return std::nullopt;
    return json;
}

// A fetched version file counts only when both numbers are there as 32-bit integers.
std::optional<GameConfigVersion> ParseRemoteVersion(std::string_view text) {
    std::optional<Json> json = ParseObject(text);
    if (!json || !IsInt32Member(*json, "Version") || !IsInt32Member(*json, "VersionSongServes")) {
        return std::nullopt;
    }
    GameConfigVersion version;
    // get<int> would silently cut a larger number down; the member checks above make both reads
    // exact.
    version.Version = (*json)["Version"].get<int>();
    version.VersionSongServes = (*json)["VersionSongServes"].get<int>();
    return version;
}

// Song file stems name files under the music folder and addresses on the file store.
bool IsSafeFileStem(std::string_view stem) {
    if (!engine::IsSafeRelativePath(stem)) return false;
    // On top of the path check, a stem may hold no slash, so it names a file directly in its
    // folder, and no control characters. Bytes from 0x80 up pass, which lets UTF-8 names through.
    return std::none_of(stem.begin(), stem.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || u < 0x20 || u == 0x7f;
    });
}

// A downloaded catalogue replaces the one in play, so it must be complete: whole version
// numbers, every song read, and file stems that stay inside the music folder.
std::optional<ListSongServersConfig> ParseDownloadedCatalogue(std::string_view text,
                                                              std::string& reason) {
    std::optional<Json> json = ParseObject(text);
    if (!json) {
        reason = "not a JSON object";
        return std::nullopt;
    }
    // Version is required, while MinVersionSupport may be absent; when it is present it has to be
    // a whole 32-bit number as well.
    if (!IsInt32Member(*json, "Version") ||
        (json->contains("MinVersionSupport") && !IsInt32Member(*json, "MinVersionSupport"))) {
        reason = "version numbers missing or not 32-bit integers";
        return std::nullopt;
    }
    auto songs = json->find("ListSong");
    if (songs == json->end() || !songs->is_array() || songs->empty()) {
        reason = "no songs";
        return std::nullopt;
    }
    ListSongServersConfig catalogue;
    // Comparing the counts catches entries lost on the way from JSON to the model: 40 in the array
    // but 39 in ListSong rejects the catalogue.
    if (!engine::FromJsonText(text, catalogue) || catalogue.ListSong.size() != songs->size()) {
        reason = "songs that cannot be read";
        return std::nullopt;
    }
    for (const SongDataModel& song : catalogue.ListSong) {
        // One bad stem rejects the whole catalogue rather than dropping the song, so what gets
        // installed is what the file store published.
        if (!IsSafeFileStem(song.SongNameDownload)) {
            reason = "song " + std::to_string(song.ID) + " has an unusable SongNameDownload";
            return std::nullopt;
        }
    }
    return catalogue;
}

// The entry text of a save file; empty when it is missing or cannot be read.
std::string ReadSaved(std::string_view file) {
    engine::LoadResult loaded = engine::SaveFile::LoadEntry(engine::SaveFile::kDefaultKey, file,
                                                            HxGameConfig::SaveSetting());
    if (loaded.status == engine::LoadResult::Ok) return std::move(loaded.value);
    // A missing file is the normal case on a first launch and stays silent; other failures are
    // logged. Callers see an empty string for both.
    if (loaded.status != engine::LoadResult::Missing) {
        engine::Log::Warning(Tagged("save file " + std::string(file) + " cannot be read"));
    }
    return {};
}

bool StoreSaved(std::string_view file, std::string_view text) {
    return engine::SaveFile::SaveEntry(engine::SaveFile::kDefaultKey, text, file,
                                       HxGameConfig::SaveSetting());
}

bool SavedExists(std::string_view file) {
    return engine::SaveFile::Exists(file, HxGameConfig::SaveSetting());
}

// Country codes and region names end up in file names and addresses.
void DropUnsafeNames(LocalizeSupport& table) {
    const std::size_t before = table.ListCountry.size() + table.ListRegion.size();
    std::erase_if(table.ListCountry, [](const std::string& code) { return !IsSafeSuffix(code); });
    // Only the region's ID is checked, because its country list is used for matching and never
    // becomes part of a name.
    std::erase_if(table.ListRegion,
                  [](const RegionDataModel& region) { return !IsSafeSuffix(region.ID); });
    // Erasing can only shrink the lists, so the unsigned subtraction cannot wrap: 5 countries and
    // 2 regions cut to 4 and 1 give 7 - 4 - 1 = 2.
    const std::size_t dropped = before - table.ListCountry.size() - table.ListRegion.size();
    if (dropped > 0) {
        engine::Log::Warning(Tagged("LocalizeSupport: " + std::to_string(dropped) +
                                    " entries with names unusable in file names dropped"));
    }
}

// Drops the folders but not an extension: "a/b/c" gives "c", and a path without a slash comes back
// whole.
std::string Stem(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Uses the text it is given; when that is empty it tries the packed regional variant and then the
// packed default. fileName must end in the five-character extension, as the names built in
// LoadListsCharacterData do.
template <class Catalogue>
Catalogue LoadShopCatalogue(std::string text, const std::string& fileName,
                            std::string_view defaultPath) {
    if (text.empty()) {
        // "Pets_VN.json" has 12 characters, so the first 7 are kept and "Pets_VN" is looked up in
        // the packed shop folder.
        const std::string regional = std::string(GameDataFilePath::Foder_Shop_Data) +
                                     fileName.substr(0, fileName.size() - 5);  // no ".json"
        std::optional<std::string> packed = engine::Resources::LoadText(regional);
        if (!packed) packed = engine::Resources::LoadText(defaultPath);
        if (packed) text = std::move(*packed);
    }
    Catalogue catalogue;
    if (text.empty()) {
        engine::Log::Warning(Tagged(std::string(defaultPath) + " not found; the list is empty"));
    } else if (!engine::FromJsonText(text, catalogue)) {
        engine::Log::Warning(Tagged(fileName + " does not parse; the list is empty"));
    }
    return catalogue;
}

}  // namespace

void GameManager::Initialize() {
    bool& initialized = InitializedFlag();
    if (initialized) return;
    // Set before the work starts, so a call that comes back here from one of the steps below
    // returns at once.
    initialized = true;
    FirebaseManager::Instance().Initialize();
    Gildrun::Ports::Ads().InitConsent(false);
    // Has to precede the catalogue steps: it fills m_urlStorage, which the download needs, and the
    // regional table, from which the song file's name is made.
    LoadLocalRemoteConfig();
    // Sets m_isNewerConfigInAPK, which LoadListSongServers reads on the next line.
    LoadGameDataVersion();
    LoadListSongServers();
    // Comes after both loads because the answer is compared with m_gameDataVersion and
    // ListSong.Version.
    DownloadGameDataVersion();
    m_vibration.GetCurrentVibrationSetting();
    SubscribeSceneLoaded();
}

// The smaller start: no analytics, data version or song catalogue. It leaves the once-per-process
// flag alone, so a later Initialize still does its full work, and the steps they share guard
// themselves against repeats where it matters.
void GameManager::InitializeBasic() {
    Gildrun::Ports::Ads().InitConsent(false);
    LoadLocalRemoteConfig();
    m_vibration.GetCurrentVibrationSetting();
    SubscribeSceneLoaded();
}

void GameManager::SubscribeSceneLoaded() {
    // The popups below this layer push onto the same stack.
    Gildrun::ButtonBackStack::Install(&m_buttonBack);
    // Both start paths can end here; a non-zero id means the listener is in place, and a second
    // one would reset the back stack twice per scene. Without a world the id stays 0, so a later
    // call can still subscribe.
    if (m_sceneLoadedListener != 0) return;
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return;
    m_sceneLoadedListener = world->Scenes().AddSceneLoaded(
        [this](const engine::Scene& scene) { m_buttonBack.ResetActionChangeScene(scene); });
}

void GameManager::Update() {
    // The client is created by the first Http call, so until a request is made there is nothing to
    // poll.
    if (m_http) m_http->Poll();
    m_buttonBack.ButtonBackControl();
}

void GameManager::OnDestroy() {
    // Takes the stack down only if it is this manager's own; one installed by another owner since
    // then stays.
    if (Gildrun::ButtonBackStack::Installed() == &m_buttonBack) {
        Gildrun::ButtonBackStack::Install(nullptr);
    }
    // The world may already be gone during shutdown. While it exists the listener has to be
    // removed, since its callback holds this pointer.
    if (engine::World* world = engine::World::CurrentOrNull(); world && m_sceneLoadedListener) {
        world->Scenes().RemoveListener(m_sceneLoadedListener);
    }
    m_sceneLoadedListener = 0;
}

engine::HttpClient& GameManager::Http() {
    if (!m_http) m_http = std::make_unique<engine::HttpClient>(DataRequestOptions());
    return *m_http;
}

// --- Remote configuration ---------------------------------------------------------------

Gildrun::RemoteConfigDataModel& GameManager::RemoteConfigData() {
    // Lets callers ask for the configuration before Initialize has run; the first request then
    // does the local load.
    if (!m_isRemoteConfigLoaded) LoadLocalRemoteConfig();
    return Gildrun::RemoteConfig::Current();
}

// Tries the saved copy, then the packed one, then the model's initial values, and applies
// whichever it gets. It runs once; later changes come in through UpdateNewRemoteconfig.
void GameManager::LoadLocalRemoteConfig() {
    if (m_isRemoteConfigLoaded) return;
    const std::string_view name = GameDataFilePath::REMOTE_CONFIG_PATH;
    Gildrun::RemoteConfigDataModel record;
    bool loaded = false;
    if (SavedExists(name)) {
        const std::string cached = ReadSaved(name);
        loaded = !cached.empty() && engine::FromJsonText(cached, record);
        if (!loaded)
            engine::Log::Warning(Tagged("cached RemoteConfigData unusable; packed one used"));
    }
    if (!loaded) {
        const std::optional<std::string> packed = engine::Resources::LoadText(name);
        loaded = packed && engine::FromJsonText(*packed, record);
        if (!loaded) {
            engine::Log::Warning(Tagged("packed RemoteConfigData unusable; initial values used"));
            // Starts over from the initial values so that nothing of a failed read remains in the
            // record.
            record = {};
        }
    }
    // Not saved: the record came from the save file, the package or the defaults, so writing it
    // back would add nothing.
    UpdateNewRemoteconfig(&record, false);
}

void GameManager::UpdateNewRemoteconfig(const Gildrun::RemoteConfigDataModel* newRemoteData,
                                        bool isSaveFile) {
    Gildrun::RemoteConfigDataModel& current = Gildrun::RemoteConfig::Current();
    // Null means apply what is in effect. If nothing has been loaded yet, the local load calls
    // back into this method with a real record, so only the save is left to do here.
    if (!newRemoteData) {
        if (!m_isRemoteConfigLoaded) {
            LoadLocalRemoteConfig();  // installs what it loads
            if (isSaveFile) SaveRemoteConfig();
            return;
        }
        newRemoteData = &current;
    }
    // HandleRemoteConfigData edits the current record in place and passes its address, in which
    // case there is nothing to copy.
    if (newRemoteData != &current) current = *newRemoteData;
    // Set ahead of the calls below, so that if one of them asks for RemoteConfigData it gets this
    // record instead of starting another load.
    m_isRemoteConfigLoaded = true;

    Gildrun::Ports::Ads().SetupConfig();
    if (FirebaseManager* firebase = FirebaseManager::InstanceIfExists()) {
        firebase->SetCurrentScreen(current.ABSegment);
    }
    SoundManager::Instance().SetRemoteSettings(
        {current.IDGamePlayVerion, current.MusicTimeLatency});
    UpdateStorageURL();
    LoadLocalizeSupport();
    if (isSaveFile) SaveRemoteConfig();
}

void GameManager::SaveRemoteConfig() const {
    const std::string text = engine::ToJsonText(Gildrun::RemoteConfig::Current());
    if (!StoreSaved(GameDataFilePath::REMOTE_CONFIG_PATH, text)) {
        engine::Log::Warning(Tagged("saving RemoteConfigData failed; the next fetch saves again"));
    }
}

void GameManager::UpdateStorageURL() {
    HxGameConfig* config = HxGameConfig::InstanceIfExists();
    // Without a build configuration or any address, m_urlStorage keeps what it had. While it is
    // empty, both download methods log a line and return.
    if (!config || config->URLStorages.empty()) return;
    // The first address is the one used for the version and song files; StorageManager gets the
    // whole list.
    m_urlStorage = config->URLStorages.front();
    StorageManager::Instance().SetupURLBackup(config->URLStorages);
}

void GameManager::LoadLocalizeSupport() {
    const std::string& text = Gildrun::RemoteConfig::Current().LocalizeSupport;
    LocalizeSupport table;
    // The table is JSON held inside a string field of the configuration. Empty or unreadable text
    // gives an empty table, which matches no country or region, so the plain global names are
    // used.
    if (!text.empty() && !engine::FromJsonText(text, table)) table = {};
    DropUnsafeNames(table);
    m_localizeSupport = std::move(table);
}

// --- Regional names -----------------------------------------------------------------------

std::string GameManager::GetFileNameSpecificLocation(std::string_view fileName) {
    const Gildrun::RemoteConfigDataModel& config = RemoteConfigData();
    // A non-zero SongIndex overrides location altogether and logs no event: index 2 turns "Songs"
    // into "Songs_2".
    if (config.SongIndex != 0) {
        return std::string(fileName) + "_" + std::to_string(config.SongIndex);
    }
    std::string code = GetCountryCode();
    if (HxGameConfig* build = HxGameConfig::InstanceIfExists();
        build && build->IsDebugMode && !build->DebugConfig.CurrentCountry.empty()) {
        code = build->DebugConfig.CurrentCountry;
    }
    // The comparison is exact. GetCountryCode returns upper case, so a table entry in lower case
    // would never match a player's code.
    auto contains = [&code](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), code) != list.end();
    };
    // Country is tried before region. The code enters a file name only after it equals an entry
    // that passed IsSafeSuffix, so neither the device nor the debug setting can bring in other
    // characters.
    if (config.SongUseCountry && contains(m_localizeSupport.ListCountry)) {
        Gildrun::Ports::Analytics().LogEvent("user_location_detected", {{"id", code}});
        return std::string(fileName) + "_" + code;
    }
    if (config.SongUseRegion) {
        for (const RegionDataModel& region : m_localizeSupport.ListRegion) {
            // The first region in list order that holds the code wins, so order matters when a
            // country is listed under two. With "VN" listed in region "SEA", "Songs" becomes
            // "Songs_SEA".
            if (!contains(region.ListCountry)) continue;
            Gildrun::Ports::Analytics().LogEvent("user_location_detected", {{"id", region.ID}});
            return std::string(fileName) + "_" + region.ID;
        }
    }
    Gildrun::Ports::Analytics().LogEvent("user_location_detected", {{"id", "global"}});
    return std::string(fileName);
}

std::string GameManager::GetCountryCode() const {
    std::string code;
    code = Gildrun::Ports::Device().NetworkCountryISO();
    // No network country, so the system language decides: "Vietnamese" gives "VN", and a language
    // that is not in the table gives "US".
    if (code.empty())
        code = std::string(CountryCodeOfLanguage(engine::DeviceInfo::SystemLanguage()));
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

// --- Data version and song catalogue -----------------------------------------------------

void GameManager::LoadGameDataVersion() {
    GameConfigVersion packed;
    const std::optional<std::string> packedText =
        engine::Resources::LoadText(GameDataFilePath::GAME_CONFIG_VERSION_PATH);
    if (!packedText || !engine::FromJsonText(*packedText, packed)) {
        engine::Log::Warning(Tagged("packed GameConfigVersion unusable; version 0 assumed"));
    }
    // Assume the packed data wins; the flag is cleared only when a readable saved version turns
    // out to be higher.
    m_isNewerConfigInAPK = true;
    const std::string cachedName =
        std::string(GameDataFilePath::GAME_CONFIG_VERSION_PATH) + std::string(DATA_EXTENSION);
    if (SavedExists(cachedName)) {
        GameConfigVersion cached;
        if (const std::string text = ReadSaved(cachedName);
            !text.empty() && engine::FromJsonText(text, cached)) {
            // Strictly higher: saved 8 against packed 7 uses the saved data, 7 against 7 uses the
            // packed. An app update that ships equal or newer data therefore stops an older saved
            // catalogue from being used.
            if (cached.Version > packed.Version) {
                m_gameDataVersion = cached;
                m_isNewerConfigInAPK = false;
                return;
            }
        } else {
            // Treated as absent, so the next check on the file store can mend it.
            engine::Log::Warning(Tagged("cached " + cachedName + " unusable; packed version used"));
        }
    }
    m_gameDataVersion = packed;
}

void GameManager::InstallCatalogue(ListSongServersConfig catalogue, std::string_view source) {
    ListSong = std::move(catalogue);
    engine::Log::Info(Tagged("song catalogue version " + std::to_string(ListSong.Version) +
                             " from " + std::string(source)));
}

bool GameManager::LoadPackedCatalogue(const std::string& regionalName) {
    // A missing regional variant falls back to the global catalogue.
    std::vector<std::string> names{regionalName};
    // When no suffix was added the two names are equal, and the same file would otherwise be tried
    // twice.
    if (regionalName != GameDataFilePath::LIST_SONG_SERVERS_PATH) {
        names.emplace_back(GameDataFilePath::LIST_SONG_SERVERS_PATH);
    }
    for (const std::string& name : names) {
        std::optional<std::string> text = engine::Resources::LoadText(name);
        if (!text) continue;
        ListSongServersConfig catalogue;
        // A variant that does not parse is passed over like a missing one, so the global catalogue
        // still gets its turn.
        if (!engine::FromJsonText(*text, catalogue)) continue;
        InstallCatalogue(std::move(catalogue), "packed " + name);
        return true;
    }
    engine::Log::Error(Tagged("no packed song catalogue could be read"));
    // ListSong is left as it was.
    return false;
}

void GameManager::LoadListSongServers() {
    // Built the same way as the name a download is saved under, which is how the saved catalogue
    // is found again. If the player's location or SongIndex changes, the name changes with it and
    // the earlier file is not picked up.
    const std::string name = GetFileNameSpecificLocation(GameDataFilePath::LIST_SONG_SERVERS_PATH);
    if (!m_isNewerConfigInAPK) {
        const std::string file = name + std::string(DATA_EXTENSION);
        if (SavedExists(file)) {
            ListSongServersConfig catalogue;
            const std::string text = ReadSaved(file);
            // A saved catalogue without songs counts as unusable and gives way to the packed one.
            if (!text.empty() && engine::FromJsonText(text, catalogue) &&
                !catalogue.ListSong.empty()) {
                InstallCatalogue(std::move(catalogue), "cache " + file);
                return;
            }
            if (!text.empty()) engine::Log::Warning(Tagged("cached " + file + " unusable"));
        }
    }
    LoadPackedCatalogue(name);
}

bool GameManager::IsConnectionOnline() const {
    return engine::Network::IsReachable();
}

void GameManager::DownloadGameDataVersion() {
    if (m_urlStorage.empty() || !IsConnectionOnline()) {
        engine::Log::Info(Tagged("no file store or no network; data version not checked"));
        return;
    }
    const std::string url = m_urlStorage + "/" +
                            std::string(GameDataFilePath::GAME_CONFIG_VERSION_PATH) +
                            std::string(DATA_EXTENSION);
    Http().Get(url, DataRequestOptions(),
               [this](engine::HttpResponse response) { OnGameDataVersionDownloaded(response); });
}

void GameManager::OnGameDataVersionDownloaded(const engine::HttpResponse& response) {
    if (!response.Succeeded()) {
        engine::Log::Info(Tagged(std::string("data version check failed: ") +
                                 engine::ToString(response.status) + " " + response.error));
        return;
    }
    const std::string body = BodyText(response);
    const std::optional<GameConfigVersion> remote = ParseRemoteVersion(body);
    if (!remote) {
        engine::Log::Warning(
            Tagged("data version check: the file store's version file is not "
                   "usable; ignored"));
        return;
    }
    engine::Log::Info(Tagged(
        "data version check: file store Version " + std::to_string(remote->Version) +
        ", in effect " +
        (m_gameDataVersion ? std::to_string(m_gameDataVersion->Version) : std::string("none"))));
    // An equal version stops here too: with 5 in effect, 5 on the file store does nothing and 6
    // goes on to the catalogue check.
    if (!m_gameDataVersion || m_gameDataVersion->Version >= remote->Version) return;
    // When the catalogue in play is already new enough, the version file is not stored either, so
    // the same comparison runs again at the next launch.
    if (!CheckVersionToDownloadFile(*remote)) return;
    // Stored as the download starts: a failed download waits for the next higher version.
    const std::string cachedName =
        std::string(GameDataFilePath::GAME_CONFIG_VERSION_PATH) + std::string(DATA_EXTENSION);
    // Written exactly as received. m_gameDataVersion does not change during this session;
    // LoadGameDataVersion picks the stored file up at the next start.
    if (!StoreSaved(cachedName, body)) {
        engine::Log::Warning(Tagged("saving " + cachedName + " failed"));
    }
}

// Compares the catalogue's own version with the one the file store announces: 12 in play against
// 12 announced needs nothing, 13 starts a download. True means a download was asked for, not that
// it arrived.
bool GameManager::CheckVersionToDownloadFile(const GameConfigVersion& newConfigVersion) {
    if (ListSong.Version >= newConfigVersion.VersionSongServes) return false;
    DownloadSongServers();
    return true;
}

void GameManager::DownloadSongServers() {
    if (m_urlStorage.empty() || !IsConnectionOnline()) {
        engine::Log::Info(Tagged("no file store or no network; song catalogue not downloaded"));
        return;
    }
    std::string fileName = GetFileNameSpecificLocation(GameDataFilePath::LIST_SONG_SERVERS_PATH) +
                           std::string(DATA_EXTENSION);
    const std::string url = m_urlStorage + "/" + fileName;
    // The file name travels with the request, so a configuration change while it is under way
    // cannot alter where the answer is saved. The url is built first because the move empties
    // fileName.
    Http().Get(url, DataRequestOptions(),
               [this, fileName = std::move(fileName)](engine::HttpResponse response) {
                   OnSongServersDownloaded(fileName, response);
               });
}

void GameManager::OnSongServersDownloaded(const std::string& fileName,
                                          const engine::HttpResponse& response) {
    if (!response.Succeeded()) {
        engine::Log::Warning(Tagged("song catalogue download " + fileName + " failed: " +
                                    engine::ToString(response.status) + " " + response.error));
        return;
    }
    const std::string body = BodyText(response);
    std::string reason;
    std::optional<ListSongServersConfig> catalogue = ParseDownloadedCatalogue(body, reason);
    if (!catalogue) {
        engine::Log::Warning(
            Tagged("downloaded song catalogue " + fileName + " rejected: " + reason));
        return;
    }
    const HxGameConfig* build = HxGameConfig::InstanceIfExists();
    // Without a build configuration the app counts as data version 0, so a catalogue that asks for
    // 1 or more is refused.
    const int apkVersion = build ? build->APKVersionConfig : 0;
    if (apkVersion < catalogue->MinVersionSupport) {
        engine::Log::Info(Tagged("downloaded song catalogue " + fileName +
                                 " rejected: needs data "
                                 "version " +
                                 std::to_string(catalogue->MinVersionSupport) + ", this app has " +
                                 std::to_string(apkVersion)));
        return;
    }
    // Saved first and installed only on success, so a catalogue from a download is never in play
    // without a copy on disk for the next launch.
    if (StoreSaved(fileName, body)) {
        InstallCatalogue(std::move(*catalogue), "download " + fileName);
        return;
    }
    // The catalogue in play stays; a clean copy on disk serves the next launch.
    engine::Log::Warning(Tagged("saving " + fileName + " failed; deleting it and trying again"));
    engine::SaveFile::DeleteFile(fileName, HxGameConfig::SaveSetting());
    if (!StoreSaved(fileName, body)) {
        engine::Log::Error(Tagged("saving " + fileName + " failed again"));
    }
}

// --- Pet and wing catalogues --------------------------------------------------------------

void GameManager::LoadListsCharacterData() {
    // Only the last part of the path takes the regional suffix; LoadShopCatalogue puts the shop
    // folder back in front when it looks among the packed files.
    const std::string petFile = GetFileNameSpecificLocation(Stem(GameDataFilePath::PET_DATA_PATH)) +
                                std::string(DATA_EXTENSION);
    const std::string wingFile =
        GetFileNameSpecificLocation(Stem(GameDataFilePath::WING_DATA_PATH)) +
        std::string(DATA_EXTENSION);
    std::string petText;
    std::string wingText;
    if (SavedExists(petFile)) {
        petText = ReadSaved(petFile);
        wingText = ReadSaved(wingFile);
    }
    ListPetsData = LoadShopCatalogue<ListPetDataModel>(std::move(petText), petFile,
                                                       GameDataFilePath::PET_DATA_PATH);
    ListWingsData = LoadShopCatalogue<ListWingDataModel>(std::move(wingText), wingFile,
                                                         GameDataFilePath::WING_DATA_PATH);
    // Comes last, once both lists are filled, because the skin catalogues are set up from the two
    // together.
    SkinCatalogues::Use(ListWingsData, ListPetsData);
}

}  // namespace Harbix
