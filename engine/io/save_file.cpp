/*
 * Keeps text entries by key in one JSON object per save file, encrypted or plain according to the
 * settings, with a backup of the previous version beside it. Resolve turns a file name into the
 * four paths in use. The load calls fetch one entry through Entry and Read, while SaveEntry reads
 * the whole object, changes one entry, writes a temporary file and renames it over the main one.
 * Loading, saving and deleting share one mutex. A load does not turn to the backup by itself; the
 * caller asks for that separately.
 */
#include "engine/io/save_file.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/app_paths.h"
#include "engine/io/durable_file.h"
#include "engine/io/json_text.h"
#include "engine/io/save_cipher.h"

#ifndef GILDRUN_SAVE_PASSWORD
#error "GILDRUN_SAVE_PASSWORD comes from the build (CMake cache entry of the same name)"
#endif

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// One save at a time: concurrent saves of one file would share its temporary file.
std::mutex& SaveMutex() {
    // Not recursive: SaveEntry already holds it and therefore calls Read directly, since Entry
    // would lock it again and deadlock.
    static std::mutex mutex;
    return mutex;
}

struct FilePaths {
    std::filesystem::path main;
    std::filesystem::path temp;
    std::filesystem::path backup;
    std::filesystem::path backupTemp;
};

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path result = path;
    // += extends the file name itself; /= would start a new path component.
    result += suffix;
    return result;
}

// For a main file "slot" the others are "slot.tmp", "slot.bak" and "slot.bak.tmp". All sit in the
// main file's folder, which keeps each rename within one directory. nullopt means ChildPath gave
// no path for the name.
std::optional<FilePaths> Resolve(std::string_view file, const SaveSettings& settings) {
    std::filesystem::path dir =
        settings.directory.empty() ? AppPaths::DataDir() : settings.directory;
    std::optional<std::filesystem::path> main = AppPaths::ChildPath(dir, file);
    if (!main) return std::nullopt;
    std::filesystem::path backup = WithSuffix(*main, ".bak");
    return FilePaths{*main, WithSuffix(*main, ".tmp"), backup, WithSuffix(backup, ".tmp")};
}

// entries is meaningful only when status is Ok, and problem only when it is Damaged.
struct Contents {
    LoadResult::Status status = LoadResult::Missing;
    Json entries;
    std::string raw;  // the file's bytes, copied to the backup as they are
    std::string problem;
};

Contents Read(const std::filesystem::path& path, const SaveSettings& settings) {
    Contents c;
    std::string error;
    DurableFile::ReadStatus read = DurableFile::Read(path, c.raw, error);
    if (read == DurableFile::ReadStatus::Missing) return c;
    // Set before the checks, so each early return below reports Damaged; Ok is given only once all
    // of them have passed.
    c.status = LoadResult::Damaged;
    if (read == DurableFile::ReadStatus::Failed) {
        c.problem = error;
        return c;
    }
    std::optional<std::string> plain;
    if (settings.encrypt) {
        plain = SaveCipher::Decrypt(c.raw, settings.password);
        if (!plain) {
            c.problem = "fails authentication (wrong password, tampered or truncated)";
            return c;
        }
    }
    // With encryption off, plain stays empty and the raw bytes are parsed as they are.
    if (!ParseJsonText(plain ? *plain : c.raw, c.entries) || !c.entries.is_object()) {
        c.problem = "does not hold a JSON object";
        return c;
    }
    c.status = LoadResult::Ok;
    return c;
}

LoadResult Entry(std::string_view key, const std::filesystem::path& path,
                 const SaveSettings& settings) {
    std::lock_guard lock(SaveMutex());
    Contents c = Read(path, settings);
    // A missing file is returned without a log line.
    if (c.status == LoadResult::Damaged) {
        Log::Warning("SaveFile: " + path.string() + " " + c.problem);
    }
    if (c.status != LoadResult::Ok) return LoadResult{c.status, {}};
    auto found = c.entries.find(key);
    if (found == c.entries.end()) return LoadResult{LoadResult::NoEntry, {}};
    if (!found->is_string()) {
        Log::Warning("SaveFile: entry '" + std::string(key) + "' of " + path.string() +
                     " is not text");
        // The file itself was read well, yet the caller sees the same status as for a damaged
        // file.
        return LoadResult{LoadResult::Damaged, {}};
    }
    return LoadResult{LoadResult::Ok, found->get<std::string>()};
}

// Gives the full header or an empty string, never a part. HeaderSize is 20 (4 bytes of magic, 16
// of salt), so reading a 10-byte file sets failbit and yields "", as does a file that cannot be
// opened.
std::string ReadHeader(const std::filesystem::path& path) {
    std::string header(SaveCipher::HeaderSize(), '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    header.resize(in ? header.size() : 0);
    return header;
}

bool Replace(const std::filesystem::path& from, const std::filesystem::path& to,
             std::string& error) {
    // POSIX rename replaces an existing target in one step, so a reader finds either the old file
    // or the new one.
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = "cannot rename " + from.string() + " to " + to.string();
    return false;
}

}  // namespace

SaveSettings SaveSettings::Default() {
    return SaveSettings{AppPaths::DataDir(), GILDRUN_SAVE_PASSWORD, true};
}

// Looks at the main file alone and does not open it: a damaged file counts, a lone backup does
// not.
bool SaveFile::Exists(std::string_view file, const SaveSettings& settings) {
    std::optional<FilePaths> paths = Resolve(file, settings);
    std::error_code ec;
    return paths && std::filesystem::is_regular_file(paths->main, ec);
}

LoadResult SaveFile::LoadEntry(std::string_view key, std::string_view file,
                               const SaveSettings& settings) {
    std::optional<FilePaths> paths = Resolve(file, settings);
    if (!paths) return LoadResult{LoadResult::Missing, {}};
    return Entry(key, paths->main, settings);
}

LoadResult SaveFile::LoadEntryFromBackup(std::string_view key, std::string_view file,
                                         const SaveSettings& settings) {
    std::optional<FilePaths> paths = Resolve(file, settings);
    if (!paths) return LoadResult{LoadResult::Missing, {}};
    return Entry(key, paths->backup, settings);
}

bool SaveFile::SaveEntry(std::string_view key, std::string_view value, std::string_view file,
                         const SaveSettings& settings) {
    std::optional<FilePaths> paths = Resolve(file, settings);
    if (!paths) return false;
    // Held from the read to the rename. Otherwise two saves of different keys could both start
    // from the same old object, and the later rename would drop the other's entry.
    std::lock_guard lock(SaveMutex());
    const std::filesystem::path dir = paths->main.parent_path();
    std::error_code ec;
    // The outcome is not checked here: if the folder is still missing, writing the temporary file
    // fails and that is reported.
    std::filesystem::create_directories(dir, ec);

    Contents current = Read(paths->main, settings);
    // Stays empty when there is no main file yet, so the first save writes its one entry alone.
    Json entries = Json::object();
    if (current.status == LoadResult::Ok) {
        entries = std::move(current.entries);
    } else if (current.status == LoadResult::Damaged) {
        // The damaged file is replaced; the other entries come from the last good copy.
        Log::Warning("SaveFile: " + paths->main.string() + " " + current.problem +
                     "; writing a new one, the backup is kept");
        Contents backup = Read(paths->backup, settings);
        // If the backup cannot be used either, the new file holds only the entry being saved.
        if (backup.status == LoadResult::Ok) entries = std::move(backup.entries);
    }
    // An existing key keeps its place and gets the new value; a new key goes to the end, as
    // ordered_json keeps insertion order.
    entries[std::string(key)] = std::string(value);
    // Invalid UTF-8 in a value is replaced rather than failing the whole save.
    std::string plain = DumpJsonText(entries);

    std::optional<std::string> bytes = settings.encrypt
                                           ? SaveCipher::Encrypt(plain, settings.password)
                                           : std::optional<std::string>(std::move(plain));
    std::string error;
    // When encryption failed, the write is skipped and error stays blank, hence the separate
    // message below.
    if (!bytes || !DurableFile::WriteAndSync(paths->temp, *bytes, error)) {
        Log::Error("SaveFile: saving " + paths->main.string() +
                   " failed: " + (bytes ? error : std::string("encryption failed")));
        std::filesystem::remove(paths->temp, ec);
        return false;
    }
    // Only content that has just been read back as good may become the backup, so a damaged main
    // file cannot overwrite the last good copy. After saves v1, v2 and v3 the main file holds v3
    // and the backup v2; the first save makes no backup.
    if (current.status == LoadResult::Ok) {
        if (!DurableFile::WriteAndSync(paths->backupTemp, current.raw, error) ||
            !Replace(paths->backupTemp, paths->backup, error)) {
            // The new content still goes in; only the spare copy is stale.
            Log::Warning("SaveFile: backup of " + paths->main.string() + " not updated: " + error);
            std::filesystem::remove(paths->backupTemp, ec);
        }
    }
    // The point where the save takes effect: until this rename the main file is untouched, and a
    // failure up to here leaves the old content readable.
    if (!Replace(paths->temp, paths->main, error)) {
        Log::Error("SaveFile: saving " + paths->main.string() + " failed: " + error);
        std::filesystem::remove(paths->temp, ec);
        return false;
    }
    // A rename changes the folder, not the file, so syncing the file's bytes alone does not make
    // the new name durable.
    if (!DurableFile::SyncDirectory(dir, error)) {
        // The new file is in place and will read back; only its survival of a power cut is
        // not confirmed.
        Log::Error("SaveFile: " + error);
    }
    return true;
}

// Looks for a sealed header in the main file, then in the backup. With neither, or with no valid
// path, the empty header makes SaveCipher prepare the key for new files. If the password has no
// write salt yet, the header's salt becomes it, so a later save reuses the key derived for
// loading.
void SaveFile::PrepareKey(std::string_view file, const SaveSettings& settings) {
    if (!settings.encrypt) return;
    std::optional<FilePaths> paths = Resolve(file, settings);
    std::string header;
    if (paths) {
        // Read now, on the caller: a save racing a worker's read could show it a torn header.
        for (const std::filesystem::path* path : {&paths->main, &paths->backup}) {
            header = ReadHeader(*path);
            if (SaveCipher::IsSealedHeader(header)) break;
            header.clear();
        }
    }
    SaveCipher::PrepareKey(settings.password, header);
}

// The backup goes as well, or LoadEntryFromBackup would still find the deleted entries. A failure
// on one file does not stop the others from being removed.
bool SaveFile::DeleteFile(std::string_view file, const SaveSettings& settings) {
    std::optional<FilePaths> paths = Resolve(file, settings);
    if (!paths) return false;
    std::lock_guard lock(SaveMutex());
    bool removedAll = true;
    for (const auto* path : {&paths->main, &paths->backup, &paths->temp, &paths->backupTemp}) {
        std::error_code ec;
        std::filesystem::remove(*path, ec);
        // Removing a file that does not exist sets no error, so deleting an absent save returns
        // true.
        if (ec) {
            Log::Error("SaveFile: cannot delete " + path->string() + ": " + ec.message());
            removedAll = false;
        }
    }
    std::string error;
    // The return value covers the removals only; the outcome of this sync does not change it.
    DurableFile::SyncDirectory(paths->main.parent_path(), error);
    return removedAll;
}

}  // namespace engine
