#pragma once
// How an item or a song is unlocked. Kept with the content records because the song catalogue
// carries prices and content must not depend on the shop screens.
#include <cstdint>

#include "engine/io/json_record.h"

namespace Harbix {

// The value 3 is not used.
enum class PriceType : std::int32_t {
    None = 0,
    Ads = 1,
    Coin = 2,
    Free = 4,
    Level = 5,
    Gacha = 6,
    DailyReward = 7,
};

struct ItemPrice {
    PriceType Type = PriceType::None;
    // Coins for Coin; otherwise what the owning catalogue defines.
    int Value = 0;

    ItemPrice() = default;
    ItemPrice(PriceType newType, int newValue) : Type(newType), Value(newValue) {}
    bool IsType(PriceType type) const { return Type == type; }
};
GILDRUN_JSON_TEXT(ItemPrice)  // mapped in rules_json.cpp

}  // namespace Harbix
