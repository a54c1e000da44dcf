/*
 * Picks the folder a run stores its data in, creating it when needed and reporting failure as an
 * empty result.
 */
#include "apps/sim/data_folder.h"

#include <system_error>

#include "engine/core/log.h"

namespace gildrun::sim {

std::optional<DataFolder> DataFolder::Resolve(const std::optional<std::filesystem::path>& given) {
    DataFolder folder;
    if (given) {
        std::error_code ec;
        std::filesystem::create_directories(*given, ec);
        if (ec || !std::filesystem::is_directory(*given)) {
            engine::Log::Error("gildrun-sim: cannot use " + given->string() +
                               " as the data folder" + (ec ? ": " + ec.message() : ""));
            return std::nullopt;
        }
        folder.m_path = *given;
        return folder;
    }
    auto temp = TempDir::Create();
    if (!temp) return std::nullopt;
    folder.m_path = temp->Path();
    // The path is copied out before the move; keeping the TempDir in the result ties the folder's
    // lifetime to it.
    folder.m_temp.emplace(std::move(*temp));
    return folder;
}

}  // namespace gildrun::sim
