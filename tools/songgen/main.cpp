// songgen: writes the game's songs (audio and note files), the song catalogue and the effect
// sounds. Run by the build; the same inputs always give the same files.
//
//   songgen --out DIR --store DIR [--sound-bank FILE] [--quality Q]
//
// DIR receives what the game packs (Music/ for local songs, Sounds/, ListSongServers.json);
// the store folder receives what the file store serves: the songs only it has, its catalogue
// (a newer version of the packed one), its data version and remote configuration values.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/songgen/catalogue.h"
#include "tools/songgen/composer.h"
#include "tools/songgen/effects.h"
#include "tools/songgen/ogg_writer.h"
#include "tools/songgen/song_list.h"
#include "tools/songgen/sound_bank_names.h"

namespace fs = std::filesystem;

namespace {

// Settings from the command line. Both folders are required, while an empty soundBank means
// default effect names. The effect jobs keep a reference to this object, so it must outlive them.
struct Options {
    fs::path out;
    fs::path store;
    fs::path soundBank;
    float quality = 0.3f;
};

// Reads key and value pairs; a repeated option takes its last value. The loop stops before a key
// without a value, and the parity test afterwards catches it: the program name plus whole pairs
// gives an odd argc, so "songgen --out a --store" has argc 4 and gets the usage text.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view key = argv[i];
        const char* value = argv[i + 1];
        if (key == "--out") {
            options.out = value;
        } else if (key == "--store") {
            options.store = value;
        } else if (key == "--sound-bank") {
            options.soundBank = value;
        } else if (key == "--quality") {
            char* end = nullptr;
            options.quality = std::strtof(value, &end);
            // Refuses text with no number at all and text with something after it, such as "0.5x".
            // The range is left to the encoder, which reports a quality it does not accept.
            if (end == value || *end != '\0') {
                std::fprintf(stderr, "songgen: --quality wants a number, got %s\n", value);
                return false;
            }
        } else {
            std::fprintf(stderr, "songgen: unknown option %s\n", argv[i]);
            return false;
        }
    }
    if (argc % 2 == 0 || options.out.empty() || options.store.empty()) {
        std::fprintf(stderr,
                     "usage: songgen --out DIR --store DIR [--sound-bank FILE] [--quality Q]\n");
        return false;
    }
    return true;
}

// A failed open also leaves the stream in a failed state, so the one test after the flush covers
// opening and writing. Without the flush, an error on buffered text would show only after the
// result was returned.
bool WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) std::fprintf(stderr, "songgen: cannot write %s\n", file.c_str());
    return static_cast<bool>(out);
}

// Runs the jobs on all cores; the slowest (the songs) are queued first.
bool RunAll(const std::vector<std::function<bool()>>& jobs) {
    // Workers draw job indices from this counter, so each job runs exactly once without a lock. A
    // failed job clears ok but stops nothing, and one run reports every failure. Jobs must signal
    // failure by returning false, since an exception leaving a thread ends the program.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one
    // worker.
    const unsigned workers = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(),
                                                             static_cast<unsigned>(jobs.size())));
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            for (std::size_t i = next++; i < jobs.size(); i = next++) {
                if (!jobs[i]()) ok = false;
            }
        });
    }
    // Joining comes before reading ok and before the jobs and their captured references go away.
    for (std::thread& thread : threads) thread.join();
    return ok;
}

}  // namespace

// Exits with 2 for bad arguments, 1 when a folder or file could not be written, and 0 on success.
// Folders come first because the song jobs do not create their own.
int main(int argc, char** argv) {
    using namespace songgen;
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    const auto started = std::chrono::steady_clock::now();

    std::error_code ec;
    for (const fs::path& dir :
         {options.out / "Music", options.out / "Sounds", options.store / "Music"}) {
        fs::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "songgen: cannot create %s: %s\n", dir.c_str(),
                         ec.message().c_str());
            return 1;
        }
    }

    const SoundBankNames names = SoundBankNames::Load(options.soundBank);
    std::vector<std::function<bool()>> jobs;
    for (const SongDefinition& song : Songs()) {
        const fs::path folder = (song.isLocal ? options.out : options.store) / "Music";
        const std::string stem = DownloadName(song.name);
        // The song is captured by reference because Songs() keeps its list for the whole program;
        // folder and stem belong to this loop pass and must be copied.
        jobs.emplace_back([&song, folder, stem, quality = options.quality] {
            return WriteOggVorbis(RenderSong(song), folder / (stem + ".ogg"), quality);
        });
        jobs.emplace_back([&song, folder, stem] {
            return WriteText(folder / (stem + ".json"), NoteFileText(song));
        });
    }
    for (std::string_view path : EffectPaths()) {
        const std::string file = names.FileFor(path);
        jobs.emplace_back([path, file, &options] {
            const fs::path target = options.out / "Sounds" / file;
            std::error_code dirError;
            // A manifest name may hold a subfolder, as in "ui/click.ogg", so its folder is made
            // here. An error is not reported at this point because opening the file then fails
            // with a message.
            fs::create_directories(target.parent_path(), dirError);
            return WriteOggVorbis(RenderEffect(path), target, options.quality);
        });
    }

    bool ok = RunAll(jobs);
    // The write stands left of && so that it still happens after an earlier failure; the other
    // order would skip it.
    ok = WriteText(options.out / "ListSongServers.json", CatalogueText(BuildCatalogue())) && ok;
    ok = WriteText(options.store / "ListSongServers.json", CatalogueText(BuildStoreCatalogue())) &&
         ok;
    ok = WriteText(options.store / "GameConfigVersion.json", StoreConfigVersionText()) && ok;
    ok = WriteText(options.store / "RemoteConfig.json", StoreRemoteConfigText()) && ok;
    if (!ok) return 1;

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("songgen: %zu songs and %zu effects in %.2f s\n", Songs().size(),
                EffectPaths().size(), seconds);
    return 0;
}
