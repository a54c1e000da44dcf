#include "game/profile/user_data_model.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/content/remote_config.h"

namespace Harbix {

int UserDataModel::GetTotalStar() const {
    // A tampered record may hold stars whose sum does not fit.
    std::int64_t total = 0;
    for (const SongScoreDataModel& score : ListHighScore) total += score.Star;
    return static_cast<int>(std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void UserDataModel::CreateDefaultNewData() {
    Coin = Gildrun::RemoteConfig::Current().FirstTimeCoin;
}

}  // namespace Harbix
