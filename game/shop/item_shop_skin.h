#pragma once
// One cell of the page shop: picture, price, ad counter, the badge of an item not yet opened,
// the highlight and the equipped tick. It tells the screen what happened through the in-game
// events (EventInGameConfig OnShowPet ... OnCheckCoin); the screen never calls back into it
// except to refresh it.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Harbix::Gildrun {

class ItemShopSkin : public engine::Component {
  public:
    std::string_view TypeName() const override { return "ItemShopSkin"; }

    // The cell's preference key: "ads_watched" + id + "True" (pet) or "False" (wing).
    static std::string AdsWatchedKey(int id, bool isPet);

    // Shows price and counter, wires the cell's button, then checks selection and ads.
    void Start() override;

    void GetValue(int id, int countCoin, int countAds, std::string sprite, bool hasPet);
    void CheckCoinNow(int coinNow);
    void CheckUpdateTextAds();
    void CheckPlayerSelected();
    // Opened by coins or equipped: the badge goes and every cell hears the balance.
    void OnButtonOpenByCoin();
    void OnButtonChoose();
    // After a completed rewarded ad for this cell.
    void OnButtonReward();

    int AdsWatched() const;
    bool IsFree() const { return m_countAds == 0; }
    bool IsOpened() const;

    // Set by the template.
    engine::Handle<engine::GameObject> m_gobjChooses;
    engine::Handle<engine::GameObject> m_gobjTich;
    engine::Handle<engine::GameObject> m_gobjOpens;
    engine::Handle<engine::ui::Text> m_txtCoinToOpen;
    engine::Handle<engine::ui::Text> m_TextAds;
    engine::Handle<engine::GameObject> m_btnOpenEnable;
    engine::Handle<engine::GameObject> m_btnOpenDisable;
    engine::Handle<engine::ui::Image> m_spriteIcon;

    int m_intCoinToOpens = 0;
    int m_countAds = 0;
    int m_intIdItem = 0;
    int m_coinNow = 0;
    bool isPet = false;

  private:
    void PostShow() const;
};

}  // namespace Harbix::Gildrun
