#pragma once
// The catalogue shop's objects: the grid row template and the whole screen, with the pictures
// of every pet and wing (plain shapes in the colours the runner wears them in).
#include <string_view>

#include "engine/core/game_object.h"

namespace Harbix::Gildrun {

class UIPopUpShop;

struct ShopTemplates {
    static constexpr std::string_view ROW = "UI/Shop/UIPopUpShopHorizontalItem";

    // Registers the row template once; templates outlive a relaunch.
    static void Register();
    // The screen on its own canvas under `parent`; the row template must be registered.
    static UIPopUpShop* BuildScreen(engine::GameObject* parent);
};

}  // namespace Harbix::Gildrun
