/*
 * Gives bounds-checked access to a row's cells and hides its unused tail, so HideFrom(1) leaves
 * only slot 0 as it was.
 */
#include "game/shop/ui_pop_up_shop_horizontal_item.h"

namespace Harbix::Gildrun {

UIPopUpShopItem* UIPopUpShopHorizontalItem::Cell(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(m_arrayButton.size())) return nullptr;
    return m_arrayButton[static_cast<std::size_t>(slot)].Get();
}

void UIPopUpShopHorizontalItem::HideFrom(int used) {
    // A negative `used` hides the whole row.
    for (int slot = used < 0 ? 0 : used; slot < static_cast<int>(m_arrayButton.size()); ++slot) {
        if (UIPopUpShopItem* cell = Cell(slot)) cell->gameObject().SetActive(false);
    }
}

}  // namespace Harbix::Gildrun
