// The records the game reads from save files, packed resources and the remote configuration
// through the record mapping. The first byte picks the record, as a digit:
//   0 the player record (and the achievement progress texts it carries), 1 the remote
//   configuration (and its country table text), 2 the pet catalogue, 3 the wing catalogue,
//   4 the ad unit settings, 5 the debug settings, 6 the saved achievement states, 7 the saved
//   property counters, 8 the country table.
// Any other byte picks one as well (by its distance from '0'). The rest is the record's text.
#include <array>
#include <string_view>

#include "game/achievements/achievement_models.h"
#include "game/ads/hx_ads_settings.h"
#include "game/content/hx_debug_data_model.h"
#include "game/content/localize_support.h"
#include "game/content/remote_config_data_model.h"
#include "game/profile/shop_item_data_model.h"
#include "game/profile/user_data_model.h"
#include "tests/fuzz/record_check.h"

namespace {

using gildrun::fuzz::CheckRecord;
using Reader = void (*)(std::string_view);

void UserData(std::string_view text) {
    if (const auto user = CheckRecord<Harbix::UserDataModel>(text)) {
        // The achievements read these two texts of the record when they start.
        CheckRecord<Harbix::Achievement::AchievementUserModelList>(user->AchievementUserValue);
        CheckRecord<Harbix::Achievement::PropertyModelList>(user->AchievementPropertiesValue);
    }
}

void RemoteConfig(std::string_view text) {
    if (const auto config = CheckRecord<Harbix::Gildrun::RemoteConfigDataModel>(text)) {
        CheckRecord<Harbix::LocalizeSupport>(config->LocalizeSupport);
    }
}

template <class T>
void Plain(std::string_view text) {
    CheckRecord<T>(text);
}

constexpr std::array<Reader, 9> kReaders = {
    UserData,
    RemoteConfig,
    Plain<Harbix::ListPetDataModel>,
    Plain<Harbix::ListWingDataModel>,
    Plain<Harbix::HxAdsSettings>,
    Plain<Harbix::HxDebugDataModel>,
    Plain<Harbix::Achievement::AchievementUserModelList>,
    Plain<Harbix::Achievement::PropertyModelList>,
    Plain<Harbix::LocalizeSupport>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gildrun::fuzz::QuietLog();
    if (size == 0) return 0;
    const unsigned pick = (static_cast<unsigned>(data[0]) + 256u - '0') % kReaders.size();
    kReaders[pick](gildrun::fuzz::AsText(data + 1, size - 1));
    return 0;
}
