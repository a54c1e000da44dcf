// A save file with any bytes on disk (damaged, tampered, truncated, another program's): the
// library answers exists and load without crashing, and a save over it leaves a file that
// loads with what was saved, keeping the old content as the backup when it was readable.
//
// The first byte picks the settings: bit 0 encrypted, bit 1 the same bytes also as the backup.
// The rest is the file.
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/io/save_file.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

constexpr std::string_view kFile = "user_data";
constexpr std::string_view kKey = engine::SaveFile::kDefaultKey;
constexpr std::string_view kSaved = R"({"Coin":12})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gildrun::fuzz::QuietLog();
    if (size == 0) return 0;
    const bool encrypted = (data[0] & 1) != 0;
    const bool asBackupToo = (data[0] & 2) != 0;
    ++data;
    --size;

    const std::filesystem::path dir = gildrun::fuzz::ScratchDir() / "save";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / kFile;
    gildrun::fuzz::WriteBytes(file, data, size);
    if (asBackupToo) gildrun::fuzz::WriteBytes(dir / "user_data.bak", data, size);

    const engine::SaveSettings settings{dir, "fuzz-password", encrypted};
    GILDRUN_FUZZ_CHECK(engine::SaveFile::Exists(kFile, settings));
    const engine::LoadResult before = engine::SaveFile::LoadEntry(kKey, kFile, settings);
    GILDRUN_FUZZ_CHECK(before.status != engine::LoadResult::Missing);
    if (before.status != engine::LoadResult::Ok) GILDRUN_FUZZ_CHECK(before.value.empty());
    const engine::LoadResult backup = engine::SaveFile::LoadEntryFromBackup(kKey, kFile, settings);
    if (asBackupToo) {
        GILDRUN_FUZZ_CHECK(backup.status == before.status && backup.value == before.value);
    } else {
        GILDRUN_FUZZ_CHECK(backup.status == engine::LoadResult::Missing);
    }

    GILDRUN_FUZZ_CHECK(engine::SaveFile::SaveEntry(kKey, kSaved, kFile, settings));
    const engine::LoadResult after = engine::SaveFile::LoadEntry(kKey, kFile, settings);
    GILDRUN_FUZZ_CHECK(after.status == engine::LoadResult::Ok && after.value == kSaved);
    const engine::LoadResult kept = engine::SaveFile::LoadEntryFromBackup(kKey, kFile, settings);
    const bool keptBefore = kept.status == before.status && kept.value == before.value;
    const bool keptBackup = kept.status == backup.status && kept.value == backup.value;
    if (before.status == engine::LoadResult::Ok || before.status == engine::LoadResult::NoEntry) {
        // A readable file became the backup as it was.
        GILDRUN_FUZZ_CHECK(keptBefore);
    } else {
        // A damaged file is dropped and the backup stays, unless only the entry was damaged
        // (not text): the file itself then still counts as the last good copy.
        GILDRUN_FUZZ_CHECK(keptBackup || keptBefore);
    }

    GILDRUN_FUZZ_CHECK(engine::SaveFile::DeleteFile(kFile, settings));
    GILDRUN_FUZZ_CHECK(!engine::SaveFile::Exists(kFile, settings));
    return 0;
}
