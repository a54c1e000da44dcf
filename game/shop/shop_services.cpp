/*
 * Supplies the default ShopServices entries, which write events to the log and show notices as
 * popups, or log them without a popup layer.
 */
#include "game/shop/shop_services.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/base/service_hooks.h"
#include "game/ui/ui_pop_up_manager.h"

namespace Harbix::Gildrun {
namespace {

ShopServices StandIns() {
    ShopServices s;
    s.LogEvent = [](std::string_view name, const std::vector<std::string>& params) {
        std::string line = "[Shop] untracked event " + std::string(name);
        for (const std::string& p : params) line += " " + p;
        engine::Log::Info(line);
    };
    s.ShowNotification = [](std::string title, std::string description) {
        if (UIPopUpManager* popups = UIPopUpManager::Instance()) {
            popups->CreateNotificationPopUp(std::move(title), description);
            return;
        }
        engine::Log::Warning("[Shop] no popup layer for the notice \"" + description + "\"");
    };
    // The range includes both ends, hence the minus one: a count of 4 draws 0 to 3, and a count of
    // 0 would leave no valid range.
    s.RandomIndex = [](int count) { return engine::Random::RangeInclusive(0, count - 1); };
    return s;
}

}  // namespace

ShopServices& ShopServices::Get() {
    return ServiceHooks<ShopServices, &StandIns>();
}

}  // namespace Harbix::Gildrun
