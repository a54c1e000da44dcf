// The steps that exercise faults: save files damaged between launches, the focus going away and
// coming back, the ad SDK stand-ins' settings, and checks of labels and of the profile.
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/sim/object_path.h"
#include "apps/sim/profile_section.h"
#include "apps/sim/scenario_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/io/app_paths.h"
#include "engine/io/json_text.h"
#include "engine/platform/app_focus.h"
#include "engine/platform/wall_clock.h"
#include "engine/ui/text.h"
#include "game/ads/ad_sdks.h"
#include "services/ads/ads_settings.h"

namespace gildrun::sim {
namespace {

using json = nlohmann::ordered_json;

// A garbled empty file still holds something to trip over.
constexpr std::uintmax_t kMinGarbageBytes = 64;

void Say(const std::string& what) {
    engine::Log::Info("gildrun-sim: " + what);
}

// A buffered write may fail only when it is flushed, so the stream is closed before it is tested.
// A failed open leaves the stream failed too, so one test covers opening, writing and closing.
bool WriteAll(const std::filesystem::path& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

// The whole run of steps shares a single relaunch: for the range 3 to 5, steps 3 and 4 both do
// their damage in one gap. The range must not be empty, since its first step is announced before
// the game ends.
ScenarioRunner::Result ScenarioRunner::DamageBetweenLaunches(const std::vector<Step>& steps,
                                                             std::size_t first, std::size_t last,
                                                             const Step*& failed) {
    Announce(steps[first]);
    Result error;
    // The session calls this after closing the preference store and before opening it again, so
    // the files are damaged while the store is shut.
    m_session.Restart([&] {
        // The first error skips the remaining steps, but the game is still launched again
        // afterwards.
        for (std::size_t k = first; k < last && !error; ++k) {
            if (k > first) Announce(steps[k]);
            // Set before the attempt so that it is right even when the step throws. After a full
            // success it points at the last step, so it means something only together with an
            // error.
            failed = &steps[k];
            // Nothing may escape here: the next launch must still happen.
            try {
                error = Do(std::get<DamageSaveStep>(steps[k].action));
            } catch (const std::exception& e) {
                error = std::string("damaging the file threw an exception: ") + e.what();
            }
        }
    });
    // The relaunched game has not quit yet, so a quit noted for the previous launch must not carry
    // over.
    m_quitNoted = false;
    return error;
}

ScenarioRunner::Result ScenarioRunner::Do(const DamageSaveStep& step) {
    const std::optional<std::filesystem::path> path =
        engine::AppPaths::ChildPath(m_session.DataDir(), step.file);
    if (!path) return Quote(step.file) + " is not a name inside the data folder";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*path, ec)) {
        return "the data folder has no file " + Quote(step.file);
    }
    // Measured before anything is changed, because the cut, the garbage and the flip all depend on
    // the original size.
    const std::uintmax_t size = std::filesystem::file_size(*path, ec);
    if (ec) return "cannot read the size of " + Quote(step.file) + ": " + ec.message();
    using How = DamageSaveStep::How;
    switch (step.how) {
        case How::Remove: {
            if (!std::filesystem::remove(*path, ec)) {
                return "cannot remove " + Quote(step.file) + ": " + ec.message();
            }
            // A store's journals left behind would be replayed into the new one.
            if (step.preferences) {
                for (const char* suffix : {"-wal", "-shm", "-journal"}) {
                    std::filesystem::path side = *path;
                    // Appending with += extends the file name itself, as in "x.db" to "x.db-wal";
                    // the / operator would look for a child of the file instead. A side file that
                    // does not exist is no error, so the result is ignored.
                    side += suffix;
                    std::filesystem::remove(side, ec);
                }
            }
            Say("removed " + step.file);
            return std::nullopt;
        }
        case How::Truncate: {
            if (size == 0) return Quote(step.file) + " is empty: there is nothing to cut";
            // The half is rounded down: 101 bytes become 50, and a file of one byte becomes empty.
            std::filesystem::resize_file(*path, size / 2, ec);
            if (ec) return "cannot cut " + Quote(step.file) + ": " + ec.message();
            Say("cut " + step.file + " from " + std::to_string(size) + " to " +
                std::to_string(size / 2) + " bytes");
            return std::nullopt;
        }
        case How::Garbage: {
            // The same bytes on every run of the scenario.
            std::mt19937_64 random(m_scenario ? m_scenario->seed : 1);
            // The length is kept but never falls below the minimum: 10 bytes grow to 64, while
            // 5000 stay 5000. The generator starts afresh for each step, so two files of equal
            // size get the same bytes within one scenario.
            std::vector<char> bytes(std::max(size, kMinGarbageBytes));
            for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
            if (!WriteAll(*path, bytes)) return "cannot write over " + Quote(step.file);
            Say("wrote " + std::to_string(bytes.size()) + " bytes of garbage over " + step.file);
            return std::nullopt;
        }
        case How::Flip: {
            if (size == 0) return Quote(step.file) + " is empty: there is no byte to flip";
            // Opening for both reading and writing keeps the contents; opening for writing alone
            // would empty the file.
            std::fstream file(*path, std::ios::binary | std::ios::in | std::ios::out);
            const auto at = static_cast<std::streamoff>(size / 2);
            char byte = 0;
            file.seekg(at);
            file.read(&byte, 1);
            // Inverting all eight bits is certain to change the byte, for example 0x0F to 0xF0,
            // and leaves the length alone. In a file of 9 bytes it is the one at offset 4. A
            // second flip of the same file would restore it.
            byte = static_cast<char>(~byte);
            // Reading moved the position on by one, and a file stream needs a seek between a read
            // and a write.
            file.seekp(at);
            file.write(&byte, 1);
            file.close();
            // A failure to open, read or write stays set on the stream, so this one test after
            // closing covers them all.
            if (!file) return "cannot flip a byte of " + Quote(step.file);
            Say("flipped the bits of byte " + std::to_string(size / 2) + " of " + step.file);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Do(const BackgroundStep& step) {
    // As the platform does: fingers still down are cancelled, since their releases never come,
    // and the game hears of the focus at once.
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        // These touches are already over and must not be ended a second time.
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
            continue;
        engine::Input::InjectTouch(touch.fingerId, engine::TouchPhase::Canceled, touch.position);
    }
    // A player who is away does not steer.
    const bool botWasOn = m_bot.has_value();
    // The callback is cleared along with the bot because frames may still run while the game is
    // away, and the session calls it after each of them.
    m_session.SetAfterFrame({});
    m_bot.reset();
    engine::AppFocus::Report(false);
    Say("the game lost the focus");
    // With frames, the game keeps running without the focus for the given time. Otherwise 30
    // seconds away means no frames at all, only a wall clock that is 30 seconds later.
    if (step.frames) {
        if (!m_session.Host().RunSeconds(step.seconds)) Frame();  // notes the quit once
    } else {
        // The window runs no frame while away, but the device's clock goes on.
        engine::WallClock::Advance(step.seconds);
    }
    engine::AppFocus::Report(true);
    Say("the game has the focus again");
    // The skill was remembered outside the bot, so the new one plays as the old one did. A
    // scenario that had no bot running does not gain one here.
    if (botWasOn) StartBot(m_botSkill);  // its finger was lifted: it puts it down afresh
    Frame();
    return std::nullopt;
}

// The first call starts from the resource's settings, and later calls build on what earlier ones
// left.
ScenarioRunner::Result ScenarioRunner::ApplyAds(const json& overrides) {
    json merged = m_adsSettings;
    if (merged.is_null()) {
        engine::ParseJsonText(services::AdsSettingsToJsonText(services::LoadAdsSettings()), merged);
    }
    // A merge patch goes into nested objects and keeps what it does not name: {"a":{"x":1,"y":2}}
    // patched with {"a":{"x":5}} still has y at 2. A null removes its key, and an array is
    // replaced whole.
    merged.merge_patch(overrides);
    services::AdsSettings settings;
    std::string error;
    if (!services::AdsSettingsFromJsonText(engine::DumpJsonText(merged), settings, &error)) {
        return "the ad settings cannot be used: " + error;
    }
    services::SanitizeAdsSettings(settings);
    // Stored only once the settings have parsed, so a rejected override leaves the earlier layers
    // as they were. What is kept is the merged text before sanitising; each call sanitises its own
    // result anew.
    m_adsSettings = std::move(merged);
    // The stand-ins are made once per launch, from these.
    Harbix::Ads::AdSdks::SetDefaultSettings(std::move(settings));
    Say("ad settings " + engine::DumpJsonText(overrides));
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Do(const AdsStep& step) {
    if (Result error = ApplyAds(step.overrides)) return error;
    Say("the ad settings take effect at the next launch");
    return std::nullopt;
}

// The label is read once, as it stands now, without waiting for it to change. If the step gives
// both an exact text and a part, both must hold; if it gives neither, having a label is enough.
ScenarioRunner::Result ScenarioRunner::Do(const ExpectTextStep& step) {
    const engine::GameObject* target = FindObject(m_session.GetWorld(), step.path);
    if (!target) {
        return Quote(step.path) + " is not an active object (" + DescribeActiveScene() + ")";
    }
    const auto* label = target->GetComponent<engine::ui::Text>();
    if (!label) return Quote(step.path) + " has no text";
    if (step.equals && label->text != *step.equals) {
        return Quote(step.path) + " reads " + Quote(label->text) + ", expected " +
               Quote(*step.equals);
    }
    if (step.contains && label->text.find(*step.contains) == std::string::npos) {
        return Quote(step.path) + " reads " + Quote(label->text) + ", which does not contain " +
               Quote(*step.contains);
    }
    return std::nullopt;
}

// Only the fields the step names are compared, and the first difference ends the check. A name the
// profile does not hold makes at() throw instead of returning a message.
ScenarioRunner::Result ScenarioRunner::Do(const ExpectProfileStep& step) {
    const json profile = ProfileSection::Read();
    if (profile.is_null()) return "the game has no profile";
    for (const auto& [key, wanted] : step.fields.items()) {
        const json& actual = profile.at(key);
        if (key != ProfileSection::kUpgrades) {
            if (actual == wanted) continue;
            return "the profile's " + key + " is " + engine::DumpJsonText(actual) + ", expected " +
                   engine::DumpJsonText(wanted);
        }
        // Upgrades are compared one by one, so levels the step leaves out do not matter: wanting
        // {"a":2} passes against a stored {"a":2,"b":1}, where comparing the whole objects would
        // fail.
        for (const auto& [upgrade, level] : wanted.items()) {
            const json& stored = actual.at(upgrade);
            if (stored == level) continue;
            return "the upgrade level " + upgrade + " is " + engine::DumpJsonText(stored) +
                   ", expected " + engine::DumpJsonText(level);
        }
    }
    return std::nullopt;
}

}  // namespace gildrun::sim
