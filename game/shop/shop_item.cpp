/*
 * Sends a purchase to the handler for the tile's current buy type; a handler the tile leaves empty
 * makes it a no-op.
 */
#include "game/shop/shop_item.h"

namespace game {

void shopItem::OnBuy() {
    switch (buyType_) {
        case BuyType::Video:
            OnWatchVideo();
            break;
        case BuyType::Gold:
            OnBuyGold();
            break;
        case BuyType::Gem:
            OnBuyGem();
            break;
        case BuyType::Free:
        case BuyType::Daily:
            break;
    }
}

}  // namespace game
