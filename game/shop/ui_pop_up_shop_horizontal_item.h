#pragma once
// One row of the catalogue shop's grid: up to three cells side by side.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/shop/ui_pop_up_shop_item.h"

namespace Harbix::Gildrun {

class UIPopUpShopHorizontalItem : public engine::Component {
  public:
    std::string_view TypeName() const override { return "UIPopUpShopHorizontalItem"; }

    std::vector<engine::Handle<UIPopUpShopItem>> m_arrayButton;
    int m_buttonCount = 3;

    // The cell at `slot`, or null.
    UIPopUpShopItem* Cell(int slot) const;
    // Hides the cells from `used` on.
    void HideFrom(int used);
};

}  // namespace Harbix::Gildrun
