// gildrun: the game in a window. Without a display it hands over to the headless game.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "apps/gildrun/ad_overlay_window.h"
#include "apps/gildrun/app_options.h"
#include "apps/gildrun/frame_times.h"
#include "apps/gildrun/renderer_setup.h"
#include "apps/gildrun/screenshot.h"
#include "apps/gildrun/window_autoplay.h"
#include "apps/gildrun/window_open.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/app_paths.h"
#include "engine/io/player_prefs.h"
#include "engine/io/preference_store.h"
#include "engine/platform/sdl_host.h"
#include "game/content/hx_game_config.h"
#include "game/device/deep_link_channel.h"
#include "game/device/deep_link_inbox.h"
#include "game/profile/profile_manager.h"
#include "game/scenes/game_boot.h"

namespace {

using gildrun::app::AppOptions;

// How often an unfocused window looks for events while the game waits.
constexpr auto kAwayPoll = std::chrono::milliseconds(50);

// The headless game beside this program, autoplaying; returns only when that fails.
int RunHeadless(const AppOptions& options) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::fprintf(stderr, "gildrun: cannot find the headless game: %s\n", ec.message().c_str());
        return 2;
    }
    const std::string sim = (self.parent_path() / "gildrun-sim").string();
    std::vector<std::string> args = {sim, "autoplay"};
    if (options.dataDir) {
        args.push_back("--data-dir");
        args.push_back(options.dataDir->string());
    }
    for (std::string& arg : Harbix::Gildrun::Launch::AddressArguments(options.addresses)) {
        args.push_back(std::move(arg));
    }
    if (options.deeplink) {
        args.push_back("--deeplink");
        args.push_back(*options.deeplink);
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::fflush(stdout);
    execv(sim.c_str(), argv.data());
    std::fprintf(stderr, "gildrun: cannot start %s\n", sim.c_str());
    return 2;
}

struct Game {
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::RenderBackend> renderer;
    std::unique_ptr<gildrun::app::WindowAutoplay> autoplay;
    std::unique_ptr<gildrun::app::AdOverlayWindow> adOverlay;
    std::unique_ptr<gildrun::app::WindowOpener> opener;
};

// A link given while a game runs on the same data folder goes to that game, as a phone hands a
// link to the running app: true when this launch is done (`code` says how it went).
bool HandOverLink(const AppOptions& options, int& code) {
    if (!options.deeplink) return false;
    using Harbix::DeepLinkInbox;
    switch (DeepLinkInbox::SendToRunningGame(engine::AppPaths::DataDir(), *options.deeplink)) {
        case DeepLinkInbox::HandOver::Delivered:
            std::printf("gildrun: the link went to the game that is running\n");
            code = 0;
            return true;
        case DeepLinkInbox::HandOver::Failed:
            std::fprintf(stderr, "gildrun: a game is running but did not take the link\n");
            code = 1;
            return true;
        case DeepLinkInbox::HandOver::NoRunningGame:
            break;
    }
    return false;
}

// What a launch does before the game's first line runs, then the boot the headless game does.
Game Boot(const AppOptions& options) {
    Harbix::Gildrun::Launch::ApplyLaunchAddresses(options.addresses);
    // The platform's start link, and the links later launches hand over.
    if (options.deeplink) Harbix::DeepLinkChannel::SetStartUrl(*options.deeplink);
    Harbix::DeepLinkChannel::SetInbox(Harbix::DeepLinkInbox::Open(engine::AppPaths::DataDir()));
    if (options.debug) Harbix::HxGameConfig::SetDebugModeRequested(true);
    engine::PlayerPrefs::Open(engine::PreferenceStore::DefaultPath());
    // Unattended sessions repeat; a player's do not.
    const bool unattended = options.autoplay || options.screenshot || options.framesReport > 0;
    engine::Random::Seed(unattended ? 1u : static_cast<std::uint64_t>(std::time(nullptr)));
    // The window plays through SDL_mixer; the headless game keeps the null backend.
    engine::Audio::UseSdlMixer();
    // The SDKs are made on first use, so their settings go in before the game can reach them.
    gildrun::app::AdOverlayWindow::PrepareSdks(options.autoplay);
    Game game;
    game.world = std::make_unique<engine::World>();
    // Installed up front so that injections never add a system while the world iterates them.
    game.world->System<engine::Input>();
    Harbix::Gildrun::BootGame(*game.world);
    game.renderer = gildrun::app::MakeRenderer(*game.world);
    game.adOverlay = gildrun::app::AdOverlayWindow::Create();
    if (options.autoplay) game.autoplay = gildrun::app::WindowAutoplay::Create();
    if (!options.open.empty())
        game.opener = std::make_unique<gildrun::app::WindowOpener>(options.open);
    return game;
}

// The renderer holds GL objects and the world holds the preference writers: both go before
// their context and store.
void Shutdown(Game& game) {
    game.opener.reset();
    game.autoplay.reset();
    game.adOverlay.reset();
    game.renderer.reset();
    game.world.reset();
    Harbix::DeepLinkChannel::SetInbox(nullptr);
    engine::PlayerPrefs::Close();
    engine::Audio::SetBackend(nullptr);
}

int Play(const AppOptions& options, engine::SdlHost& host) {
    Game game = Boot(options);
    const auto frames = static_cast<std::size_t>(options.framesReport);
    gildrun::app::FrameTimes intervals(frames);
    gildrun::app::FrameTimes work(frames);
    std::vector<std::uint8_t> pixels;
    double gameSeconds = 0.0;
    int exitCode = 0;
    while (host.PumpEvents()) {
        if (!host.HasFocus() && !options.screenshot && frames == 0) {
            // Away: the game waits as a phone app in the background does, so road and song
            // stay together.
            std::this_thread::sleep_for(kAwayPoll);
            continue;
        }
        const float dt = host.BeginFrame();
        const auto workStart = std::chrono::steady_clock::now();
        if (game.autoplay) game.autoplay->BeforeFrame(*game.world, dt);
        if (game.opener) game.opener->BeforeFrame(*game.world, dt);
        game.world->Tick(dt);
        gameSeconds += dt;
        game.renderer->Render(*game.world, host.DrawableSize());
        if (options.screenshot && gameSeconds >= options.screenshotAfter) {
            glm::ivec2 size{0};
            const bool read = game.renderer->ReadPixels(pixels, size);
            if (!read) engine::Log::Error("gildrun: the frame could not be read back");
            exitCode = read && gildrun::app::WritePng(*options.screenshot, pixels, size) ? 0 : 1;
            break;
        }
        host.Present();
        if (frames > 0) {
            intervals.Add(host.MeasuredFrameSeconds());
            work.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - workStart)
                         .count());
            if (intervals.Full()) {
                std::printf("frame interval: %s\nframe work: %s\n", intervals.Report().c_str(),
                            work.Report().c_str());
                break;
            }
        }
    }
    Shutdown(game);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<AppOptions> options =
        gildrun::app::ParseAppOptions(argc, argv, error, Harbix::HxGameConfig::IsDebugBuild());
    if (!options) {
        std::fprintf(stderr, "gildrun: %s\n%s", error.c_str(), gildrun::app::kUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(gildrun::app::kUsage, stdout);
        return 0;
    }
    if (options->dataDir) engine::AppPaths::SetDataDir(*options->dataDir);
    if (int code = 0; HandOverLink(*options, code)) return code;
    // The save key's derivation overlaps the window's creation and the boot; a headless
    // fallback's exec simply drops it.
    Harbix::ProfileManager::PrepareSaveKey();
    engine::SdlHostOptions window;
    window.width = options->width;
    window.height = options->height;
    window.fullscreen = options->fullscreen;
    std::unique_ptr<engine::SdlHost> host = engine::SdlHost::Create(window, error);
    if (!host) {
        if (options->screenshot || options->framesReport > 0) {
            // A picture or a frame time needs a window; an autoplay in its place would mislead.
            std::fprintf(stderr, "gildrun: cannot open the window: %s\n", error.c_str());
            return 3;
        }
        std::fprintf(stderr,
                     "gildrun: cannot open the window: %s; running the game headless instead "
                     "(gildrun-sim autoplay)\n",
                     error.c_str());
        return RunHeadless(*options);
    }
    const int code = Play(*options, *host);
    host.reset();
    return code;
}
