// The packed achievement and property tables, read by their loaders from a resource folder that
// holds the input as both tables.
#include <filesystem>
#include <string>

#include "engine/io/resources.h"
#include "game/achievements/achievement_definitions.h"
#include "game/achievements/achievement_manager.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Harbix::Achievement;
    gildrun::fuzz::QuietLog();
    static const std::filesystem::path root = [] {
        const std::filesystem::path folder = gildrun::fuzz::ScratchDir() / "resources";
        std::filesystem::create_directories(folder / "Database");
        engine::Resources::SetRoot(folder);
        return folder;
    }();
    for (const std::string_view table :
         {AchievementManager::ACHIEVEMENT_DATA, AchievementManager::ACHIEVEMENT_PROPERTY}) {
        gildrun::fuzz::WriteBytes(root / (std::string(table) + ".json"), data, size);
    }

    AchievementModelList achievements;
    achievements.ListAchievements.resize(1);  // a reload starts from what was there before
    if (!LoadAchievementDefinitions(AchievementManager::ACHIEVEMENT_DATA, achievements)) {
        GILDRUN_FUZZ_CHECK(achievements.ListAchievements.empty());
    }
    PropertyModelList properties;
    properties.ListProperty.resize(1);
    if (!LoadPropertyDefinitions(AchievementManager::ACHIEVEMENT_PROPERTY, properties)) {
        GILDRUN_FUZZ_CHECK(properties.ListProperty.empty());
    }
    return 0;
}
