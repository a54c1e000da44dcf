/*
 * Creates the storage controller once, then passes downloads and cancels to it. Initialize must
 * run first, since it fills FILE_PATH, which DownloadFile joins with the relative name, and sets
 * the StorageController pointer that the other calls test. A download refused here never reaches
 * the controller and is reported only through downloadFailed.
 */
#include "game/storage/storage_manager.h"

#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/app_paths.h"
#include "game/storage/amazon_storage_controller.h"

namespace Harbix {

void StorageManager::Initialize(const std::vector<std::string>& urls) {
    // Later calls do nothing, so a second list of addresses gets in only through SetupURLBackup,
    // which calls SetUp on the existing controller.
    if (m_isInit) return;
    m_isInit = true;
    FILE_PATH = engine::AppPaths::DataDir().string();
    auto* controller = gameObject().AddComponent<AmazonStorageController>();
    StorageController = controller;
    StorageController->SetUp(urls);
}

void StorageManager::SetupURLBackup(const std::vector<std::string>& urls) {
    Initialize(urls);
    StorageController->SetUp(urls);
}

void StorageManager::DownloadFile(const std::string& fileName, bool isEncryption,
                                  Callback downloadSuccess, Callback downloadFailed,
                                  Progress downloadProgress, bool isUseURLBackup,
                                  ContentCheck isUsable) {
    if (!StorageController) {
        engine::Log::Warning("[Storage] no storage address set up; " + fileName +
                             " not downloaded");
        if (downloadFailed) downloadFailed();
        return;
    }
    // ChildPath warns about names that could leave the folder.
    std::optional<std::filesystem::path> destination =
        engine::AppPaths::ChildPath(FILE_PATH, fileName);
    // Both refusals call downloadFailed before this method returns, so a caller must be ready for
    // its callback during the call itself.
    if (!destination) {
        if (downloadFailed) downloadFailed();
        return;
    }
    StorageController->DownloadFile(fileName, destination->string(), isEncryption,
                                    std::move(downloadSuccess), std::move(downloadFailed),
                                    std::move(downloadProgress), isUseURLBackup, 0,
                                    std::move(isUsable));
}

void StorageManager::CancelDownloadFile() {
    if (StorageController) StorageController->CancelDownloadFile();
}

}  // namespace Harbix
